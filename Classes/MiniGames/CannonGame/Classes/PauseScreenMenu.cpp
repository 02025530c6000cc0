#include "MiniGames/CannonGame/Classes/PauseScreenMenu.h"

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"

PauseScreenMenu* PauseScreenMenu::createRetained() {
    auto* menu = new PauseScreenMenu();
    menu->init();
    return menu;
}

void PauseScreenMenu::initView(FlashFile*, GameWorld*) { miniGameTrace("PauseScreenMenu", "initView"); }
