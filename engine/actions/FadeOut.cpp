/*
 * A fade with both ends fixed, whose reverse is a fade-in.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut(duration);
    a->autorelease();
    return a;
}

void FadeOut::startWithTarget(Ref* target) {
    // A fade-out always runs from fully opaque.
    FadeTo::startWithTarget(target);
    // Set after the base start, which stores the node's current opacity here.
    from_ = 255;
}

FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
