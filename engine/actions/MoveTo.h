#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

class Node;

// Moves the node to a point over the duration.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Ref* target) override;
    MoveTo* clone() const override;


private:
    MoveTo(float duration, const Point& end) : MoveBy(duration, Point()), end_(end) {}
    Point end_;
};

}  // namespace engine
