/*
 * Holds the map's single scrolling layer and turns touches into pans, pinch zooms and taps. A
 * touch that begins is filtered by the game state and recorded; each move is compared with the
 * record, where the same finger pans and another one zooms, and the end of a touch that never
 * became a drag is passed on as a tap. Pan and zoom both go through processSetPosition, which
 * keeps the map over the screen. The gesture's state lives outside the object, so destroyInstance
 * resets it along with the layer.
 */
#include "map/BaseGameLayer.h"

#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/app/Director.h"
#include "engine/actions/MoveTo.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/input/Touch.h"
#include "map/Avatar.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/TouchRecord.h"
#include "shell/GameController.h"

using namespace engine;

namespace {
BaseGameLayer* instance = nullptr;

// The gesture in progress; the record is shared with the scroll layers over the map.
Touch*& prevTouch = TouchRecord::prevTouch;
// A reference, so a write here is seen at once by the other users of the record.
bool& dragEvent = TouchRecord::dragEvent;
bool zoomInput = false;
// Zero means that no pinch has been measured yet, which makes zoomLayer choose a new fixed point.
double zoomDistance = 0;
// The pinch's fixed point in the layer's own coordinates; screenPoint is the same point in the
// parent's.
Point zoomStart;
Point screenPoint;
// How far the finger distance must change between two measurements to count: from 100, a distance
// of 106 zooms in and 105 does nothing.
int MIN_DISPLACEMENT = 5;

constexpr int kAlertTypeConfirmExit = 26;
constexpr float kDragThreshold = 5;

// A copy keeps the id and the location; its previous location is (0, 0).
void storeTouch(const Touch* touch) {
    // The values are read before the old record is released, so passing the recorded touch itself
    // also works.
    auto* copy = new Touch();
    copy->setTouchInfo(touch->getID(), touch->getLocationInView().x, touch->getLocationInView().y);
    copy->setPreviousLocationInView(Point());
    safeRelease(prevTouch);
    prevTouch = copy;
}

Point viewToNodeSpace(const Node* node, const Point& view) {
    return node->convertToNodeSpace(Director::getInstance()->convertToGL(view));
}
}  // namespace

bool BaseGameLayer::objectSelected = false;

BaseGameLayer* BaseGameLayer::getLayer() {
    if (!instance) instance = new BaseGameLayer();
    return instance;
}

void BaseGameLayer::destroyInstance() {
    // The selection is the process's, and it lets go of its nodes while the layer still holds them.
    resetTempObject();
    editTempObjRowCol = Point(-1, -1);
    editTempObjFlipX = false;
    editTempObjFlipY = false;
    revertingObject = false;
    isPreviousMoveValid = false;
    distenceX = 0;
    distenceY = 0;
    if (!instance) return;
    BaseGameLayer* layer = instance;
    // Cleared before the teardown, so the pointer never refers to a layer that is being released.
    instance = nullptr;
    layer->removeFromParentAndCleanup(true);
    layer->release();
    safeRelease(prevTouch);
    dragEvent = false;
    zoomInput = false;
    zoomDistance = 0;
    objectSelected = false;
}

BaseGameLayer::BaseGameLayer() {
    mapLayer = MapLayer::getInstance();
    if (Director::getInstance()->getWinSize().width == 1280) scaleFactor = 0.5f;
    // The starting scale is also the smallest, so a pinch cannot zoom out past the initial view.
    minScaleFactor = scaleFactor;
    backgroundPieces = Array::createRetained();
    // With the origin as anchor, the layer's position is the place of the map's corner, which the
    // clamping and zoom arithmetic rely on.
    setAnchorPoint(Point(0, 0));
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setScale(scaleFactor);
}

BaseGameLayer::~BaseGameLayer() {
    // A walk never ends by itself, and the running action would keep its character alive.
    for (Avatar* avatar : avatars)
        if (avatar) avatar->stopAllActions();
    for (Avatar*& avatar : avatars) safeRelease(avatar);
    safeRelease(groundSprite);
    safeRelease(backgroundPieces);
}

bool BaseGameLayer::init() { return LayerColor::init(); }

int BaseGameLayer::getCurrentTimeinMillis() {
    const int64_t micros = Clock::nowMicros();
    const auto seconds = static_cast<uint32_t>(static_cast<uint64_t>(micros / 1000000));
    const auto millis = static_cast<uint32_t>((micros % 1000000) / 1000);
    // The count wraps at 32 bits and may be negative: 1700000000 seconds exactly gives -807049216.
    // Compare two readings through clockDifference or elapsedMillis, not directly.
    return static_cast<int32_t>(seconds * 1000u + millis);
}

int32_t BaseGameLayer::clockDifference(int32_t later, int32_t earlier) {
    // Unsigned subtraction carries across the wrap: from 2147483647 to -2147483648 is 1. The sign
    // is right only for gaps below 2^31 milliseconds, about 24.8 days.
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

long long BaseGameLayer::elapsedMillis(int32_t later, int32_t earlier) {
    const auto ahead = static_cast<long long>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
    // A gap close to the whole span is read as a clock that was set back and comes out negative;
    // smaller gaps stay positive, even where clockDifference would already have changed sign.
    return ahead > kClockSpanMillis - kClockSetBackMillis ? ahead - kClockSpanMillis : ahead;
}

bool BaseGameLayer::tutorialRuns() const { return mapLayer->getTutorialController() != nullptr; }

// ---- position, pan and zoom

void BaseGameLayer::processSetPosition(float x, float y, bool animated) {
    MapHost& host = MapHost::get();
    const float w = MapLayer::getScaledMapWidth();
    const float h = MapLayer::getScaledMapHeight();
    const float sw = host.getScreenWidth();
    const float sh = host.getScreenHeight();
    // For a map 2000 wide on a screen of 800, x is held between -1200 and 0, so neither edge of
    // the map comes inside the screen.
    if (x > 0) {
        x = 0;
    } else if (x < -(w - sw)) {
        x = -(w - sw);
    }
    if (y > 0) {
        y = 0;
    } else if (y < -(h - sh)) {
        y = -(h - sh);
    }
    if (animated) {
        runAction(MoveTo::create(0.5f, Point(x, y)));
    } else {
        setPosition(x, y);
    }
}

// Goes through the Point overload, so that the mask is moved here too.
void BaseGameLayer::setPosition(float x, float y) { setPosition(Point(x, y)); }

void BaseGameLayer::setPosition(const Point& p) {
    LayerColor::setPosition(p);
    // The tutorial's dim mask stays put on the screen whatever the pan.
    if (Node* mask = getChildByTag(kTutorialMaskTag)) mask->setPosition(Point(-p.x / scaleFactor, -p.y / scaleFactor));
}

void BaseGameLayer::zoomLayer(const Point& a, const Point& b) {
    const int dx = static_cast<int>(a.x - b.x);
    const int dy = static_cast<int>(a.y - b.y);
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // The first measurement only fixes the point and the distance; the scale can change from the
    // second one on.
    if (zoomDistance == 0) {
        // The map point under the fingers' midpoint is held where it is.
        const Point world = Director::getInstance()->convertToGL(Point((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f));
        screenPoint = getParent() ? getParent()->convertToNodeSpace(world) : world;
        zoomStart = convertToNodeSpace(world);
    } else {
        const int m = MIN_DISPLACEMENT;
        if (d + m < zoomDistance) {
            const float candidate = scaleFactor - zoomStep;
            // A step that would pass the limit is dropped, not shortened, so the scale may stop
            // just short of it. The same holds for zooming in.
            if (candidate >= minScaleFactor) scaleFactor = candidate;
        } else if (d > m + zoomDistance) {
            const float candidate = scaleFactor + zoomStep;
            if (candidate <= maxScaleFactor) scaleFactor = candidate;
        }
    }
    setScale(scaleFactor);
    zoomDistance = d;
    // Solves position + scale * zoomStart = screenPoint: for a screen x of 400, a map x of 1000
    // and scale 0.5 the layer goes to -100. Near the map's edge the clamping wins and the point
    // slips.
    processSetPosition(screenPoint.x - scaleFactor * zoomStart.x, screenPoint.y - scaleFactor * zoomStart.y, false);
}

// ---- touches

void BaseGameLayer::onEnter() { LayerColor::onEnter(); }

void BaseGameLayer::onExit() { LayerColor::onExit(); }

bool BaseGameLayer::ccTouchBegan(Touch* touch, Event*) {
    MapHost& host = MapHost::get();
    const int state = host.getState();
    if (state == GameStateStart || state == GameStateLoading || state == GameStateAlert) return false;
    // Recorded for a second finger as well, so its first move is measured against the latest touch
    // of either one.
    storeTouch(touch);
    switch (state) {
    case GameStateCircus:
        host.settingsStopAnimation();
        // A stock panel left open belongs to the stall it came from; a tap elsewhere drops it.
        if (host.hasObjectPanel()) host.moveDownAnimation();
        return true;
    case GameStateProgressPanel:
        // During the tutorial the panel stays open and the state is kept, but the touch is still
        // claimed.
        if (tutorialRuns()) return true;
        if (host.hasObjectPanel()) host.moveDownAnimation();
        host.setState(GameStateCircus);
        return true;
    case GameStateEditMode:
        return true;
    default:
        return false;
    }
}

void BaseGameLayer::ccTouchMoved(Touch* touch, Event*) {
    if (MapHost::get().getState() == GameStateAlert || !prevTouch) return;
    const Point location = touch->getLocationInView();
    const Point stored = prevTouch->getLocationInView();
    if (!dragEvent) {
        // Until the threshold is passed the record is not renewed, so slow movement adds up from
        // the first contact. Exactly 5 on an axis is still a tap.
        if (!(std::fabs(location.x - stored.x) > kDragThreshold || std::fabs(location.y - stored.y) > kDragThreshold))
            return;
        dragEvent = true;
    }
    const bool sameFinger = touch->getID() == prevTouch->getID();
    if (zoomInput && sameFinger) {
        // Two moves in a row by one finger end the pinch. This event moves nothing; panning starts
        // with the next one.
        zoomInput = false;  // the pinch is over
    } else if (sameFinger) {
        const Point current = viewToNodeSpace(this, location);
        const Point previous = viewToNodeSpace(this, stored);
        // The game objects get the movement first, in map coordinates; the map pans only when they
        // do not take it.
        if (!updateGameLayerInput(current.x, current.y, previous.x, previous.y)) {
            // View coordinates grow downwards and layer positions upwards, so y is subtracted the
            // other way round: a finger going from 100 to 120 lowers the layer by 20.
            processSetPosition(getPositionX() + (location.x - stored.x), getPositionY() + (stored.y - location.y),
                               false);
        }
    } else if (tutorialRuns()) {
        zoomInput = false;
    } else {
        zoomInput = true;
        // The record holds the other finger's last place, so the two points span the pinch.
        // Storing this touch below lets the fingers take turns.
        zoomLayer(location, stored);
    }
    storeTouch(touch);
}

void BaseGameLayer::ccTouchEnded(Touch* touch, Event*) {
    MapHost& host = MapHost::get();
    if (host.getState() == GameStateAlert) return;
    zoomInput = false;
    const Point p = convertTouchToNodeSpace(touch);
    const Point tile = mapLayer->getGridPoint(p.x, p.y);
    const int row = static_cast<int>(tile.x);
    const int col = static_cast<int>(tile.y);
    if (!dragEvent) {
        if (isNewObjectSelected()) jumpToGrid(row, col);
        trainMovementController();
        // Cleared just before the map handles the tap, so that the check below sees only what this
        // tap did.
        touchConsumedFlag = false;
        mapLayer->touchDownUpdate(p.x, p.y);
        if (host.getState() == GameStateEditMode && !touchConsumedFlag) jumpToGrid(row, col);
    }
    objectSelected = false;
    dragEvent = false;
    // Makes the next pinch fix its own point instead of continuing from an old distance.
    zoomDistance = 0;
}

void BaseGameLayer::ccTouchCancelled(Touch*, Event*) {}

bool BaseGameLayer::isDragEvent() { return dragEvent; }
bool BaseGameLayer::isZoomInput() { return zoomInput; }
double BaseGameLayer::getZoomDistance() { return zoomDistance; }
Touch* BaseGameLayer::getPrevTouch() { return prevTouch; }

void BaseGameLayer::trainMovementController() {
    MapHost& host = MapHost::get();
    if (host.isTrainMoving()) return;
    // After the reset to 1, two taps raise the count to 3 and the third calls the train back. Taps
    // made while it moves are not counted.
    if (trainTapCount <= 2) {
        ++trainTapCount;
        return;
    }
    trainTapCount = 1;
    host.trainMoveBackToscreen();
}

void BaseGameLayer::keyBackClicked() {
    MapHost& host = MapHost::get();
    // Any other state ignores the key, including an alert that is already open, so the exit
    // question is not asked twice.
    if (tutorialRuns() || host.getState() != GameStateCircus) return;
    host.showUIItems();
    Dictionary* data = Dictionary::create();
    data->setString("Exit", "alertTitle");
    data->setString("Do you want to exit the game?", "message");
    host.showAlert(kAlertTypeConfirmExit, data, 9999);
}

// ---- tick and ground

void BaseGameLayer::update() {
    // The ground is put in place before the map's own update runs.
    loadBG();
    mapLayer->update();
}

void BaseGameLayer::loadBG() {
    if (groundSprite) {
        reorderChild(groundSprite, 1);
        return;
    }
    // One stretched pixel instead of a picture the size of the map.
    const uint8_t pixel[3] = {135, 175, 55};
    const Size mapSize(MapLayer::getOriginalMapWidth(), MapLayer::getOriginalMapHeight());
    auto* texture = new Texture2D();
    // On failure groundSprite stays null, so the next update tries again.
    if (!texture->initWithData(pixel, 3, 1, 1, mapSize)) {
        texture->release();
        return;
    }
    Sprite* ground = Sprite::createWithTexture(texture);
    texture->release();
    if (!ground) return;
    ground->setContentSize(mapSize);
    ground->setColor(Color3B(135, 175, 55));
    ground->setAnchorPoint(Point(0, 0));
    ground->setPosition(Point(0, 0));
    addChild(ground, 1);
    // The layer keeps its own reference besides the parent's, which dropGroundSprite and the
    // destructor release.
    assignRetained(groundSprite, ground);
}

void BaseGameLayer::dropGroundSprite() {
    if (!groundSprite) return;
    groundSprite->removeFromParentAndCleanup(true);
    // Also clears the pointer, which makes the next loadBG build the ground again from the map
    // size at that time.
    safeRelease(groundSprite);
}
