/*
 * Gives shop tests a catalogue record whose answers come from plain public fields, with a few
 * constants, and not from the fresh dictionary handed to the base class. A test calls make() with
 * a code, then sets the fields it cares about before the shop reads the record. Left alone, the
 * fields describe an active item of city 1 that costs 10 and unlocks at level 1.
 */
#pragma once

#include <string>

#include "catalogue/DecorEntity.h"
#include "engine/base/Dictionary.h"

// A catalogue record with every field the shop reads set by the test.
class ShopEntity : public DecorEntity {
  public:
    static ShopEntity* make(const std::string& code) {
        auto* e = new ShopEntity(engine::Dictionary::create());
        e->code_ = code;
        // The autorelease pool holds the new record, so a test that needs it after a drain must
        // retain it.
        e->autorelease();
        return e;
    }
    std::string getCode() const override { return code_; }
    std::string getLabel() const override { return label_; }
    std::string getCityName() const override { return cityName_; }
    int getCityCode() const override { return city; }
    bool getIsActive() const override { return active; }
    bool getIsVisibleInOtherCities() const override { return visibleElsewhere; }
    int getCost() const override { return cost; }
    int getCostType() const override { return costType; }
    int getUnlockedAtLevel() const override { return unlockedAt; }
    int getNextUnlockAtLevel() const override { return nextUnlock; }
    int getMaxPlaceableObjectCount() const override { return max; }
    int getNumberOfObjectsInGrid() const override { return placed; }
    bool getIsNewObject() const override { return isNew; }
    bool getIsFeaturedObject() const override { return featured; }
    int getCategoryType() const override { return categoryType; }
    std::string getLinkId() const override { return ""; }
    int getCollectionTime() const override { return collectionTime; }
    int getRecurringIncomeType() const override { return incomeType; }
    // Width and height are constants, not fields: a test can't set another size.
    float getWidth() const override { return 1; }
    float getHeight() const override { return 1; }

    std::string code_, label_ = "Lamp", cityName_ = "Rome";
    int city = 1;
    bool active = true, visibleElsewhere = false;
    int cost = 10, costType = 0;
    int unlockedAt = 1, nextUnlock = -1, max = 0, placed = 0;
    bool isNew = false, featured = false;
    int categoryType = 2;  // decoration: tab 4
    int collectionTime = 60, incomeType = -1;

  private:
    explicit ShopEntity(engine::Dictionary* entry) : DecorEntity(entry) {}
};
