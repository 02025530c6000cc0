#pragma once

#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "shell/GameController.h"

// In-game tests that lay out the circus themselves take whatever the load placed and its day-1
// reward off the map first (they start as a returning player: see ReturningPlayer.h).
inline void clearStarterLayout() {
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapLayer* model = MapLayer::getInstance();
    while (model->objectList && !model->objectList->empty()) {
        auto* object = dynamic_cast<GameObject*>(model->objectList->objectAtIndex(0));
        if (object) {
            view->setTempObject(object, BaseGameLayer::PlacementEdit, -1, -1);
            BaseGameLayer::resetTempObject();
            if (object->getMudPatch()) object->getMudPatch()->removeFromParentAndCleanup(true);
            object->removeFromParentAndCleanup(true);
        }
        model->objectList->removeObjectAtIndex(0);
    }
    if (GameController::hasInstance()) GameController::getInstance()->dailyRewardPending = false;
}
