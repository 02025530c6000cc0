/*
 * Builds the level-completed overlay: a half-transparent black layer, with or without a score
 * panel and three buttons on top. initView does all the work, and its withPanel argument picks the
 * path: without a panel the world's onReplay is called at once, with one the player's choice
 * reaches the world through the button callbacks. The figures come from the shared ScoreAndLevel
 * store and are read once, while the panel is built.
 */
#include "MiniGames/CannonGame/Classes/ReplayView.h"

#include <string>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

ReplayView::~ReplayView() {
    // The layer stays null if initView never ran. Otherwise it leaves its parent first, and then
    // the reference taken in initView is given back.
    if (layer) layer->removeFromParentAndCleanup(true);
    engine::safeRelease(layer);
}

// Call this once per object, because the destructor gives back a single layer. Without a root
// layer the overlay is still built and kept, but has no parent.
void ReplayView::initView(FlashFile* rootLayer, GameWorld* world, bool withPanel) {
    miniGameTrace("ReplayView", "initView");
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 128}, w, h);
    layer->retain();
    if (rootLayer) rootLayer->addChild(layer, 3, 40);
    if (!withPanel) {
        if (world) world->onReplay();
        return;
    }
    engine::Sprite* panel = engine::Sprite::create("Cannon_images/UI/level_Failed/level-Complited_bg.png");
    panel->setPosition(w / 2, h / 2);
    layer->addChild(panel);
    engine::Label* title = engine::Label::create("Level Completed", "AboutUs/CooperBlackStd.ttf", w / 24);
    title->setPosition(w / 2, 0.8f * h);
    layer->addChild(title, 1);
    // The callbacks hold the world as a bare pointer, so the world must outlive these buttons.
    engine::MenuItemImage* select = engine::MenuItemImage::create("Cannon_images/UI/level_Failed/level_normal.png",
                                                                  "Cannon_images/UI/level_Failed/level_hover.png",
                                                                  [world](engine::Ref*) { if (world) world->menuSelect(); });
    engine::MenuItemImage* replay = engine::MenuItemImage::create("Cannon_images/ScoreBoard/replay-normal.png",
                                                                  "Cannon_images/ScoreBoard/replay-hover.png",
                                                                  [world](engine::Ref*) { if (world) world->replayGameFromScoreScreen(); });
    engine::MenuItemImage* next = engine::MenuItemImage::create("Cannon_images/ScoreBoard/next_normal.png",
                                                                "Cannon_images/ScoreBoard/next_hover.png",
                                                                [world](engine::Ref*) { if (world) world->nextLevel(); });
    select->setPosition(0.35f * w, 0.2f * h);
    replay->setPosition(0.5f * w, 0.2f * h);
    next->setPosition(0.65f * w, 0.2f * h);
    engine::Menu* menu = engine::Menu::create({select, replay, next});
    // With the menu at the origin, the item positions above count from the layer's corner.
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const char* rows[] = {"Score", "Trampoline", "Bonus", "Total"};
    // The two middle rows are fixed at 0; the outer ones are copies, so later score changes do not
    // reach the panel.
    const int numbers[] = {store->getTotalScore(), 0, 0, store->getCurrentScore()};
    for (int i = 0; i < 4; ++i) {
        // The rows step down by 8% of the height: 0.65, 0.57, 0.49 and 0.41.
        const float y = (0.65f - 0.08f * static_cast<float>(i)) * h;
        engine::Label* row = engine::Label::create(rows[i], "AboutUs/CooperBlackStd.ttf", w / 30);
        row->setPosition(0.4f * w, y);
        layer->addChild(row, 1);
        engine::Label* value = engine::Label::create(std::to_string(numbers[i]), "AboutUs/CooperBlackStd.ttf", w / 30);
        value->setPosition(0.6f * w, y);
        layer->addChild(value, 1);
        // The array has room for three labels, so the total's label is not remembered. These
        // pointers are not retained and depend on the layer's children staying alive.
        if (i < 3) values[i] = value;
    }
    if (world) world->submitScoreToFB();
}
