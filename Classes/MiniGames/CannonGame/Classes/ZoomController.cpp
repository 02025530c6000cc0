#include "MiniGames/CannonGame/Classes/ZoomController.h"

#include <algorithm>

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"

ZoomController* ZoomController::controllerWithNode(engine::Node* node) {
    auto* controller = new ZoomController();
    controller->initWithNode(node);
    controller->autorelease();
    return controller;
}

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

engine::Point ZoomController::boundPos(const engine::Point& pos) const {
    const float scale = controlled ? controlled->getScale() : 1.0f;
    // The layer's origin may move between the window's far edge less the scaled bounds and the
    // window's near edge less the scaled bounds' origin.
    const float minX = windowRect.origin.x + windowRect.size.width - (boundingRect.origin.x + boundingRect.size.width) * scale;
    const float maxX = windowRect.origin.x - boundingRect.origin.x * scale;
    const float minY = windowRect.origin.y + windowRect.size.height - (boundingRect.origin.y + boundingRect.size.height) * scale;
    const float maxY = windowRect.origin.y - boundingRect.origin.y * scale;
    auto bound = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    return engine::Point(bound(pos.x, minX, maxX), bound(pos.y, minY, maxY));
}

float ZoomController::optimalZoomOutLimit() const {
    const float w = boundingRect.size.width > 0 ? windowRect.size.width / boundingRect.size.width : 1.0f;
    const float h = boundingRect.size.height > 0 ? windowRect.size.height / boundingRect.size.height : 1.0f;
    return std::max(w, h);
}

void ZoomController::centerOnPoint(const engine::Point& pt) {
    if (!controlled) return;
    const float scale = controlled->getScale();
    const engine::Point mid(windowRect.origin.x + windowRect.size.width / 2, windowRect.origin.y + windowRect.size.height / 2);
    controlled->setPosition(boundPos(engine::Point(mid.x - pt.x * scale, mid.y - pt.y * scale)));
}

void ZoomController::enableWithTouchPriorityAndSwallowsTouches(int priority, bool swallows) {
    if (enabled) return;
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, priority, swallows);
    enabled = true;
}

void ZoomController::disable() {
    if (!enabled) return;
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    enabled = false;
}
