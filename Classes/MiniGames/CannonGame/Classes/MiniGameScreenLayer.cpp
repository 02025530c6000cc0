/*
 * Creates the layer that holds back touches from what lies under it. Touches are claimed one at a
 * time, and only while the layer and all its parents are visible.
 */
#include "MiniGames/CannonGame/Classes/MiniGameScreenLayer.h"

#include "engine/menus/Menu.h"

MiniGameScreenLayer* MiniGameScreenLayer::create(const engine::Color4B& color, float width, float height) {
    auto* layer = new MiniGameScreenLayer();
    if (!layer->initWithColor(color, width, height)) {
        // Gives up the reference from new, which frees the half-made layer.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchPriority(engine::Menu::kHandlerPriority);
    layer->setSwallowsTouches(true);
    return layer;
}

bool MiniGameScreenLayer::ccTouchBegan(engine::Touch*, engine::Event*) {
    // A hidden screen is not there for the player.
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}
