#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/ChangeValueLayer.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

namespace {

using engine::Point;

std::string entry(const std::string& body) { return "<dict>" + body + "</dict>"; }
std::string key(const std::string& k, const std::string& v) { return "<key>" + k + "</key><string>" + v + "</string>"; }

class LevelEditor : public MiniGameFixture {
protected:
    // Level 6 of the shipped layouts, the performer in the air, the editor's buttons on the root.
    void flyingInLevelSix() {
        makeWorld();
        world->levelNumber = 6;
        world->changeLevel(6);
        world->secondsLeft = 60;
        world->addNewSpriteWithCoords(Point(80, 119));
        world->resetTime();
        step(15);
        ASSERT_NE(world->getPerformerBody(), nullptr);
        ASSERT_GE(world->getPerformerBody()->GetPosition().y, 1.2f);
        root->addEditorButtons();
    }
    // Window point (origin bottom-left) of a node's centre.
    static Point onWindow(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Point(s.width / 2, s.height / 2));
    }
    // The menu item titled so, in the root's editor buttons or its open editor menu.
    engine::Node* button(const std::string& title) {
        std::vector<engine::Menu*> menus{root->getEditorButtonMenu()};
        for (engine::Layer* layer : {root->getWallEditorMenu(), root->getBalloonEditorMenu()})
            if (auto* open = dynamic_cast<ChangeValueLayer*>(layer)) menus.push_back(open->getMenu());
        for (engine::Menu* menu : menus) {
            if (!menu) continue;
            for (engine::Node* child : menu->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItemLabel*>(child);
                if (!item || !item->isVisible()) continue;
                const std::string text = static_cast<engine::Label*>(item->getLabel())->getString();
                if (text.rfind(title, 0) == 0) return item;
            }
        }
        return nullptr;
    }
    void press(const std::string& title) {
        engine::Node* item = button(title);
        ASSERT_NE(item, nullptr) << title;
        const Point at = onWindow(item);
        tapAt(at.x, at.y);
        step();
    }
    // A finger drag on the window, through the touch dispatcher, in a few moves.
    void drag(Point from, Point by) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        const float h = engine::Director::getInstance()->getWinSize().height;
        touches->touchesBegan({1}, {Point(from.x, h - from.y)});
        for (int i = 1; i <= 4; ++i) {
            touches->touchesMoved({1}, {Point(from.x + by.x * i / 4, h - (from.y + by.y * i / 4))});
            step();
        }
        touches->touchesEnded({1}, {Point(from.x + by.x, h - (from.y + by.y))});
        step();
    }
    // A point (in the node's parent's space) on the node that none of the others lies under.
    static Point freePointOn(engine::Node* node, const std::vector<engine::Node*>& before) {
        const engine::Rect box = node->boundingBox();
        for (float fy = 0.2f; fy <= 0.8f; fy += 0.1f) {
            for (float fx = 0.2f; fx <= 0.8f; fx += 0.1f) {
                const Point p(box.origin.x + fx * box.size.width, box.origin.y + fy * box.size.height);
                bool covered = false;
                for (engine::Node* other : before) covered = covered || other->boundingBox().containsPoint(p);
                if (!covered) return p;
            }
        }
        ADD_FAILURE() << "nothing of the node is free";
        return Point();
    }
    // What the editor's touch takes first: walls and side walls.
    std::vector<engine::Node*> wallsOfBothKinds() const {
        std::vector<engine::Node*> found;
        for (engine::Array* list : {world->getBouncyWalls(), world->getSideWalls()})
            for (engine::Ref* ref : *list) found.push_back(static_cast<GameCharacter*>(ref)->getSprite());
        return found;
    }
    // What it takes before trampolines: walls, side walls, balloons, rockets.
    std::vector<engine::Node*> pickedBeforeTrampolines() const {
        std::vector<engine::Node*> found = wallsOfBothKinds();
        for (engine::Array* list : {world->getBalloonRow(0), world->getBalloonRow(1), world->getRocketBalloons()})
            for (engine::Ref* ref : *list) found.push_back(static_cast<engine::Node*>(ref));
        return found;
    }
    std::vector<engine::Node*> pickedBeforeBrunda() const {
        std::vector<engine::Node*> found = pickedBeforeTrampolines();
        for (engine::Ref* ref : *world->getTrampolines()) found.push_back(static_cast<GameCharacter*>(ref)->getSprite());
        return found;
    }
    void shoot(const std::string& name) {
        engine::Director::getInstance()->drawScene();
        const std::string shot = scratchDir() + name + ".png";
        ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
        if (const char* keep = std::getenv("TEMBOLARIA_KEEP_SHOTS")) {
            std::filesystem::copy_file(shot, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    static BouncyWall* lastWall(GameWorld* w) {
        return w->getBouncyWalls()->objectAtIndexAs<BouncyWall>(w->getBouncyWalls()->count() - 1);
    }
    // The score balloon (not a rocket) whose place is nearest the point.
    CannonBaloonSprite* balloonNear(Point at) const {
        CannonBaloonSprite* best = nullptr;
        for (int row = 0; row < 2; ++row)
            for (engine::Ref* ref : *world->getBalloonRow(row)) {
                auto* b = static_cast<CannonBaloonSprite*>(ref);
                if (!best || b->getPosition().distance(at) < best->getPosition().distance(at)) best = b;
            }
        return best;
    }
};

// The editor's touch takes, in order, walls, side walls, balloons, rockets and trampolines, then
// Brunda, Tosker and the launch pad; a drag moves what it took (Brunda with her rope laid end to end
// under her), and the bodies follow. Leaving the edit screen sets Brunda walking again and stores
// her with "Bouncy" 4.0 and the trampoline's new bounce.
TEST_F(LevelEditor, TheTouchTakesEveryKindAndLeavingSetsBrundaWalking) {
    writeCachedLevels("<dict><key>Level_6</key><dict><key>Trampoline</key>" + entry(key("BounceFactor", "1.0")) +
                      "<key>Baloons</key><array></array><key>Brunda</key>" + entry(key("Position", "(40,150)")) +
                      "</dict></dict>");
    makeWorld();
    world->levelNumber = 6;
    world->changeLevel(6);
    world->createTosker(Point(330, 260));
    world->createLaunchPoint(Point(400, 220), false);
    Brunda* brunda = world->getBrunda();
    ASSERT_NE(brunda, nullptr);
    engine::Node* tosker = nullptr;
    engine::Node* pad = nullptr;
    for (engine::Node* child : world->getChildren()) {
        if (child->getTag() == 12) tosker = child;
        if (child->getTag() == 6) pad = child;
    }
    ASSERT_TRUE(tosker && pad);
    auto* trampoline = world->getTrampolines()->objectAtIndexAs<Trampoline>(0);

    world->makeScreenEdit();
    ASSERT_TRUE(world->editMode);
    EXPECT_EQ(brunda->getSprite()->numberOfRunningActions(), 0u) << "the editor stops her";
    const Point delta(12, 8);
    std::vector<engine::Node*> before = pickedBeforeTrampolines();
    for (engine::Node* sprite : std::vector<engine::Node*>{trampoline->getSprite(), brunda->getSprite(), tosker, pad}) {
        SCOPED_TRACE(sprite->getTag());
        const Point from = sprite->getPosition();
        const Point grab = freePointOn(sprite, before);
        world->editTouchBegan(grab);
        auto* taken = dynamic_cast<GameCharacter*>(world->getEditSelection());
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->getSprite(), sprite);
        world->editTouchMoved(Point(grab.x + delta.x, grab.y + delta.y));
        world->editTouchEnded();
        EXPECT_FLOAT_EQ(sprite->getPositionX(), from.x + delta.x);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), from.y + delta.y);
        before.push_back(sprite);
    }
    world->tick(1.0f / 60);
    EXPECT_NEAR(trampoline->getBody()->GetPosition().x * 32, trampoline->getSprite()->getPositionX(), 1e-3);
    EXPECT_NEAR(brunda->getBody()->GetPosition().y * 32, brunda->getSprite()->getPositionY(), 1e-3);
    EXPECT_FLOAT_EQ(pad->getPositionX(), 400 + delta.x) << "the pad's body was made at its new place";

    // The rope, end to end from 0.146 W left of her edge, 0.1 H above her foot.
    const engine::Size her = brunda->getSprite()->getContentSize();
    float x = brunda->getSprite()->getPositionX() - her.width / 2 - 0.146f * 480;
    for (engine::Ref* ref : *brunda->getRope()) {
        auto* segment = static_cast<engine::Node*>(ref);
        EXPECT_FLOAT_EQ(segment->getPositionX(), x);
        EXPECT_FLOAT_EQ(segment->getPositionY(), brunda->getSprite()->getPositionY() - her.height / 2 + 0.1f * 320);
        x += segment->getContentSize().width;
    }

    // B + on the trampoline raises its bounce by 0.1.
    world->editTouchBegan(freePointOn(trampoline->getSprite(), pickedBeforeTrampolines()));
    world->changeForceYValue();
    EXPECT_NEAR(trampoline->getRestitution(), 1.1f, 1e-6);
    world->editTouchEnded();

    world->makeScreenEdit();
    EXPECT_TRUE(brunda->getSprite()->getActionByTag(200) || brunda->getSprite()->getActionByTag(300))
        << "she walks again";
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    engine::Dictionary* saved = store->getBrunda(world->levelKey());
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(std::stof(saved->stringForKey("Bouncy")), 4.0f);
    EXPECT_EQ(saved->stringForKey("Position"), "(52,158)") << "her place less the level build's shift";
    EXPECT_NEAR(store->returnTrampolineBounceValue(world->levelKey()), 1.1f, 1e-5);
}

// The editor through its buttons on the real layouts of level 6: each edit made with a finger or a
// button is in the level file after "Save Level", and a fresh store reading that file builds the
// level with every edit in its place.
TEST_F(LevelEditor, EditsMadeWithTheButtonsAreKeptInTheLevelFile) {
    ASSERT_NO_FATAL_FAILURE(flyingInLevelSix());
    const std::size_t walls = world->getBouncyWalls()->count();
    const std::size_t rockets = world->getRocketBalloons()->count();
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const int seconds = store->getCannonGameTimerCount(world->levelKey());

    press("Edit Level");
    ASSERT_TRUE(world->editMode);

    // Brunda, by a part of her that no wall or balloon covers, 40 points right on the window.
    Brunda* brunda = world->getBrunda();
    ASSERT_NE(brunda, nullptr);
    const Point brundaFrom = brunda->getSprite()->getPosition();
    drag(world->convertToWorldSpace(freePointOn(brunda->getSprite(), pickedBeforeBrunda())), Point(40, 0));
    const Point brundaAt = brunda->getSprite()->getPosition();
    EXPECT_NEAR(brundaAt.x - brundaFrom.x, 40 / 0.75f, 0.01f) << "the layer is drawn at 0.75";

    // A wall: added, dragged, turned by 5 degrees, bounce up by 0.1.
    press("Walls");
    press("Add Wall");
    ASSERT_EQ(world->getBouncyWalls()->count(), walls + 1);
    BouncyWall* wall = lastWall(world);
    drag(onWindow(wall->getSprite()), Point(100, 40));  // up and right, clear of the new balloons
    press("A +");
    press("B +");
    const Point wallAt = minigame::toPoints(wall->getBodyDef().position);
    const float wallAngle = wall->getBodyDef().angle;
    EXPECT_NEAR(wallAngle, 20 + 0.08726646f, 1e-4);
    EXPECT_NEAR(wall->getRestitution(), 1.6f, 1e-5);

    // A 50-point balloon and a rocket, each dragged, the rocket turned clockwise.
    press("Balloons");
    EXPECT_EQ(root->getWallEditorMenu(), nullptr);
    press("Add 50");
    CannonBaloonSprite* fifty = balloonNear(Point(240 - 1.5f * world->getPositionX() + 37.5f,
                                                  160 - 1.5f * world->getPositionY() + 37.5f));
    ASSERT_NE(fifty, nullptr);
    ASSERT_EQ(fifty->getPoints(), 50);
    drag(world->convertToWorldSpace(freePointOn(fifty, wallsOfBothKinds())), Point(-90, 20));
    const Point fiftyAt = fifty->getPosition();
    press("Add Rocket");
    ASSERT_EQ(world->getRocketBalloons()->count(), rockets + 1);
    auto* rocket = world->getRocketBalloons()->objectAtIndexAs<CannonBaloonSprite>(rockets);
    std::vector<engine::Node*> beforeRockets = wallsOfBothKinds();
    for (int row = 0; row < 2; ++row)
        for (engine::Ref* ref : *world->getBalloonRow(row)) beforeRockets.push_back(static_cast<engine::Node*>(ref));
    drag(world->convertToWorldSpace(freePointOn(rocket, beforeRockets)), Point(50, -40));
    press("Rotate_clkws");
    const Point rocketAt = rocket->getPosition();
    EXPECT_FLOAT_EQ(rocket->getRotation(), 45);

    press("Time +");
    press("Time +");
    shoot("editor-editing-480");

    press("Save Level");
    EXPECT_FALSE(world->editMode);
    const std::string file = cacheDir() + "levelEditor.plist";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(written.find("<key>Brunda</key>"), std::string::npos);

    // A new store reads the file the editor wrote; the level is built again from it.
    ScoreAndLevel::destroyInstance();
    store = ScoreAndLevel::sharedGameLayer();
    store->world = world;
    world->showOver = true;  // between shows: Brunda goes with the level
    world->removeTramplineBodies();
    world->showOver = false;
    world->changeLevel(6);
    const Point brundaAgain = world->getBrunda() ? world->getBrunda()->getSprite()->getPosition() : Point();
    step();  // she walks on from there
    shoot("editor-reloaded-480");

    EXPECT_EQ(store->getCannonGameTimerCount(world->levelKey()), seconds + 2);
    ASSERT_EQ(world->getBouncyWalls()->count(), walls + 1);
    BouncyWall* again = lastWall(world);
    EXPECT_NEAR(minigame::toPoints(again->getBodyDef().position).x, wallAt.x, 0.01f);
    EXPECT_NEAR(minigame::toPoints(again->getBodyDef().position).y, wallAt.y, 0.01f);
    EXPECT_NEAR(again->getBodyDef().angle, wallAngle, 1e-4);
    EXPECT_NEAR(again->getRestitution(), 1.6f, 1e-5);
    CannonBaloonSprite* fiftyAgain = balloonNear(fiftyAt);
    ASSERT_NE(fiftyAgain, nullptr);
    EXPECT_EQ(fiftyAgain->getPoints(), 50);
    EXPECT_NEAR(fiftyAgain->getPosition().distance(fiftyAt), 0, 0.01f);
    ASSERT_EQ(world->getRocketBalloons()->count(), rockets + 1);
    auto* rocketAgain = world->getRocketBalloons()->objectAtIndexAs<CannonBaloonSprite>(rockets);
    EXPECT_NEAR(rocketAgain->getPosition().distance(rocketAt), 0, 0.01f);
    EXPECT_FLOAT_EQ(rocketAgain->getRotation(), 45);
    ASSERT_NE(world->getBrunda(), nullptr);
    EXPECT_NEAR(brundaAgain.distance(brundaAt), 0, 0.01f);
}

}  // namespace
