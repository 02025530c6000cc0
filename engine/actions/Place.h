#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Point.h"

namespace engine {

class Node;

// Puts the node at a point at once.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;
    Place* clone() const override { return create(position_); }


private:
    explicit Place(const Point& p) : position_(p) {}
    Point position_;
};

}  // namespace engine
