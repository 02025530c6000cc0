#include "screens/TkBaseScrollLayer.h"

#include "engine/render/Renderer.h"

TkBaseScrollLayer* TkBaseScrollLayer::create() {
    auto* layer = new TkBaseScrollLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

TkBaseScrollLayer::~TkBaseScrollLayer() = default;

engine::Rect TkBaseScrollLayer::getClipRectInWorld() const {
    return nodeToWorldTransform().apply(engine::Rect(0, 0, contentSize_.width, contentSize_.height));
}

void TkBaseScrollLayer::visit(engine::Renderer& renderer) {
    if (!visible_) return;
    // The whole transform to the window, not only this layer's offset: the shop sits shifted and
    // scaled on most widths, and its cards must be cut where they are drawn.
    const engine::AffineTransform world = renderer.top().concat(nodeToParentTransform());
    renderer.beginScissor(world.apply(engine::Rect(0, 0, contentSize_.width, contentSize_.height)));
    engine::Layer::visit(renderer);
    renderer.endScissor();
}
