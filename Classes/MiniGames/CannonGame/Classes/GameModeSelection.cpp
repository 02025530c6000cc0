/*
 * Builds a screen of three mode buttons on a layer hung on the root layer, and passes the chosen
 * mode on to the rest of the mini-game. Each button carries its mode as its tag, and one shared
 * handler reads it back, writes it to the world, the shared store and the root layer, and for two
 * of the modes restarts the show. The object keeps its own reference to the layer, while the world
 * and root layer must outlive it.
 */
#include "MiniGames/CannonGame/Classes/GameModeSelection.h"

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameDialogKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

// The buttons' callbacks hold a bare pointer to this object, so the layer has to leave the scene
// before the object goes.
GameModeSelection::~GameModeSelection() {
    if (layer) layer->removeFromParentAndCleanup(true);
    engine::safeRelease(layer);
}

void GameModeSelection::initView(FlashFile* root, GameWorld* gameWorld, int screenType) {
    miniGameTrace("GameModeSelection", "initView");
    rootLayer = root;
    world = gameWorld;
    type = screenType;
    const engine::Size win = minigame::winSize();
    layer = minigame::screenLayer(255);
    // This reference is the one the destructor releases; a second initView would overwrite the
    // pointer without releasing it.
    layer->retain();
    if (rootLayer) rootLayer->addChild(layer, 3, 40);
    engine::Label* title = engine::Label::create("Choose Mode", "Saddlebag", win.width / 16);
    title->setColor(engine::Color3B{255, 255, 0});
    title->setPosition(0.25f * win.width, 0.8f * win.height);
    layer->addChild(title, 1);
    const char* names[] = {"Rehearsal", "Matinee", "Command Performance"};
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(engine::Sprite::create("Cannon_images/Game_Mode/text-bg.png"), nullptr,
                                           [this](engine::Ref* s) { getMode(s); });
        // Tags run from 1 to 3 in the order of the names, and getMode uses them directly as mode
        // numbers.
        item->setTag(i + 1);
        // On a window 320 high the rows sit at 192, 134.4 and 76.8.
        item->setPosition(0.25f * win.width, (0.6f - 0.18f * static_cast<float>(i)) * win.height);
        engine::Label* caption = engine::Label::create(names[i], "AboutUs/CooperBlackStd.ttf", win.width / 32);
        caption->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(caption);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
    engine::Dictionary* settings = ScoreAndLevel::sharedGameLayer()->getSettings();
    // The arrow appears only for type 0, the one type whose buttons getMode answers.
    if (type == 0 && settings && settings->intForKey("Tutorial") == 1) {
        engine::Sprite* arrow = engine::Sprite::create("Cannon_images/cannon_tutorial_arrow_right.png");
        arrow->setPosition(0.08f * win.width, 0.6f * win.height);
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Point(7, 0)), engine::MoveBy::create(0.3f, engine::Point(-7, 0)))));
        layer->addChild(arrow, 3, 231132);
    }
}

void GameModeSelection::getMode(engine::Ref* sender) {
    miniGameTrace("GameModeSelection", "getMode");
    if (type != 0 || !world) return;
    const int mode = static_cast<engine::Node*>(sender)->getTag();
    world->levelChosen = true;
    ScoreAndLevel::sharedGameLayer()->gameMode = mode;
    if (rootLayer) rootLayer->setMode(mode);
    // Mode 3 is recorded above but does not restart anything here.
    if (mode == 1 || mode == 2) {
        minigame::playEffect("Cannon_images/Music/cannongame_screentransition_sound.wav");
        world->resetGameTimer();
        world->onReplay();
    }
}
