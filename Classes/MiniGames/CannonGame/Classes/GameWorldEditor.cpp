// The dormant level editor of the playfield: nothing in the game switches it on. Every operation
// is inert outside edit mode.
#include <algorithm>
#include <cmath>

#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/LaunchPad.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"
#include "MiniGames/CannonGame/Classes/Tosker.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/text/Label.h"
#include "shell/Utility.h"

using engine::Array;
using engine::Dictionary;
using engine::Point;

namespace {

// What editSelection points to. Each operation casts the pointer according to this kind, so the
// two must change together. kNone goes with a null selection, and a drag then moves the layer.
enum Kind { kNone = 0, kWall, kSideWall, kBalloon, kRocket, kTrampoline, kBrunda, kTosker, kLaunchPad };

// Five degrees in radians, the step by which a bouncy wall turns.
constexpr float kWallTurn = 0.08726646f;
// Height, in window heights, that divides the two balloon rows: on a window 320 high, balloons at
// 450 or above go to row 1 and lower ones to row 0.
constexpr float kRowSplit = 1.4063f;
constexpr float kRadiansToDegrees = 57.29578f;
// The level build puts Brunda this share of the window right of her stored place.
constexpr float kBrundaShift = 0.3125f;

void trace(const char* method) { miniGameTrace("GameWorld", method); }

// Layouts are stored in units of a 480 by 320 screen, whatever the window. On a 960 by 640 window
// the point (480, 320) is stored as (240, 160).
Point windowToDesign(const Point& p) {
    const engine::Size win = minigame::winSize();
    return Point(p.x * 480.0f / win.width, p.y * 320.0f / win.height);
}

engine::String* text(const std::string& s) { return engine::String::create(s); }

}  // namespace

// Switches edit mode on or off. Going in, it stops both timers and the moving characters so that
// objects hold still. Coming out, it sets them going again and saves the layout.
void GameWorld::makeScreenEdit() {
    trace("makeScreenEdit");
    // A balloon still held goes back into its row, so the layout keeps it.
    if (editMode) editTouchEnded();
    editMode = !editMode;
    // Dropped on every switch, so no operation can act on an object picked in an earlier session.
    editSelection = nullptr;
    editSelectionKind = kNone;
    if (editMode) {
        // Dragging empty space moves the whole layer, so its place is kept here and put back on
        // leaving.
        editLayerPosition = getPosition();
        unschedule(engine::scheduleSelector(&GameWorld::setCountDown));
        unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
        if (cannon) cannon->getSprite()->stopAllActions();
        if (brunda) brunda->getSprite()->stopAllActions();
        if (tosker) tosker->getSprite()->stopAllActions();
        if (osrik) osrik->stopAllAnimations();
        return;
    }
    setPosition(editLayerPosition);
    // countdown starts at 4, and that value is taken to mean no countdown is under way, so the
    // show clock goes on. With any other value the countdown goes on and the cannon is shown
    // again.
    if (countdown == 4) {
        schedule(engine::scheduleSelector(&GameWorld::gameCountDown), 1.0f);
    } else {
        schedule(engine::scheduleSelector(&GameWorld::setCountDown), 1.0f);
        if (cannon) cannon->unHideCannon();
    }
    if (brunda) brunda->walkOn();
    if (osrik) osrik->startStepAnimation();
    if (tosker) tosker->startStepAnimation();
    saveEditedLevel();
}

// Rebuilds the stored layout of the current level from the live objects, one section at a time,
// under the level's key. Moves, turns and deletions exist only in those objects until this runs;
// the timer and reappearance changes go to the store at once.
void GameWorld::saveEditedLevel() {
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const std::string key = levelKey();
    auto entry = [](const Point& at) {
        Dictionary* d = Dictionary::create();
        engine::String* position = Utility::stringFromPoint(windowToDesign(at));  // one reference, ours
        d->setObject(position, "Position");
        position->release();
        return d;
    };
    Array* walls = Array::create();
    for (engine::Ref* ref : *bouncyWalls) {
        auto* wall = static_cast<BouncyWall*>(ref);
        // The body definition is the wall's true place, because each drag or turn recreates the
        // body. It is in physics units, so it becomes window points here and design units in
        // entry.
        Dictionary* d = entry(minigame::toPoints(wall->getBodyDef().position));
        // In degrees, as the level build reads it back.
        d->setObject(text(std::to_string(wall->getBodyDef().angle * kRadiansToDegrees)), "Angle");
        d->setObject(text(std::to_string(wall->getRestitution())), "Bouncy");
        walls->addObject(d);
    }
    store->saveBouncyWall(key, walls);
    if (brunda) {
        // Stored where the level build, which shifts her right, puts her back here.
        Point at = brunda->getSprite()->getPosition();
        // On a window 480 wide the shift is 150 points, so Brunda standing at 400 is stored at
        // 250.
        at.x -= kBrundaShift * minigame::winSize().width;
        store->saveBrundaPosition(key, windowToDesign(at));
    }
    for (engine::Ref* ref : *trampolines) {
        store->saveTrampolineBounceValue(key, static_cast<Trampoline*>(ref)->getRestitution());
    }
    Array* balloons = Array::create();
    // Both rows go into one list. The row number is not written, only the position and the points.
    for (int row = 0; Array* list = getBalloonRow(row); ++row) {
        for (engine::Ref* ref : *list) {
            auto* b = static_cast<CannonBaloonSprite*>(ref);
            Dictionary* d = entry(b->getPosition());
            d->setObject(text(std::to_string(b->getPoints())), "Points");
            balloons->addObject(d);
        }
    }
    store->saveBaloonInfoArray(key, balloons);
    Array* sides = Array::create();
    for (engine::Ref* ref : *sideWalls) {
        auto* wall = static_cast<SideBouncyWall*>(ref);
        Dictionary* d = entry(minigame::toPoints(wall->getBodyDef().position));
        d->setObject(text(std::to_string(wall->getBodyDef().angle * 57.29578f)), "Angle");
        d->setObject(text(std::to_string(wall->getRestitution())), "Bouncy");
        sides->addObject(d);
    }
    store->saveSideWall(key, sides);
    Array* rockets = Array::create();
    for (engine::Ref* ref : *rocketBalloons) {
        auto* r = static_cast<CannonBaloonSprite*>(ref);
        Dictionary* d = entry(r->getPosition());
        // A rocket balloon is stored with its rotation where an ordinary one has its points.
        d->setObject(text(std::to_string(r->getRotation())), "Rotation");
        rockets->addObject(d);
    }
    store->saveSpecialBaloonArray(key, rockets);
    if (launchPad) store->saveLaunchPad(key, windowToDesign(launchPad->getSprite()->getPosition()));
    // Comes last, after every section of the layout has been handed to the store.
    store->saveTheLevelEditor();
}

// Puts a new balloon on the playfield and in the list that saving and picking will search. Score
// type 0 makes a rocket balloon; any other type joins the row that matches its height.
void GameWorld::addBaloonOnScreen(int scoreType) {
    trace("addBaloonOnScreen");
    if (!editMode) return;
    CannonBaloonSprite* balloon = CannonBaloonSprite::spriteWithSpriteFrameName("b-01.png");
    if (!balloon) return;
    const engine::Size win = minigame::winSize();
    balloon->setBaloonValue(scoreType);
    // The layer's offset is taken off one and a half times, so the new balloon follows the
    // scrolling. With a window 480 wide and the layer at x -200, it lands at 240 + 300 + 37.5 =
    // 577.5 in the layer.
    balloon->setPosition(win.width / 2 - 1.5f * getPositionX() + 37.5f, win.height / 2 - 1.5f * getPositionY() + 37.5f);
    addChild(balloon, 1);
    if (scoreType == 0) {
        rocketBalloons->addObject(balloon);
    } else if (Array* row = getBalloonRow(balloon->getPositionY() >= kRowSplit * win.height ? 1 : 0)) {
        row->addObject(balloon);
    }
}

void GameWorld::addSideWallOnScreen() {
    trace("addSideWallOnScreen");
    if (!editMode) return;
    const engine::Size win = minigame::winSize();
    SideBouncyWall* wall = SideBouncyWall::create(this);
    // SideBouncyWall takes its restitution before its angle, the reverse of BouncyWall, and both
    // are numbers, so a swap would still compile. This wall starts with restitution 1.3 and angle
    // 0.
    wall->createPhysicalWorld(this, world,
                              Point(win.width / 2 - 1.5f * getPositionX() + 0.2084f * win.width,
                                    win.height / 2 - 1.5f * getPositionY() + 0.3125f * win.height),
                              1.3f, 0);
    sideWalls->addObject(wall);
}

// What it adds is a BouncyWall with restitution 1.5, not a LaunchPad. It joins bouncyWalls, so it
// is picked, turned, deleted and saved like the other walls.
void GameWorld::addLaunchPad() {
    trace("addLaunchPad");
    if (!editMode) return;
    const engine::Size win = minigame::winSize();
    BouncyWall* wall = BouncyWall::create(this);
    wall->createPhysicalWorld(this, world,
                              Point(win.width / 2 - 1.5f * getPositionX() + 100, win.height / 2 - 1.5f * getPositionY() + 100),
                              20, 1.5f);
    bouncyWalls->addObject(wall);
}

void GameWorld::deleteSelectedBouncyWall() {
    trace("deleteSelectedBouncyWall");
    if (!editMode || editSelectionKind != kWall) return;
    // The body leaves the world first, while the list still keeps the wall alive. The selection is
    // a plain pointer that may be dangling after the removal, so it is cleared right away.
    static_cast<BouncyWall*>(editSelection)->removeSpriteAndBodies(world);
    bouncyWalls->removeObject(editSelection);
    editSelection = nullptr;
    editSelectionKind = kNone;
}

void GameWorld::deleteSelectedSideWall() {
    trace("deleteSelectedSideWall");
    if (!editMode || editSelectionKind != kSideWall) return;
    // Same order as for a bouncy wall: body, list, then selection.
    static_cast<SideBouncyWall*>(editSelection)->removeSpriteAndBodies(world);
    sideWalls->removeObject(editSelection);
    editSelection = nullptr;
    editSelectionKind = kNone;
}

void GameWorld::deleteBaloonFromScreen() {
    trace("deleteBaloonFromScreen");
    if (!editMode || (editSelectionKind != kBalloon && editSelectionKind != kRocket)) return;
    auto* balloon = static_cast<CannonBaloonSprite*>(editSelection);
    // Keeps the balloon alive while the lists and its parent let go of it, so the calls in between
    // still have a valid object.
    balloon->retain();
    rocketBalloons->removeObject(balloon);
    // Every row is asked, because the selection does not record which one holds the balloon; one
    // still being dragged is in none.
    for (int row = 0; Array* list = getBalloonRow(row); ++row) list->removeObject(balloon);
    // Done before the balloon leaves the layer, so a pending reappearance cannot act on it
    // afterwards.
    balloon->cancelReappearance();
    balloon->removeFromParentAndCleanup(true);
    balloon->release();
    editSelection = nullptr;
    editSelectionKind = kNone;
}

// Turns the selected wall by rebuilding its body at the same place with the new angle, in radians.
// The two kinds have their own steps, and only the one for the selected kind is used.
void GameWorld::turnSelectedWall(float bouncyTurn, float sideTurn) {
    if (!editMode) return;
    if (editSelectionKind == kWall) {
        auto* wall = static_cast<BouncyWall*>(editSelection);
        // Copied, not referenced: the rebuild below may replace the definition while its old
        // position and angle are still being used.
        const b2BodyDef def = wall->getBodyDef();
        wall->createPhysicalWorld(this, world, minigame::toPoints(def.position), def.angle + bouncyTurn, wall->getRestitution());
    } else if (editSelectionKind == kSideWall) {
        auto* wall = static_cast<SideBouncyWall*>(editSelection);
        const b2BodyDef def = wall->getBodyDef();
        wall->createPhysicalWorld(this, world, minigame::toPoints(def.position), wall->getRestitution(), def.angle + sideTurn);
    }
}

void GameWorld::increaseAngleOfSelectedBouncyWall() {
    trace("increaseAngleOfSelectedBouncyWall");
    // A bouncy wall turns by five degrees, so six calls make 30, while a side wall turns by a
    // quarter turn.
    turnSelectedWall(kWallTurn, static_cast<float>(M_PI / 2));
}

void GameWorld::decreaseAngleOfSelectedBouncyWall() {
    trace("decreaseAngleOfSelectedBouncyWall");
    turnSelectedWall(-kWallTurn, static_cast<float>(-M_PI / 2));
}

// Changes how strongly the selected wall or trampoline bounces, by rebuilding it with the new
// restitution. The value stops at zero: 0.05 lowered by 0.1 gives 0, not a negative number. Other
// selections are left alone.
void GameWorld::changeSelectedRestitution(float by) {
    if (!editMode) return;
    if (editSelectionKind == kWall) {
        auto* wall = static_cast<BouncyWall*>(editSelection);
        const b2BodyDef def = wall->getBodyDef();
        wall->createPhysicalWorld(this, world, minigame::toPoints(def.position), def.angle,
                                  std::max(0.0f, wall->getRestitution() + by));
    } else if (editSelectionKind == kSideWall) {
        auto* wall = static_cast<SideBouncyWall*>(editSelection);
        const b2BodyDef def = wall->getBodyDef();
        wall->createPhysicalWorld(this, world, minigame::toPoints(def.position), std::max(0.0f, wall->getRestitution() + by),
                                  def.angle);
    } else if (editSelectionKind == kTrampoline) {
        auto* trampoline = static_cast<Trampoline*>(editSelection);
        // The place is read from the sprite, since a drag moves a trampoline's sprite and not its
        // body.
        trampoline->createPhysicalWorld(this, world, trampoline->getSprite()->getPosition(),
                                        std::max(0.0f, trampoline->getRestitution() + by), 1.9f, false, 0);
    }
}

void GameWorld::changeForceYValue() {
    trace("changeForceYValue");
    // Raises the selected object's restitution by a tenth; changeForceXValue lowers it by the same
    // amount. Neither has to do with an axis.
    changeSelectedRestitution(0.1f);
}

void GameWorld::changeForceXValue() {
    trace("changeForceXValue");
    changeSelectedRestitution(-0.1f);
}

void GameWorld::rotateSpecialBaloonOnScreen(int clockwise) {
    trace("rotateSpecialBaloonOnScreen");
    if (!editMode || editSelectionKind != kRocket) return;
    auto* rocket = static_cast<CannonBaloonSprite*>(editSelection);
    // The clamp leaves three positions when starting from 0: -45, 0 and 45. A further clockwise
    // step at 45 changes nothing. Any argument other than 1 turns the other way.
    rocket->setRotation(std::clamp(rocket->getRotation() + (clockwise == 1 ? 45.0f : -45.0f), -45.0f, 45.0f));
}

// Adds a second to the level's stored show time and displays the result on the clock. secondsLeft
// is not touched, so the show in progress keeps its own time.
void GameWorld::increaseTimerCount() {
    trace("increaseTimerCount");
    if (!editMode) return;
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const int seconds = store->getCannonGameTimerCount(levelKey()) + 1;
    store->saveCannonGameTimeCount(levelKey(), seconds);
    if (rootLayer && rootLayer->getClockLabel()) rootLayer->getClockLabel()->setString(clockText(seconds));
}

void GameWorld::decreaseTimerCount() {
    trace("decreaseTimerCount");
    if (!editMode) return;
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    // Ten seconds is the shortest show: lowering 10 gives 9, which is raised to 10 again.
    const int seconds = std::max(10, store->getCannonGameTimerCount(levelKey()) - 1);
    store->saveCannonGameTimeCount(levelKey(), seconds);
    if (rootLayer && rootLayer->getClockLabel()) rootLayer->getClockLabel()->setString(clockText(seconds));
}

void GameWorld::increaseAllBaloonsReappearTime() {
    trace("increaseAllBaloonsReappearTime");
    if (!editMode) return;
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->saveBaloonReappearTime(levelKey(), store->getBaloonReappearTime() + 1);
}

void GameWorld::decreaseAllBaloonsReappearTime() {
    trace("decreaseAllBaloonsReappearTime");
    if (!editMode) return;
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const float seconds = store->getBaloonReappearTime() - 1;
    // Saved only while the result stays above one second: 3 becomes 2, but 2 would become 1 and so
    // stays 2.
    if (seconds > 1) store->saveBaloonReappearTime(levelKey(), seconds);
}

// Starts a drag by choosing what lies under the finger. The lists are tried in a fixed order,
// walls first and the launch pad last, and the first hit wins, so a wall hides a balloon lying at
// the same spot.
void GameWorld::editTouchBegan(const Point& at) {
    if (!editMode) return;
    editDragLast = at;
    editSelection = nullptr;
    editSelectionKind = kNone;
    // spriteOf evens out the two kinds of entries: walls and trampolines hold a sprite, while
    // balloons are sprites themselves.
    auto pick = [&](Array* list, int kind, auto spriteOf) {
        for (engine::Ref* ref : *list) {
            if (spriteOf(ref)->boundingBox().containsPoint(at)) {
                editSelection = ref;
                editSelectionKind = kind;
                return true;
            }
        }
        return false;
    };
    // For the objects that exist at most once; a null one simply counts as not hit.
    auto pickOne = [&](GameCharacter* holder, int kind) {
        if (!holder || !holder->getSprite()->boundingBox().containsPoint(at)) return false;
        editSelection = holder;
        editSelectionKind = kind;
        return true;
    };
    auto holder = [](engine::Ref* r) { return static_cast<GameCharacter*>(r)->getSprite(); };
    auto sprite = [](engine::Ref* r) { return static_cast<engine::Sprite*>(r); };
    const float split = kRowSplit * minigame::winSize().height;
    // Only the row on the finger's side of the split is searched: on a window 320 high, a touch at
    // 460 looks in row 1 alone.
    Array* row = getBalloonRow(at.y >= split ? 1 : 0);
    // The first object under the finger; with none, the drag moves the whole layer.
    if (pick(bouncyWalls, kWall, holder) || pick(sideWalls, kSideWall, holder) || (row && pick(row, kBalloon, sprite)) ||
        pick(rocketBalloons, kRocket, sprite) || pick(trampolines, kTrampoline, holder) || pickOne(brunda, kBrunda) ||
        pickOne(tosker, kTosker) || pickOne(launchPad, kLaunchPad)) {
        // The drag may end on the other side of the split, so the balloon leaves its row now and
        // editTouchEnded picks the row again. The retain and the autorelease keep it valid through
        // the removal.
        if (editSelectionKind == kBalloon) {
            editSelection->retain();
            row->removeObject(editSelection);  // out of its row while dragged
            editSelection->autorelease();
        }
    }
}

// Moves the selection by the distance since the last touch event, so an object keeps its offset
// from the finger and does not jump to it.
void GameWorld::editTouchMoved(const Point& at) {
    if (!editMode) return;
    const Point delta(at.x - editDragLast.x, at.y - editDragLast.y);
    editDragLast = at;
    auto moveBy = [&](engine::Node* node) { node->setPosition(node->getPositionX() + delta.x, node->getPositionY() + delta.y); };
    switch (editSelectionKind) {
        case kWall: {
            auto* wall = static_cast<BouncyWall*>(editSelection);
            const b2BodyDef def = wall->getBodyDef();
            const Point p = minigame::toPoints(def.position);
            // A wall cannot simply be shifted: its body is built anew at the new place on every
            // move, with angle and restitution carried over.
            wall->createPhysicalWorld(this, world, Point(p.x + delta.x, p.y + delta.y), def.angle, wall->getRestitution());
            break;
        }
        case kSideWall: {
            auto* wall = static_cast<SideBouncyWall*>(editSelection);
            const b2BodyDef def = wall->getBodyDef();
            const Point p = minigame::toPoints(def.position);
            wall->createPhysicalWorld(this, world, Point(p.x + delta.x, p.y + delta.y), wall->getRestitution(), def.angle);
            break;
        }
        case kBalloon:
        case kRocket:
            moveBy(static_cast<engine::Node*>(editSelection));
            break;
        case kTrampoline:
        case kTosker:
            // Their bodies follow their sprites at the next tick.
            moveBy(static_cast<GameCharacter*>(editSelection)->getSprite());
            break;
        case kBrunda:
            moveBy(brunda->getSprite());
            // The rope positions are worked out again after each move, so that they match her new
            // place.
            brunda->reArrangeRopePositions();
            break;
        case kLaunchPad:
            moveBy(launchPad->getSprite());
            // Called after the sprite has moved, so the pad gets a new body on each step of the
            // drag.
            launchPad->createBody(world);
            break;
        default:
            // Nothing is selected, so the drag scrolls the playfield itself; makeScreenEdit undoes
            // this on leaving.
            moveBy(this);
            break;
    }
}

// Puts a dropped balloon into the row for its new height. Other kinds never left their lists, so
// they need nothing here. The selection stays, so the object can still be changed or deleted after
// the finger lifts.
void GameWorld::editTouchEnded() {
    if (!editMode || editSelectionKind != kBalloon) return;
    auto* balloon = static_cast<CannonBaloonSprite*>(editSelection);
    const float split = kRowSplit * minigame::winSize().height;
    if (Array* row = getBalloonRow(balloon->getPositionY() >= split ? 1 : 0)) {
        // makeScreenEdit calls this again on leaving edit mode, when the balloon may already be
        // back; a second entry would be saved as a second balloon.
        if (!row->containsObject(balloon)) row->addObject(balloon);
    }
}

void GameWorld::submitScoreToFB() {
    trace("submitScoreToFB");
    const std::string message = "Got highest score " + std::to_string(100);
    (void)message;  // composed, never posted
}
