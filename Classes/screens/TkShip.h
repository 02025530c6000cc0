#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {
class Array;
}

// The ship-building screen. For now only what the catalogue hands it: the parts still to build,
// in ship order, and the count of active parts.
class TkShip : public engine::Sprite {
public:
    static TkShip* getInstance();

    // Every part not yet placed on the ship, in ascending object order.
    virtual engine::Array* getShipItemsEntitiesArray() const { return shipItemsEntitiesArray; }
    virtual int getLastPurchasedItemOrderIndex() const { return lastPurchasedItemOrderIndex; }
    virtual void setLastPurchasedItemOrderIndex(int index) { lastPurchasedItemOrderIndex = index; }

    // Active parts in the catalogue: the ship is complete when as many are built.
    int getTotalParts() const { return totalParts; }
    void setTotalParts(int count) { totalParts = count; }
    int getBoughtParts() const { return boughtParts; }
    // Until the ship screen counts its parts, the buyer sets the count.
    void setBoughtParts(int count) { boughtParts = count; }
    bool isShipConstructionCompleted() const { return boughtParts >= totalParts; }

    // Rebuilds the screen from the parts bought so far.
    void updateShipItems();
    // The per-tick poll of part cards waiting for pictures.
    void update(float dt) override;
    // The paged list's tracked touch, forgotten when the screen closes.
    bool hasTrackedTouch() const { return trackedTouch; }
    void setTrackedTouch(bool value) { trackedTouch = value; }
    int getUpdates() const { return updates; }
    int getItemRebuilds() const { return itemRebuilds; }

private:
    TkShip();
    ~TkShip() override;

    int boughtParts = 0;
    int totalParts = 0;
    engine::Array* shipItemsEntitiesArray = nullptr;
    int lastPurchasedItemOrderIndex = 0;
    bool trackedTouch = false;
    int updates = 0;
    int itemRebuilds = 0;
};
