/*
 * Makes the target visible on update, whatever the progress; a target that isn't a Node is
 * ignored.
 */
#include "engine/actions/Show.h"

#include "engine/nodes/Node.h"

namespace engine {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float) {
    if (auto* n = dynamic_cast<Node*>(target_)) {
        n->setVisible(true);
    }
}

}  // namespace engine
