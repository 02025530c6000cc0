#include "engine/nodes/Node.h"
#include "screens/UILayer.h"

// The bar's name and buttons come with the HUD's edit mode; until then an empty bar stands in its
// place, so the map view keeps and removes it as it will the real one.
engine::Node* UILayer::viewForObjectCreation(bool, bool, const char*) {
    engine::Node* bar = engine::Node::create();
    if (!bar) return nullptr;
    addChild(bar, 2502, kPlacementBarTag);
    return bar;
}
