#include "engine/nodes/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Size& size) {
    auto* n = new ClippingRectNode();
    n->setContentSize(size);
    n->autorelease();
    return n;
}

void ClippingRectNode::visit(Renderer& renderer) {
    if (!visible_ || !clipping_) {
        Node::visit(renderer);
        return;
    }
    // The renderer's stack holds the parent's world transform at this point.
    AffineTransform world = renderer.top().concat(nodeToParentTransform());
    renderer.beginScissor(world.apply(Rect(0, 0, contentSize_.width, contentSize_.height)));
    Node::visit(renderer);
    renderer.endScissor();
}

}  // namespace engine
