#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// Draws its children clipped to its own content rectangle (taken to the window through its
// parents' position and scale; a turned node clips to the box around it). Clips nest.
class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create(const Size& size);
    void visit(Renderer& renderer) override;
    using Node::visit;
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

private:
    bool clipping_ = true;
};

}  // namespace engine
