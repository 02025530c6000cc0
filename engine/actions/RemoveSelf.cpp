/*
 * Detaches the target from its parent on update, whatever the progress; a target that isn't a Node
 * is ignored.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::update(float) {
    if (auto* n = dynamic_cast<Node*>(target_)) {
        n->removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
