/*
 * An interval action that reads the node's scale when it starts and passes scales between that and
 * the end value to the controller's scaleAbout, which sets scale and position together.
 */
#include "MiniGames/CannonGame/Classes/ZoomControllerScale.h"

#include "MiniGames/CannonGame/Classes/ZoomController.h"
#include "engine/nodes/Node.h"

ZoomControllerScale* ZoomControllerScale::create(float duration, float scale, ZoomController* controller,
                                                 const engine::Point& windowPoint) {
    auto* action = new ZoomControllerScale(duration, scale, controller, windowPoint);
    action->autorelease();
    return action;
}

ZoomControllerScale::ZoomControllerScale(float duration, float scale, ZoomController* controller,
                                         const engine::Point& windowPoint)
    : engine::ActionInterval(duration), controller(controller), windowPoint(windowPoint), endScale(scale) {
    if (controller) controller->retain();
}

ZoomControllerScale::~ZoomControllerScale() { engine::safeRelease(controller); }

void ZoomControllerScale::startWithTarget(engine::Ref* target) {
    engine::ActionInterval::startWithTarget(target);
    if (auto* node = dynamic_cast<engine::Node*>(target)) {
        // Read at the start, not at creation, since the layer may move or scale in between.
        startScale = node->getScale();
        layerPoint = ZoomController::layerPointUnder(node, windowPoint);
    }
}

// From 0.5 to 0.63, t = 0.5 asks for 0.565.
void ZoomControllerScale::update(float t) {
    if (controller) controller->scaleAbout(startScale + (endScale - startScale) * t, layerPoint, windowPoint);
}

// Copies the settings only; the clone reads its own start values when it starts.
ZoomControllerScale* ZoomControllerScale::clone() const {
    return create(duration_, endScale, controller, windowPoint);
}
