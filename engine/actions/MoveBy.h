#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Point.h"

namespace engine {

class Node;

// Moves the node by a vector over the duration.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;


protected:
    MoveBy(float duration, const Point& delta) : ActionInterval(duration), delta_(delta) {}
    Point delta_;
    Point start_;
};

}  // namespace engine
