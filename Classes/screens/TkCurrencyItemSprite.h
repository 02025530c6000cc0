/*
 * Declares one card class for two kinds of offer, told apart by which entity pointer is set. The
 * shared getters answer for both kinds, while the entity getters answer null for the kind the card
 * is not. A caller therefore tests the pointer before using it.
 */
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

class BananasEntity;
class CurrencyConversionEntity;
class TkCurrencyItemImageSprite;

// The card of a banana pack ("oc29") or of a tickets-for-bananas conversion ("oc30") on the
// bananas tab.
class TkCurrencyItemSprite : public engine::Sprite {
  public:
    // Both create() calls return an autoreleased card, so the caller must add or retain it.
    static TkCurrencyItemSprite* create(BananasEntity* pack);
    static TkCurrencyItemSprite* create(CurrencyConversionEntity* conversion);
    ~TkCurrencyItemSprite() override;

    void initShopItemSprite(BananasEntity* pack);
    void initShopItemSprite(CurrencyConversionEntity* conversion);

    // False only on a conversion card that cost more bananas than the player had when it was
    // built.
    virtual bool getIsUserInteractionEnabled() const { return userInteractionEnabled; }
    virtual float getItemCost() const { return itemCost; }
    virtual int getEarningValue() const { return earningValue; }
    virtual std::string getCategoryCode() const { return categoryCode; }
    virtual BananasEntity* getBananasEntityObject() const { return pack; }
    virtual std::string getInAppID() const { return inAppId; }
    virtual CurrencyConversionEntity* getCurrencyConversionEntityObject() const { return conversion; }

    engine::Sprite* getCostButton() const { return costButton; }
    TkCurrencyItemImageSprite* getPicture() const { return picture; }

  private:
    void buildFrame(const std::string& title);

    bool userInteractionEnabled = true;
    // Dollars on a pack's card, bananas on a conversion's.
    float itemCost = 0;
    // Bananas gained from a pack, ticket stubs from a conversion.
    int earningValue = 0;
    std::string categoryCode;
    BananasEntity* pack = nullptr;  // retained
    // Set for packs only; a conversion's card leaves it empty.
    std::string inAppId;
    CurrencyConversionEntity* conversion = nullptr;  // retained
    engine::Sprite* costButton = nullptr;            // a child
    TkCurrencyItemImageSprite* picture = nullptr;    // a child
};
