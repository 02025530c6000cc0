#pragma once

#include "engine/base/Rect.h"
#include "engine/nodes/Layer.h"

// A viewport: a layer that draws its children clipped to its own rectangle (position and
// content size). The shop's tab column and item grid, the ship's part list, the credits and the
// city switch move their content inside one.
class TkBaseScrollLayer : public engine::Layer {
  public:
    static TkBaseScrollLayer* create();
    ~TkBaseScrollLayer() override;

    void visit(engine::Renderer& renderer) override;
    using engine::Node::visit;

    // The clip rectangle in world points: the content rectangle taken through every parent's
    // position and scale (a turned parent clips to the box around it).
    engine::Rect getClipRectInWorld() const;
};
