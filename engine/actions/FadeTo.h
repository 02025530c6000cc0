#pragma once

#include "engine/actions/ActionInterval.h"
#include <cstdint>

namespace engine {

class Node;

// Changes the node's opacity to a value over the duration.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    FadeTo* clone() const override;


protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    uint8_t to_;
    uint8_t from_ = 255;
};

}  // namespace engine
