#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Array;
class Label;
class ProgressTimer;
}  // namespace engine

class PagedScrollLayer;
class ShipItemEntity;
class TkBaseScrollLayer;

// The ship-building screen: a sketch of the ship with the parts bought so far, the bolt and banana
// balances, the share built, and a paged list of the parts still to buy. Only the next part in
// order can be bought; the card's tap asks for confirmation through the dialog queue.
class TkShip : public engine::Sprite {
public:
    static TkShip* getInstance();
    // Drops the screen, so the next getInstance builds a fresh one (a new run in the same process).
    static void destroyInstance();
    ~TkShip() override;

    // Every part not yet drawn on the sketch, active or not, in ascending object order.
    virtual engine::Array* getShipItemsEntitiesArray() const { return shipItemsEntitiesArray; }
    virtual int getLastPurchasedItemOrderIndex() const { return lastPurchasedItemOrderIndex; }
    virtual void setLastPurchasedItemOrderIndex(int index) { lastPurchasedItemOrderIndex = index; }

    // Active parts in the catalogue: the ship is complete when as many are built.
    int getTotalParts() const { return totalParts; }
    void setTotalParts(int count) { totalParts = count; }
    int getBoughtParts() const { return boughtParts; }
    // The count of parts drawn, set without drawing them (a ship state to start from).
    void setBoughtParts(int count) { boughtParts = count; }
    bool isShipConstructionCompleted() const { return boughtParts >= totalParts; }

    // Draws the parts bought since the last rebuild and lists the rest.
    void updateShipItems();
    void placeObjectInShip(ShipItemEntity* part);
    void updateScores();
    // The one-second tick while the screen shows: waiting pictures are looked for again.
    void update(float dt) override;
    void shipItemSelectionCallBack(engine::Ref* sender);
    void cancelButtonAction(engine::Ref* sender);
    static void scaleAccordingToDevice(engine::Sprite* sprite);

    // The paged list's tracked touch, forgotten when the screen closes.
    bool hasTrackedTouch() const;
    void clearTrackedTouch();

    PagedScrollLayer* getPager() const { return pager; }
    TkBaseScrollLayer* getViewport() const { return viewport; }
    engine::Sprite* getSketch() const { return sketch; }
    engine::Array* getPageLayers() const { return pageLayers; }
    engine::Array* getLoadingList() const { return loadingList; }
    engine::Label* getBoltsLabel() const { return boltsLabel; }
    engine::Label* getBananasLabel() const { return bananasLabel; }
    engine::Label* getPercentLabel() const { return percentLabel; }
    engine::ProgressTimer* getProgressBar() const { return progressBar; }
    const engine::Size& getViewportSize() const { return viewportSize; }

private:
    TkShip();
    void build();
    // A part on the sketch whose picture has not arrived: a spinner holds its place.
    void requestSketchPictures();
    void swapArrivedSketchPictures();
    engine::Sprite* addSketchPicture(const std::string& file, const engine::Point& corner, int zOrder);

    engine::Size viewportSize;
    engine::Array* pageLayers = nullptr;   // owned
    engine::Array* loadingList = nullptr;  // owned
    engine::ProgressTimer* progressBar = nullptr;
    int boughtParts = 0;
    int totalParts = 0;
    engine::Sprite* sketch = nullptr;
    engine::Label* boltsLabel = nullptr;
    engine::Label* bananasLabel = nullptr;
    engine::Label* percentLabel = nullptr;
    PagedScrollLayer* pager = nullptr;
    engine::Array* shipItemsEntitiesArray = nullptr;  // owned
    int lastPurchasedItemOrderIndex = 0;

    TkBaseScrollLayer* viewport = nullptr;
    // Parts on the sketch still waiting for their picture, with their spinners (same order).
    engine::Array* sketchWaiting = nullptr;          // owned: ShipItemEntity
    engine::Array* sketchSpinners = nullptr;         // owned: the spinner holders on the sketch
};
