#include "screens/PagedScrollLayer.h"

PagedScrollLayer* PagedScrollLayer::create() {
    auto* layer = new PagedScrollLayer();
    layer->init();
    layer->autorelease();
    return layer;
}
