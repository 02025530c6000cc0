#pragma once

#include <string>

#include "map/GameObject.h"

namespace engine {
class Array;
}
class BusinessProduct;

// What business and food stalls are: built like every building, then a product is paid for,
// cooks, is collected for its points and sells its batch a unit at a time on the tick (into the
// stall's pending income while the game was away). The two stall classes differ only in the
// values passed here.
class StallGameObject : public GameObject {
  public:
    int getStartTime() const { return startTime; }
    void setStartTime(long time) { startTime = static_cast<int>(time); }
    int getEventDuration() const { return eventDuration; }
    void setEventDuration(long milliseconds) { eventDuration = static_cast<int>(milliseconds); }
    engine::Array* getProducts() const { return products; }
    int getSaleCursor() const { return saleCursor; }
    int getSaleTickCounter() const { return saleTickCounter; }

    // The stall's product lines from the catalogue, all idle.
    void loadProducts();

    void update() override;
    void touchUpdate() override;
    void render() override;

    // ---- the HUD's panels and the stall-products dialog, on the map model's current object
    void selectObjFromMenu(BusinessProduct* product);
    void sellButtonTapped(BusinessProduct* product);
    void hurryButtonTapped(BusinessProduct* product);
    void constructionHurryButtonTapped();
    void validateQuickSellForProduct(BusinessProduct* product);

    // The first cooking product, or null.
    BusinessProduct* getPreparingProduct() const;
    // Some idle product that is not bought with bananas is unlocked for the player's level.
    bool getBubbleStatus() const;

    // ---- selling (StallGameObjectSelling.cpp)
    void processProducts();
    void sellProducts();
    void sellBananaProducts(bool offline);
    void offlineSellings();
    // The catch-up for time away: `seconds` whole seconds of banana sales, then `intervals`
    // selling intervals of ticket sales, into the pending income and the offline totals. Stops as
    // soon as nothing of the stall sells any more; nothing for zero or negative time.
    void sellForTimeAway(int seconds, int intervals);

  protected:
    // `speedUpKind` names the stall in the speed-up event; a stall with `tutorialUnpaidId` as its
    // code earns no construction income when the tick finishes it during a tutorial.
    StallGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId,
                    const char* speedUpKind, const char* tutorialUnpaidId);
    ~StallGameObject() override;
    void retainEntity(BaseEntity* entity);

  private:
    void collect(bool withSound);
    void handleProductsTouchEvents();
    void finishConstruction(bool pay);
    void setIdle(BusinessProduct* product);
    void sellUnit(BusinessProduct* product, bool offline);
    bool hasSelling(bool bananas) const;
    BusinessProduct* productAt(std::size_t index) const;
    std::string label() const;

    int startTime = 0;
    int eventDuration = 0;
    engine::Array* products = nullptr;  // BusinessProduct, owned
    int saleCursor = 0;
    int saleTickCounter = 0;
    const char* kind;
    const char* tutorialUnpaid;
};
