#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}

// Catalogue record of something the player can buy and place on the circus map. The fixed
// description is read once; prices, incomes, the unlock level and the placeable count depend on
// the player's level and are recomputed from the entity's "cost" and "levels" tables, which the
// record keeps for its whole life.
class BaseEntity : public engine::Ref {
public:
    // The caller checks the entry with isValidEntry first: every required key present.
    explicit BaseEntity(engine::Dictionary* entry);
    ~BaseEntity() override;

    // The keys every placeable entry must carry, with "cost" and "levels" as arrays.
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getLabel() const { return label; }
    virtual std::string getCode() const { return code; }
    virtual int getUnlockedAtLevel() const { return unlockedAtLevel; }
    virtual int getNextUnlockAtLevel() const { return nextUnlockAtLevel; }
    virtual bool getIsIntialObject() const { return isInitialObject; }
    virtual std::string getCityName() const { return cityName; }
    virtual std::string getCityID() const { return cityId; }
    virtual int getCityCode() const { return cityCode; }
    virtual float getWidth() const { return width; }
    virtual float getHeight() const { return height; }
    virtual float getUnlockCost() const { return unlockCost; }
    virtual std::string getDescription() const { return description; }
    virtual std::string getLinkId() const { return linkId; }
    virtual bool getIsActive() const { return isActive; }
    virtual int getCollectionTime() const { return collectionTime; }
    virtual int getCategoryType() const { return categoryType; }
    virtual int getCost() const { return cost; }
    virtual int getCostType() const { return costType; }
    virtual int getCheatCost() const { return cheatCost; }
    virtual int getCheatCostType() const { return cheatCostType; }
    virtual int getResale() const { return resale; }
    virtual int getResaleCostType() const { return resaleCostType; }
    virtual int getIncome() const { return income; }
    virtual int getIncomeCostType() const { return incomeCostType; }
    virtual int getRecurringCost() const { return recurringCost; }
    virtual int getRecurringCostType() const { return recurringCostType; }
    virtual int getRecurringIncome() const { return recurringIncome; }
    virtual int getRecurringIncomeType() const { return recurringIncomeType; }
    virtual int getMaxPlaceableObjectCount() const { return maxPlaceableObjectCount; }
    virtual std::string getCategoryCode() const { return categoryCode; }
    virtual int getIncomePoints() const { return incomePoints; }
    virtual int getRecurringIncomePoints() const { return recurringIncomePoints; }
    virtual int getNumberOfObjectsInGrid() const { return numberOfObjectsInGrid; }
    virtual bool getIsNewObject() const { return isNewObject; }
    virtual bool getIsFeaturedObject() const { return isFeaturedObject; }
    virtual bool getIsVisibleInOtherCities() const { return isVisibleInOtherCities; }
    virtual bool getIsPathObject() const { return isPathObject; }

    // Recomputes the level-dependent fields for the wallet's current level.
    void updateCosts();
    // The same for a given level (the wallet's level in the game, any level in tests).
    void updateCostsForLevel(int level);

    // Price: points, else bananas, else tickets; all three 0 leave amount and type as they were.
    static void setPrices(int* amount, int* type, int points, int bananas, int tickets);
    // Income: tickets, else bananas; both 0 leave amount and type as they were.
    static void setIncomes(int* amount, int* type, int bananas, int tickets);

    // +1 when an object of this record is placed, -1 when one leaves the map (not clamped).
    void updateNumberOfObjectsCount(bool placed);

    // "Rome" 1 .. "NYC" 5, "All" 6, anything else -1 (exact match).
    static int cityCodeForName(const std::string& name);

protected:
    std::string label;
    std::string code;
    std::string cityName;
    std::string cityId;
    std::string description;
    std::string linkId;
    std::string categoryCode;
    int cityCode = -1;
    float width = 0;
    float height = 0;
    float unlockCost = 0;
    bool isActive = false;
    bool isNewObject = false;
    bool isFeaturedObject = false;
    bool isVisibleInOtherCities = false;
    bool isPathObject = false;
    bool isInitialObject = false;
    int categoryType = -1;
    int collectionTime = 0;
    int numberOfObjectsInGrid = 0;

    int cost = 0, costType = -1;
    int cheatCost = 0, cheatCostType = -1;
    int resale = 0, resaleCostType = -1;
    int recurringCost = 0, recurringCostType = -1;
    int income = 0, incomeCostType = -1;
    int incomePoints = 0;
    int recurringIncome = 0, recurringIncomeType = -1;
    int recurringIncomePoints = 0;
    int maxPlaceableObjectCount = 0;
    int unlockedAtLevel = -1;
    int nextUnlockAtLevel = -1;

private:
    engine::Array* costTable = nullptr;    // retained
    engine::Array* levelsTable = nullptr;  // retained
};
