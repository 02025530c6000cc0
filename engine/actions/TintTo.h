#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class Node;

// Changes the node's colour to a colour over the duration.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    TintTo* clone() const override;


private:
    TintTo(float duration, const Color3B& to) : ActionInterval(duration), to_(to) {}
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
