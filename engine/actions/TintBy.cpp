/*
 * Shifts a Node's colour by signed amounts per channel, counted from the colour read at the start.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy(duration, dr, dg, db);
    a->autorelease();
    return a;
}

void TintBy::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* n = dynamic_cast<Node*>(target)) {
        fromR_ = n->getColor().r;
        fromG_ = n->getColor().g;
        fromB_ = n->getColor().b;
    }
}

void TintBy::update(float t) {
    auto* n = dynamic_cast<Node*>(target_);
    if (!n) return;
    // From 200 with delta 100, t = 0.5 gives 250 and t = 1 stops at 255; without the clamp the sum
    // could fall outside what uint8_t holds.
    auto at = [t](int16_t from, int16_t delta) {
        float v = static_cast<float>(from) + static_cast<float>(delta) * t;
        return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    n->setColor(Color3B(at(fromR_, dr_), at(fromG_, dg_), at(fromB_, db_)));
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
// The way back counts from the colour then shown: 200 + 100 is held at 255, and reversing from
// there gives 155.
TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}

}  // namespace engine
