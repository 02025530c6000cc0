/*
 * Builds one of two button rows near the bottom of the window and turns presses into calls on the
 * GameWorld handed over by setGameReference. Both builders gather their items in a vector, remove
 * the previous menu and keep the new one in the same member, so a layer shows one row at a time.
 * The world is looked up when a button is pressed, and a press without one changes nothing in the
 * game.
 */
#include "MiniGames/CannonGame/Classes/ChangeValueLayer.h"

#include <functional>
#include <string>
#include <vector>

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/text/Label.h"

namespace {

// One button of the wall row: its caption, its place and the world call it makes.
struct Entry {
    const char* title;
    float x;  // share of the window width
    std::function<void(GameWorld*)> action;
    int tag = 0;
};

}  // namespace

ChangeValueLayer* ChangeValueLayer::create() {
    auto* layer = new ChangeValueLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void ChangeValueLayer::createChangeValueMenu() {
    miniGameTrace("ChangeValueLayer", "createChangeValueMenu");
    const engine::Size win = minigame::winSize();
    const std::vector<Entry> entries = {
        {"Add Wall", 0.073f, [](GameWorld* w) { w->addLaunchPad(); }},
        {"Delete Wall", 0.2189f, [](GameWorld* w) { w->deleteSelectedBouncyWall(); }},
        {"A +", 0.3542f, [](GameWorld* w) { w->increaseAngleOfSelectedBouncyWall(); }},
        {"A -", 0.4376f, [](GameWorld* w) { w->decreaseAngleOfSelectedBouncyWall(); }},
        {"B +", 0.5208f, [](GameWorld* w) { w->changeForceYValue(); }},
        {"B -", 0.6042f, [](GameWorld* w) { w->changeForceXValue(); }},
        {"Add SWall", 0.7294f, [](GameWorld* w) { w->addSideWallOnScreen(); }},
        {"Delete SWall", 0.8961f, [](GameWorld* w) { w->deleteSelectedSideWall(); }},
    };
    std::vector<engine::MenuItem*> items;
    for (const Entry& e : entries) {
        // Copied because entries is gone by the time a button is pressed; the handler must own its
        // function.
        auto action = e.action;
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(
            engine::Label::create(e.title, "Arial", win.width * 0.03125f), [this, action](engine::Ref*) {
                if (world) action(world);
            });
        // Places are shares of the window, so "A +" at 0.3542 stands at 170 points when the width
        // is 480.
        item->setPosition(e.x * win.width, 0.078125f * win.height);
        items.push_back(item);
    }
    // Both rows use the same height, so an old one left in place would lie under the new one.
    if (menu) menu->removeFromParentAndCleanup(true);
    menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    addChild(menu);
}

void ChangeValueLayer::createBaloonEditingMenu() {
    miniGameTrace("ChangeValueLayer", "createBaloonEditingMenu");
    const engine::Size win = minigame::winSize();
    const float size = win.width * 0.023f;
    std::vector<engine::MenuItem*> items;
    // Places each item by how many came before it: the first stands at 0.06 of the width and the
    // fourth at 0.06 + 0.1 * 3 = 0.36. The order of the add calls is therefore the order on
    // screen.
    auto add = [&](const std::string& title, int tag, std::function<void(engine::Ref*)> action) {
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(engine::Label::create(title, "Arial", size), action);
        item->setTag(tag);
        item->setPosition((0.06f + 0.1f * static_cast<float>(items.size())) * win.width, 0.078125f * win.height);
        items.push_back(item);
        return item;
    };
    // The balloon buttons share this handler, so their tags carry the point value; the other
    // buttons have handlers of their own.
    auto balloon = [this](engine::Ref* s) { balloonItem(s); };
    add("Add 50", 50, balloon);
    add("Add 25", 25, balloon);
    add("Add 15", 15, balloon);
    add("Add Rocket", 0, balloon);
    add("Rotate_clkws", 1, [this](engine::Ref*) { if (world) world->rotateSpecialBaloonOnScreen(1); });
    add("Rotate_anti", 2, [this](engine::Ref*) { if (world) world->rotateSpecialBaloonOnScreen(0); });
    add("Delete", 3, [this](engine::Ref*) { if (world) world->deleteBaloonFromScreen(); });
    reappearUp = static_cast<engine::MenuItemLabel*>(add("RTime+ ", 4, [this](engine::Ref*) {
        if (world) world->increaseAllBaloonsReappearTime();
        // Comes after the world's change, so that the titles show the new time and not the old
        // one.
        updateReappearMenuitemTitle();
    }));
    reappearDown = static_cast<engine::MenuItemLabel*>(add("RTime- ", 5, [this](engine::Ref*) {
        if (world) world->decreaseAllBaloonsReappearTime();
        updateReappearMenuitemTitle();
    }));
    if (menu) menu->removeFromParentAndCleanup(true);
    menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    addChild(menu);
    updateReappearMenuitemTitle();
}

// Turns the pressed button's tag into points; a tag other than 50, 15 or 0 counts as 25.
void ChangeValueLayer::balloonItem(engine::Ref* sender) {
    if (!world) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    world->addBaloonOnScreen(tag == 50 ? 50 : tag == 15 ? 15 : tag == 0 ? 0 : 25);
}

// Writes the current time into both titles, cut to whole seconds, so 7.9 reads as 7. The buttons
// are null until the balloon row is built, and are then skipped.
void ChangeValueLayer::updateReappearMenuitemTitle() {
    const std::string seconds = std::to_string(static_cast<int>(ScoreAndLevel::sharedGameLayer()->getBaloonReappearTime()));
    if (reappearUp) static_cast<engine::Label*>(reappearUp->getLabel())->setString("RTime+ " + seconds);
    if (reappearDown) static_cast<engine::Label*>(reappearDown->getLabel())->setString("RTime- " + seconds);
}
