/*
 * Moves and scales one retained node under a window, for drags, pinches, double taps and centring
 * calls. Each operation works out where the node's origin should go and passes it through
 * boundPos, which keeps the bounding rectangle over the window. Positions follow one relation:
 * window point = node position + layer point * scale. A begin call must come before its move
 * calls, since these work on the change since the last point or finger distance. Glides and scale
 * animations run on the node under their own tags, so that a new gesture can stop them.
 */
#include "MiniGames/CannonGame/Classes/ZoomController.h"

#include <algorithm>
#include <cmath>

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/ZoomControllerScale.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"

namespace {

// One glide or one scale animation at a time.
constexpr int kMoveTag = 0x200c;
constexpr int kScaleTag = 0x200d;
// Samples further apart than this end the measured stretch of a swipe.
constexpr std::int64_t kSwipeGapMicros = 250'000;

}  // namespace

ZoomController* ZoomController::controllerWithNode(engine::Node* node) {
    auto* controller = new ZoomController();
    controller->initWithNode(node);
    controller->autorelease();
    return controller;
}

// Both rectangles start as the window, so at scale 1 the node cannot move at all until
// setBoundingRect gives larger bounds.
bool ZoomController::initWithNode(engine::Node* node) {
    miniGameTrace("ZoomController", "initWithNode");
    init();
    controlled = node;
    if (controlled) controlled->retain();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    windowRect = engine::Rect(0, 0, win.width, win.height);
    boundingRect = windowRect;
    return true;
}

ZoomController::~ZoomController() {
    disable();
    engine::safeRelease(controlled);
}

bool ZoomController::ccTouchBegan(engine::Touch*, engine::Event*) { return false; }

// With a window 960 wide, bounds from 0 to 2000 and scale 0.5, x may run from 960 - 1000 = -40 to
// 0, so -100 becomes -40.
engine::Point ZoomController::boundPos(const engine::Point& pos) const {
    const float scale = controlled ? controlled->getScale() : 1.0f;
    // The layer's origin may move between the window's far edge less the scaled bounds and the
    // window's near edge less the scaled bounds' origin.
    const float minX = windowRect.origin.x + windowRect.size.width - (boundingRect.origin.x + boundingRect.size.width) * scale;
    const float maxX = windowRect.origin.x - boundingRect.origin.x * scale;
    const float minY = windowRect.origin.y + windowRect.size.height - (boundingRect.origin.y + boundingRect.size.height) * scale;
    const float maxY = windowRect.origin.y - boundingRect.origin.y * scale;
    // Bounds smaller than the window turn the range round, and std::clamp needs low before high.
    // The middle centres them: 800 scaled points in 960 give a range of 160 to 0 and so x = 80.
    auto bound = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    return engine::Point(bound(pos.x, minX, maxX), bound(pos.y, minY, maxY));
}

// A 960 x 640 window over bounds of 1920 x 960 gives 0.5 and 0.667; at 0.5 the height would leave
// a gap. An empty side counts as ratio 1. The result is only returned: the caller must set it as a
// limit.
float ZoomController::optimalZoomOutLimit() const {
    const float w = boundingRect.size.width > 0 ? windowRect.size.width / boundingRect.size.width : 1.0f;
    const float h = boundingRect.size.height > 0 ? windowRect.size.height / boundingRect.size.height : 1.0f;
    return std::max(w, h);
}

// The point is in the node's own unscaled coordinates. With the middle at 480, a point at 1000 and
// scale 0.5, the origin goes to 480 - 500 = -20 before bounding.
void ZoomController::centerOnPoint(const engine::Point& pt) {
    if (!controlled) return;
    const float scale = controlled->getScale();
    const engine::Point mid(windowRect.origin.x + windowRect.size.width / 2, windowRect.origin.y + windowRect.size.height / 2);
    controlled->setPosition(boundPos(engine::Point(mid.x - pt.x * scale, mid.y - pt.y * scale)));
}

void ZoomController::enableWithTouchPriorityAndSwallowsTouches(int priority, bool swallows) {
    // While enabled, a call with another priority changes nothing; call disable first.
    if (enabled) return;
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, priority, swallows);
    enabled = true;
}

void ZoomController::disable() {
    if (!enabled) return;
    // The class has two bases; the cast picks the touch delegate part, the one that was
    // registered.
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    enabled = false;
}

void ZoomController::centerOnPointWithDamping(const engine::Point& pt, float damping) {
    if (!controlled) return;
    const float scale = controlled->getScale();
    const engine::Point mid(windowRect.origin.x + windowRect.size.width / 2, windowRect.origin.y + windowRect.size.height / 2);
    const engine::Point target(mid.x - pt.x * scale, mid.y - pt.y * scale);
    const engine::Point now = controlled->getPosition();
    // Only the step is bounded, not the target. From 0 towards -100 with damping 0.1, one call
    // gives -10 and the next -19.
    controlled->setPosition(boundPos(engine::Point(now.x + (target.x - now.x) * damping, now.y + (target.y - now.y) * damping)));
}

void ZoomController::centerOnPointWithDurationAndRate(const engine::Point& pt, float duration, float rate) {
    if (!controlled) return;
    const float scale = controlled->getScale();
    const engine::Point mid(windowRect.origin.x + windowRect.size.width / 2, windowRect.origin.y + windowRect.size.height / 2);
    // Bounded once, for the scale at the start; the glide does not follow a later change of scale.
    const engine::Point target = boundPos(engine::Point(mid.x - pt.x * scale, mid.y - pt.y * scale));
    controlled->stopActionByTag(kMoveTag);
    engine::Action* glide = engine::EaseOut::create(engine::MoveTo::create(duration, target), rate);
    glide->setTag(kMoveTag);
    controlled->runAction(glide);
}

// Writes into a ring of kHistory samples: historyNext is the next slot to fill, and once the ring
// is full the oldest sample is overwritten.
void ZoomController::record(const engine::Point& pos) {
    history[historyNext] = Sample{pos, engine::Clock::nowMicros()};
    historyNext = (historyNext + 1) % kHistory;
    historyCount = std::min(historyCount + 1, kHistory);
}

engine::Point ZoomController::swipeVelocity() const {
    if (historyCount < 2) return engine::Point();
    // Counts back from the newest sample. Adding kHistory keeps the unsigned sum from going below
    // zero: with historyNext at 0, the newest is in slot 11.
    auto at = [this](std::size_t back) -> const Sample& { return history[(historyNext + kHistory - 1 - back) % kHistory]; };
    const Sample& newest = at(0);
    // The last leg gives the heading. A negative dot product with it means a turn of more than 90
    // degrees. If the last two points are equal the heading is zero, and no leg ends the stretch
    // by direction.
    const engine::Point heading(newest.pos.x - at(1).pos.x, newest.pos.y - at(1).pos.y);
    std::size_t oldest = 0;
    for (std::size_t back = 1; back < historyCount; ++back) {
        const Sample& later = at(back - 1);
        const Sample& earlier = at(back);
        if (later.micros - earlier.micros > kSwipeGapMicros) break;
        const engine::Point leg(later.pos.x - earlier.pos.x, later.pos.y - earlier.pos.y);
        if (leg.x * heading.x + leg.y * heading.y < 0) break;  // the finger turned
        oldest = back;
    }
    const Sample& first = at(oldest);
    const double millis = static_cast<double>(newest.micros - first.micros) / 1000.0;
    // No usable leg, or no time between the samples, means no speed; this also avoids a division
    // by zero. A finger that rests over 0.25 s before the release point is recorded ends here.
    if (oldest == 0 || millis <= 0) return engine::Point();
    return engine::Point(static_cast<float>((newest.pos.x - first.pos.x) / millis),
                         static_cast<float>((newest.pos.y - first.pos.y) / millis));
}

void ZoomController::beginScroll(const engine::Point& pos) {
    if (!controlled) return;
    // A glide still running would pull the layer away from the finger.
    controlled->stopActionByTag(kMoveTag);
    // Samples of an earlier drag must not count towards this one's speed.
    historyCount = historyNext = 0;
    record(pos);
    lastScroll = pos;
}

// Adds the finger's step since the last call to the bounded position. Movement past an edge is
// therefore not stored up: when the finger turns back, the layer follows at once.
void ZoomController::moveScroll(const engine::Point& pos) {
    if (!controlled) return;
    const engine::Point now = controlled->getPosition();
    controlled->setPosition(boundPos(engine::Point(now.x + pos.x - lastScroll.x, now.y + pos.y - lastScroll.y)));
    record(pos);
    lastScroll = pos;
}

void ZoomController::endScroll(const engine::Point& pos) {
    if (!controlled) return;
    moveScroll(pos);
    const engine::Point v = swipeVelocity();
    historyCount = historyNext = 0;
    if (v.x == 0 && v.y == 0) return;
    // The speed is in points per millisecond, so this is a time: 400 * 0.9 = 360 ms. A swipe of
    // 1.2 points per ms aims 432 points further on, before bounding.
    const float reach = swipeVelocityMultiplier * scrollDamping;
    const engine::Point now = controlled->getPosition();
    const engine::Point target = boundPos(engine::Point(now.x + v.x * reach, now.y + v.y * reach));
    if (target == now) return;
    engine::Action* glide = engine::EaseOut::create(engine::MoveTo::create(scrollDuration, target), scrollRate);
    glide->setTag(kMoveTag);
    controlled->runAction(glide);
}

float ZoomController::lowerScaleLimit() const { return std::min(zoomInLimit, zoomOutLimit); }
float ZoomController::upperScaleLimit() const { return std::max(zoomInLimit, zoomOutLimit); }

// Solves the position relation for the layer point: at scale 0.5 and x -40, window x 460 is layer
// x 1000. The layer must not be null; scale 0 gives the origin instead of a division by zero.
engine::Point ZoomController::layerPointUnder(const engine::Node* layer, const engine::Point& windowPoint) {
    const float scale = layer->getScale();
    const engine::Point at = layer->getPosition();
    if (scale == 0) return engine::Point();
    return engine::Point((windowPoint.x - at.x) / scale, (windowPoint.y - at.y) / scale);
}

void ZoomController::scaleAbout(float scale, const engine::Point& layerPoint, const engine::Point& windowPoint) {
    if (!controlled) return;
    currentScale = std::clamp(scale, lowerScaleLimit(), upperScaleLimit());
    // The scale must be set before the position, because boundPos reads it from the node.
    controlled->setScale(currentScale);
    controlled->setPosition(boundPos(engine::Point(windowPoint.x - layerPoint.x * currentScale,
                                                   windowPoint.y - layerPoint.y * currentScale)));
}

void ZoomController::beginZoomFromFirstPointToSecondPoint(const engine::Point& first, const engine::Point& second) {
    if (!controlled) return;
    // Running animations would fight the fingers over scale and position.
    controlled->stopActionByTag(kScaleTag);
    controlled->stopActionByTag(kMoveTag);
    lastPinchDistance = first.distance(second);
    lastPinchCentre = engine::Point((first.x + second.x) / 2, (first.y + second.y) / 2);
}

void ZoomController::moveZoomFromFirstPointToSecondPoint(const engine::Point& first, const engine::Point& second) {
    if (!controlled) return;
    const float distance = first.distance(second);
    const float spread = distance - lastPinchDistance;
    // Small wobbles of the fingers are not a pinch; they add up until they are.
    if (std::fabs(spread) < pinchDistanceThreshold) return;
    const engine::Point centre((first.x + second.x) / 2, (first.y + second.y) / 2);
    const engine::Point mid(windowRect.origin.x + windowRect.size.width / 2, windowRect.origin.y + windowRect.size.height / 2);
    // The layer point under the fingers' last centre follows the fingers; without centring on the
    // pinch the window's centre holds still instead.
    const engine::Point anchor = centerOnPinch ? lastPinchCentre : mid;
    // Must be read before the scale changes, or the point under the fingers would slip.
    const engine::Point held = layerPointUnder(controlled, anchor);
    // With the default rates, a spread of 20 points adds 20 * 0.002 = 0.04 to the scale.
    scaleAbout(controlled->getScale() + spread * zoomRate * pinchDamping, held, centerOnPinch ? centre : mid);
    // Moves on only when a pinch was applied; this is what lets small spreads of 2 and 2 reach the
    // threshold of 3.
    lastPinchDistance = distance;
    lastPinchCentre = centre;
}

// With the default limits the mean is 0.565: scale 0.55 goes to 0.63, and 0.6 goes to 0.5. The
// action runs on the node but scales through this controller, so limits and bounds hold at each
// step.
void ZoomController::handleDoubleTapAt(const engine::Point& pt) {
    if (!controlled || !zoomOnDoubleTap) return;
    const float mean = (zoomInLimit + zoomOutLimit) / 2;
    const float target = controlled->getScale() < mean ? upperScaleLimit() : lowerScaleLimit();
    controlled->stopActionByTag(kScaleTag);
    engine::Action* zoom = ZoomControllerScale::create(doubleTapZoomDuration, target, this, pt);
    zoom->setTag(kScaleTag);
    controlled->runAction(zoom);
}
