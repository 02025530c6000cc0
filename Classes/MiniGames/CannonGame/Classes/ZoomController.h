#pragma once

#include <array>
#include <cstdint>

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
    // Moves the layer a share (0 to 1) of the way to centring the layer point.
    void centerOnPointWithDamping(const engine::Point& pt, float damping);
    // Glides the layer to centre the layer point, easing out at the rate.
    void centerOnPointWithDurationAndRate(const engine::Point& pt, float duration, float rate);

    // A one-finger drag, in window points: the layer follows, and on release keeps going with the
    // speed of the last moments of the drag.
    void beginScroll(const engine::Point& pos);
    void moveScroll(const engine::Point& pos);
    void endScroll(const engine::Point& pos);
    // A pinch, in window points: the scale follows the fingers' spread around their centre.
    void beginZoomFromFirstPointToSecondPoint(const engine::Point& first, const engine::Point& second);
    void moveZoomFromFirstPointToSecondPoint(const engine::Point& first, const engine::Point& second);
    void endZoomFromFirstPointToSecondPoint(const engine::Point&, const engine::Point&) {}
    // Zooms in below the limits' mean, else out, about the window point.
    void handleDoubleTapAt(const engine::Point& pt);

    // The scale, within the limits, with the layer point kept under the window point (bounded).
    void scaleAbout(float scale, const engine::Point& layerPoint, const engine::Point& windowPoint);
    static engine::Point layerPointUnder(const engine::Node* layer, const engine::Point& windowPoint);
    // The limits in order: they need not be given smaller first.
    float lowerScaleLimit() const;
    float upperScaleLimit() const;
    void setZoomInLimit(float limit) { zoomInLimit = limit; }
    void setZoomOutLimit(float limit) { zoomOutLimit = limit; }
    void setWindowRect(const engine::Rect& rect) { windowRect = rect; }
    void setBoundingRect(const engine::Rect& rect) { boundingRect = rect; }
    void enable() { enableWithTouchPriorityAndSwallowsTouches(0, true); }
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

    struct Sample {
        engine::Point pos;
        std::int64_t micros = 0;
    };
    static constexpr std::size_t kHistory = 12;
    void record(const engine::Point& pos);
    // Points per millisecond over the newest samples that are close in time and keep one heading.
    engine::Point swipeVelocity() const;

    engine::Node* controlled = nullptr;  // retained
    std::array<Sample, kHistory> history{};
    std::size_t historyCount = 0;
    std::size_t historyNext = 0;
    engine::Point lastScroll;
    float lastPinchDistance = 0;
    engine::Point lastPinchCentre;
    engine::Rect windowRect;
    engine::Rect boundingRect;
    bool enabled = false;
};
