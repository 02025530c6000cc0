/*
 * Fills a layer's rectangle with one colour. The create forms end in the initWithColor that takes
 * a size, which splits the colour into the node's own colour and opacity, so later changes to
 * either show in the next draw.
 */
#include "engine/nodes/LayerColor.h"

#include <utility>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
template <class F>
LayerColor* build(F&& init) {
    return autoreleasedIfInit(new LayerColor(), std::forward<F>(init));
}
}  // namespace

LayerColor* LayerColor::create() {
    return build([](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& c) {
    return build([&](LayerColor* l) { return l->initWithColor(c); });
}

LayerColor* LayerColor::create(const Color4B& c, float w, float h) {
    return build([&](LayerColor* l) { return l->initWithColor(c, w, h); });
}

// Alpha 0 keeps the fill invisible until the opacity is raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& c) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(c, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& c, float w, float h) {
    if (!Layer::init()) return false;
    color_ = Color3B(c.r, c.g, c.b);
    opacity_ = c.a;
    // Set after Layer::init, which would otherwise replace the requested size with the window's.
    setContentSize(Size(w, h));
    return true;
}

void LayerColor::draw(Renderer& renderer) {
    // The displayed values include cascading parents: opacity 128 under a parent shown at 128
    // draws at 64.
    renderer.drawSolidRect(Rect(0, 0, contentSize_.width, contentSize_.height),
                           Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
