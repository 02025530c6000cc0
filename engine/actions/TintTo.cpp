/*
 * Blends a Node's colour linearly from the one read at the start to a fixed one.
 */
#include "engine/actions/TintTo.h"

#include "engine/nodes/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo(duration, Color3B(r, g, b));
    a->autorelease();
    return a;
}

void TintTo::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* n = dynamic_cast<Node*>(target)) from_ = n->getColor();
}

void TintTo::update(float t) {
    auto* n = dynamic_cast<Node*>(target_);
    if (!n) return;
    // Adding 0.5 rounds instead of cutting off: 0 to 255 at t = 0.5 gives 128. There is no clamp,
    // so t must stay within 0 to 1.
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
    };
    n->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

}  // namespace engine
