#pragma once

#include "engine/base/Rect.h"
#include "engine/input/TouchDelegate.h"
#include "engine/nodes/Node.h"

// Pinch and scroll over one layer. Nothing in the game creates it; its touch callbacks claim
// nothing, so it acts only through its operations.
class ZoomController : public engine::Node, public engine::TargetedTouchDelegate {
public:
    static ZoomController* controllerWithNode(engine::Node* node);
    bool initWithNode(engine::Node* node);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}

    // Keeps the layer inside the bounding rectangle at its scale.
    engine::Point boundPos(const engine::Point& pos) const;
    // The smallest scale that still fills the window: the larger window-to-bounds ratio.
    float optimalZoomOutLimit() const;
    void centerOnPoint(const engine::Point& pt);
    void setZoomInLimit(float limit) { zoomInLimit = limit; }
    void setZoomOutLimit(float limit) { zoomOutLimit = limit; }
    void setWindowRect(const engine::Rect& rect) { windowRect = rect; }
    void setBoundingRect(const engine::Rect& rect) { boundingRect = rect; }
    void enableWithTouchPriorityAndSwallowsTouches(int priority, bool swallows);
    void disable();

    bool centerOnPinch = true;
    bool zoomOnDoubleTap = true;
    float zoomRate = 0.002f;
    float zoomInLimit = 0.5f;
    float zoomOutLimit = 0.63f;
    float swipeVelocityMultiplier = 400;
    float scrollDuration = 0.3f;
    float scrollRate = 3.0f;
    float scrollDamping = 0.9f;
    float zoomCenteringDamping = 0.1f;
    float pinchDamping = 1;
    float pinchDistanceThreshold = 3;
    float doubleTapZoomDuration = 0.1f;
    float currentScale = 1.0f;

private:
    ZoomController() = default;
    ~ZoomController() override;

    engine::Node* controlled = nullptr;  // retained
    engine::Rect windowRect;
    engine::Rect boundingRect;
    bool enabled = false;
};
