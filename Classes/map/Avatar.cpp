/*
 * Walks a character over the map's grid as a chain of engine actions. initialize puts it on a tile
 * and calls nextPoint, which picks the next cell, and move runs one timed step whose closing
 * callback calls nextPoint again. nextCell is the target they share: nextPoint sets it before move
 * reads it, and it becomes currentCell once the step has ended. A greeting replaces the running
 * step, and continueWalking then heads for the same nextCell. The hidden flag ends the chain, and
 * only a new placement clears it.
 */
#include "map/Avatar.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/AvatarController.h"
#include "map/AvatarSprite.h"
#include "map/BaseGameLayer.h"
#include "map/Grid.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/MapRandom.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"

using namespace engine;

namespace {
constexpr int kGridSide = 40;
constexpr int kMaxTileDraws = 1600;
constexpr unsigned kWalkLoops = 3;
constexpr float kSpecialScale = 0.5f;
constexpr float kGreetTime = 1.5f;
// A character boxed in on every tile it is put on stops jumping after this many tries in a row.
constexpr int kMaxReplacements = 8;

// Two sheets serve four directions, so flip mirrors one for the other side. group sits between the
// character's name and the frame number, as in "o254_1_2_3.png".
struct Step {
    const char* group;
    bool flip;
    float moveTime;
    float delayBase;
    int tag;
};

// By direction: up-left, up-right, down-left, down-right. The walk plays its frames three times
// over one move, so the delay base is a third of the move time.
constexpr Step kSteps[4] = {
    {"_1_2_", true, 2.7f, 0.9f, 200},
    {"_1_2_", false, 3.0f, 1.0f, 300},
    {"_1_1_", true, 2.7f, 0.9f, 400},
    {"_1_1_", false, 2.7f, 0.9f, 500},
};
}  // namespace

Avatar* Avatar::create() {
    auto* avatar = new Avatar();
    if (!avatar->init()) {
        avatar->release();
        return nullptr;
    }
    // The pool takes over the reference made by new, so a caller that keeps the character has to
    // retain it or add it to a parent.
    avatar->autorelease();
    return avatar;
}

Avatar::Avatar() = default;

Avatar::~Avatar() = default;

const AvatarSprite* Avatar::getDescriptor() const {
    // Looked up by index on each call; the initial index of -1 gives null, so callers check the
    // result.
    return AvatarController::getInstance()->getDescriptor(descriptorIndex);
}

std::string Avatar::getCharacterCode() const {
    const AvatarSprite* descriptor = getDescriptor();
    return descriptor && descriptor->isSpecial() ? descriptor->getCharacterCode() : std::string();
}

// ---- cells

Point Avatar::neighbour(const Point& cell, int towards) {
    switch (towards) {
        case kUpLeft:
            return Point(cell.x, cell.y - 1);
        case kUpRight:
            return Point(cell.x - 1, cell.y);
        case kDownLeft:
            return Point(cell.x + 1, cell.y);
        default:
            return Point(cell.x, cell.y + 1);
    }
}

bool Avatar::isWalkable(const Point& cell) const {
    const int row = static_cast<int>(cell.x);
    const int col = static_cast<int>(cell.y);
    // The range check comes before the grid lookup because neighbour does no checking: from cell
    // (0, 5), up-right gives (-1, 5), which is refused here.
    if (row < 0 || row >= kGridSide || col < 0 || col >= kGridSide) return false;
    const Grid* tile = MapLayer::getInstance()->getGrid(row, col);
    return tile && tile->isGridWalkable();
}

Point Avatar::tileCentre(const Point& cell) {
    const Grid* tile = MapLayer::getInstance()->getGrid(static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (!tile) return Point(0, 0);
    return Point(static_cast<float>(tile->getX() + 32), static_cast<float>(tile->getY() + 16));
}

// ---- placing

void Avatar::initialize(int index, int row, int col) {
    const Point cell(static_cast<float>(row), static_cast<float>(col));
    // With nextCell equal to the starting cell, the nextPoint call below begins from this tile as
    // if a step had just ended on it.
    currentCell = nextCell = startCell = cell;
    descriptorIndex = index;
    setAnchorPoint(Point(0.5f, 0));
    setPosition(tileCentre(cell));
    // Forces nextPoint to choose a fresh direction, which also restarts the step count, so steps
    // needs no reset here.
    turn = true;
    direction = kUpLeft;
    actExists = false;
    hidden = false;

    BaseGameLayer* view = BaseGameLayer::getLayer();
    // Only a character without a parent is added; one placed again is already a child and gets its
    // new depth from reorderAvatar in nextPoint.
    if (!getParent()) view->addChild(this, static_cast<int>(col * 40 + row) + 6);
    setVisible(true);

    const AvatarSprite* descriptor = getDescriptor();
    const std::string act = descriptor ? descriptor->getActObjectCode() : std::string();
    // The act's object is already on the map, so the character stays hidden and no walk is
    // started.
    if (!act.empty() && view->isAvatarActPlaced(act) != -1) {
        selfDestroy();
        return;
    }
    nextPoint();
}

void Avatar::reInitialize() {
    const Point extent = MapLayer::getInstance()->getCurrentExpansion();
    const int rows = static_cast<int>(extent.x);
    const int cols = static_cast<int>(extent.y);
    // Both extents are divisors in the draws below, so an empty area has to leave here.
    if (rows <= 0 || cols <= 0) return;
    int row = 0;
    int col = 0;
    bool walkable = false;
    // The bound equals the tile count of the full 40 by 40 grid, but draws may repeat, so a
    // walkable tile can still be missed and the character is then left as it was.
    for (int draw = 0; draw < kMaxTileDraws && !walkable; ++draw) {
        row = static_cast<int>(MapRandom::draw() % rows);
        col = static_cast<int>(MapRandom::draw() % cols);
        walkable = isWalkable(Point(static_cast<float>(row), static_cast<float>(col)));
    }
    if (walkable) initialize(descriptorIndex, row, col);
}

void Avatar::selfDestroy() {
    stopAllActions();
    setVisible(false);
    hidden = true;
}

void Avatar::reorderAvatar() {
    Node* parent = getParent();
    if (!parent) return;
    // Depth grows by column first, then by row: cell (3, 2) gets 2 * 40 + 3 + 6 = 89. Rows stay
    // below 40, so no two tiles share a depth. The target cell is used, so nextCell must be up to
    // date.
    parent->reorderChild(this, static_cast<int>(nextCell.y * 40 + nextCell.x) + 6);
}

// ---- walking

void Avatar::nextPoint() {
    currentCell = nextCell;
    if (hidden) {
        setVisible(false);
        return;
    }
    reorderAvatar();
    // The longest straight run is a third of the unlocked rows: with 12 rows the limit is 4, so
    // the character turns after four steps one way even if the path goes on.
    stepLimit = static_cast<int>(MapLayer::getInstance()->getCurrentExpansion().x / 3);
    if (steps >= stepLimit) turn = true;

    // A straight run may cross the starting tile; only the choice of a new direction below leaves
    // it out.
    if (!turn) {
        const Point ahead = neighbour(currentCell, direction);
        if (isWalkable(ahead)) {
            nextCell = ahead;
            ++steps;
            move(direction);
            return;
        }
        turn = true;
    }

    // Any walkable neighbour but the tile it was placed on, possibly back the way it came.
    int available[4];
    int count = 0;
    for (int towards = 0; towards < 4; ++towards) {
        const Point cell = neighbour(currentCell, towards);
        if (isWalkable(cell) && !(cell == startCell)) available[count++] = towards;
    }
    if (count == 0) {
        // Hiding comes first, so the character stays off the map if no tile is drawn; a successful
        // initialize shows it again.
        selfDestroy();
        // Boxed in wherever it lands, it would jump for ever inside this one call.
        if (replacements >= kMaxReplacements) return;
        ++replacements;
        reInitialize();
        --replacements;
        return;
    }
    direction = available[MapRandom::draw() % count];
    turn = false;
    // The step started here already counts as the first of the new run.
    steps = 1;
    nextCell = neighbour(currentCell, direction);
    move(direction);
}

void Avatar::topLeftMovement() { move(kUpLeft); }

void Avatar::topRightMovement() { move(kUpRight); }

void Avatar::bottomLeftMovement() { move(kDownLeft); }

void Avatar::bottomRightMovement() { move(kDownRight); }

// The target is always nextCell; the direction only selects the sheet, mirroring, timing and tag.
// After a greeting the character may stand between two tiles, and it then covers the rest of the
// way in the full step time.
void Avatar::move(int towards) {
    greeting = false;
    const AvatarSprite* descriptor = getDescriptor();
    if (!descriptor || descriptor->getWalkFrameCount() <= 0) return;
    if (descriptor->isSpecial()) setScale(kSpecialScale);
    // The mask keeps the index within the table's four rows.
    const Step& step = kSteps[towards & 3];

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames;
    const int count = descriptor->getWalkFrameCount();
    for (int i = 1; i <= count; ++i) {
        SpriteFrame* frame =
            cache->spriteFrameByName(descriptor->getName() + step.group + std::to_string(i) + ".png");
        // A frame missing from the cache is left out while the delay still divides by the full
        // count, so the animation gets shorter but the move keeps its time.
        if (!frame) continue;
        frames.push_back(frame);
        frameWidth = frame->getRect().size.width;
        frameHeight = frame->getRect().size.height;
    }
    // With 9 frames and a base of 0.9, each frame lasts 0.1 seconds, and three loops of 9 frames
    // fill the 2.7 second move.
    Animation* walk =
        Animation::createWithSpriteFrames(frames, step.delayBase / static_cast<float>(count), kWalkLoops);
    Action* action = Sequence::create(
        Spawn::create(MoveTo::create(step.moveTime, tileCentre(nextCell)), Animate::create(walk)),
        CallFunc::create([this] { nextPoint(); }));
    action->setTag(step.tag);
    setFlipX(step.flip);
    stopAllActions();
    runAction(action);
}

// ---- greeting

void Avatar::greet() {
    // Off the map it has nobody to greet; a tap there would play its sound out of nowhere.
    if (hidden) return;
    const AvatarSprite* descriptor = getDescriptor();
    if (!descriptor || descriptor->getGreetFrameCount() <= 0) return;
    if (descriptor->isSpecial()) setScale(kSpecialScale);

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames;
    const int count = descriptor->getGreetFrameCount();
    for (int i = 1; i <= count; ++i) {
        SpriteFrame* frame =
            cache->spriteFrameByName(descriptor->getName() + "_2_3_" + std::to_string(i) + ".png");
        if (!frame) continue;
        frames.push_back(frame);
        frameWidth = frame->getRect().size.width;
        frameHeight = frame->getRect().size.height;
    }
    Animation* wave = Animation::createWithSpriteFrames(frames, kGreetTime / static_cast<float>(count), 1);
    Action* action = Sequence::create(Animate::create(wave), CallFunc::create([this] { continueWalking(); }));
    action->setTag(kGreetTag);
    // Stopping the step also drops its closing callback, so nextPoint does not run during the
    // greeting and nextCell stays the target for continueWalking.
    stopAllActions();
    runAction(action);

    const std::string sound = descriptor->getName() + "_sound.wav";
    if (FileManager::getInstance()->isFileExist(DeviceHandler::getInstance()->getCachePath() + "Images/" +
                                                sound)) {
        MapHost::get().playEffect(sound);
        // Set only when the sound is found in the cache, so isGreeting stays false during a silent
        // wave.
        greeting = true;
    }
}

void Avatar::continueWalking() {
    greeting = false;
    move(direction);
}
