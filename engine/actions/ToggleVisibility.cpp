/*
 * Inverts the Node's current visibility on update, so a second update in the same run would undo
 * the first.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/nodes/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* a = new ToggleVisibility();
    a->autorelease();
    return a;
}

void ToggleVisibility::update(float) {
    if (auto* n = dynamic_cast<Node*>(target_)) {
        n->setVisible(!n->isVisible());
    }
}

}  // namespace engine
