#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn(duration);
    a->autorelease();
    return a;
}

void FadeIn::startWithTarget(Ref* target) {
    // A fade-in always runs from fully transparent, whatever the node showed before.
    FadeTo::startWithTarget(target);
    from_ = 0;
}

FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace engine
