/*
 * Moves a node's opacity in a straight line from its value at start; other targets are left alone.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo(duration, opacity);
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* n = dynamic_cast<Node*>(target)) from_ = n->getOpacity();
}

void FadeTo::update(float t) {
    if (auto* n = dynamic_cast<Node*>(target_)) {
        float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
        // Adding 0.5 rounds to the nearest step: from 0 to 255, t 0.5 gives 127.5 and stores 128.
        n->setOpacity(static_cast<uint8_t>(v + 0.5f));
    }
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

}  // namespace engine
