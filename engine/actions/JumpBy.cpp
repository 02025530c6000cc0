/*
 * Adds a parabola per hop to a straight move, always measured from the position read at start.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    auto* a = new JumpBy(duration, delta, height, jumps);
    a->autorelease();
    return a;
}

void JumpBy::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* n = dynamic_cast<Node*>(target)) start_ = n->getPosition();
}

void JumpBy::update(float t) {
    auto* n = dynamic_cast<Node*>(target_);
    if (!n) return;
    // With 2 jumps, t 0.25 gives frac 0.5, and 4 * 0.5 * 0.5 = 1 lifts the node by the full
    // height. At t 1 frac is 0, so the node lands on delta.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Each hop is a parabola that peaks at `height` halfway through it.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    float x = delta_.x * t;
    n->setPosition(start_ + Point(x, y));
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

}  // namespace engine
