#pragma once

#include <functional>

#include "engine/base/Point.h"

// Two fingers made up from the mouse: a wheel turn, or a drag with Ctrl held, becomes a pinch
// around the cursor that the map's pinch rules read like a real one. Both fingers go down, then
// move one at a time by 6 points a step (apart to zoom in, together to zoom out), as the map takes
// alternating events of two fingers as pinch steps; the gesture closes with one finger ending and
// the other cancelled, after moves, so no tap is left behind.
class PinchGesture {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    // One finger's event, in view coordinates (points, origin top-left).
    using Sink = std::function<void(Phase phase, int id, const engine::Point& viewPoint)>;

    static constexpr int kFirstId = 101;
    static constexpr int kSecondId = 102;
    static constexpr float kStepPoints = 6;
    static constexpr float kStartSpread = 40;  // each finger's distance from the cursor at the start

    explicit PinchGesture(Sink sink) : sink_(std::move(sink)) {}

    bool isActive() const { return active_; }

    // A whole gesture for a wheel turn: positive steps zoom in.
    void wheel(const engine::Point& cursor, int steps) {
        if (active_ || steps == 0) return;
        begin(cursor);
        for (int i = 0, n = steps < 0 ? -steps : steps; i < n; ++i) step(steps > 0 ? kStepPoints : -kStepPoints);
        finish();
    }

    // Ctrl-drag: dragging up spreads the fingers, down brings them together.
    void beginDrag(const engine::Point& cursor) {
        if (active_) return;
        begin(cursor);
        dragY_ = cursor.y;
    }
    void drag(const engine::Point& cursor) {
        if (!active_) return;
        while (dragY_ - cursor.y >= kStepPoints) {
            step(kStepPoints);
            dragY_ -= kStepPoints;
        }
        while (cursor.y - dragY_ >= kStepPoints) {
            step(-kStepPoints);
            dragY_ += kStepPoints;
        }
    }
    void endDrag() {
        if (active_) finish();
    }

private:
    void begin(const engine::Point& cursor) {
        active_ = true;
        first_ = engine::Point(cursor.x - kStartSpread, cursor.y);
        second_ = engine::Point(cursor.x + kStartSpread, cursor.y);
        sink_(Phase::Began, kFirstId, first_);
        sink_(Phase::Began, kSecondId, second_);
        // A move in place takes the map's first pinch step, which only measures the fingers, so
        // every wheel step after it zooms.
        sink_(Phase::Moved, kFirstId, first_);
        moveFirst_ = false;
    }

    // One finger moves outward (positive) or inward; the fingers take turns. They never cross.
    void step(float outward) {
        float spread = second_.x - first_.x;
        if (outward < 0 && spread + outward < kStepPoints) return;
        if (moveFirst_) {
            first_.x -= outward;
            sink_(Phase::Moved, kFirstId, first_);
        } else {
            second_.x += outward;
            sink_(Phase::Moved, kSecondId, second_);
        }
        moveFirst_ = !moveFirst_;
    }

    void finish() {
        sink_(Phase::Ended, kFirstId, first_);
        sink_(Phase::Cancelled, kSecondId, second_);
        active_ = false;
    }

    Sink sink_;
    bool active_ = false;
    bool moveFirst_ = true;
    engine::Point first_;
    engine::Point second_;
    float dragY_ = 0;
};
