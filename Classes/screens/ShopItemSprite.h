#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/nodes/Sprite.h"

class BaseEntity;
class TkItemImageSprite;

// The shop card of a placeable catalogue object (tabs 1 to 5): picture, name, price, earnings
// per collection, description, and the lock and "new" marks.
class ShopItemSprite : public engine::Sprite {
  public:
    static constexpr int kArrowTag = 100;

    static ShopItemSprite* create(BaseEntity* entity);
    ~ShopItemSprite() override;

    void initShopItemSprite(BaseEntity* entity);
    void displayCost();
    void displayEarnings();
    void displayDescription();
    // The lock rule; also keeps the unlock level and greys the picture.
    bool isItemLocked();
    // True: the bouncing pointer arrow on the card.
    void setEnableUserIdentification(bool enable);
    void update();

    virtual bool getIsItemImageLoaded() const { return itemImageLoaded; }
    virtual bool getIsLocked() const { return locked; }
    virtual BaseEntity* getEntityObject() const { return entity; }

    TkItemImageSprite* getPicture() const { return picture; }
    engine::Sprite* getCostButton() const { return costButton; }
    int getUnlockLevel() const { return unlockLevel; }

    // The time text of a collection time in minutes ("1hr:30mins", "1 hour", "2 hrs", ...).
    static std::string collectionTimeText(int minutes);

  private:
    engine::Sprite* costButton = nullptr;  // a child
    engine::Size cardSize;
    TkItemImageSprite* picture = nullptr;  // a child
    int unlockLevel = -1;
    bool itemImageLoaded = false;
    bool locked = false;
    BaseEntity* entity = nullptr;  // retained
};
