#include "map/GarbageCollector.h"

#include "engine/base/Array.h"
#include "engine/nodes/Node.h"
#include "map/MapLayer.h"

void GarbageCollector::touchUpdate(engine::Node* item) {
    if (!item) return;
    item->retain();
    item->removeFromParentAndCleanup(true);
    MapLayer::getInstance()->litterList->removeObject(item);
    item->release();
}
