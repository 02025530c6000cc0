/*
 * Puts a target that is a Node at the stored point in one step, ignoring other targets.
 */
#include "engine/actions/Place.h"

#include "engine/nodes/Node.h"

namespace engine {

Place* Place::create(const Point& position) {
    auto* a = new Place(position);
    a->autorelease();
    return a;
}

void Place::update(float) {
    if (auto* n = dynamic_cast<Node*>(target_)) n->setPosition(position_);
}

}  // namespace engine
