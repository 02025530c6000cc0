// What the dialogs call of the HUD's edit mode, in its least form until edit mode lands.
#include "screens/UILayer.h"
#include "shell/GameController.h"

void UILayer::goToEditMode(engine::Ref*) { GameController::getInstance()->setState(GameStateEditMode); }

void UILayer::removeDoneButton() {}

