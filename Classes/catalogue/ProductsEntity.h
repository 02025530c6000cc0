#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// Catalogue record of one product line of a business or food stall (group "oc28"). The entry is
// kept because every level change reads its "cost" table again.
class ProductsEntity : public engine::Ref {
public:
    explicit ProductsEntity(engine::Dictionary* entry);
    ~ProductsEntity() override;

    // Every fixed key present, "cost" and "levels" arrays.
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCode() const { return code; }
    virtual std::string getLabel() const { return label; }
    virtual bool getStatus() const { return status; }
    virtual int getRequiredLevel() const { return requiredLevel; }
    // The code of the stall that offers the product.
    virtual std::string getParentID() const { return parentId; }
    // Position among the stall's products, from 1.
    virtual int getRenderingOrder() const { return renderingOrder; }
    virtual std::string getCatCode() const { return "oc28"; }
    virtual int getCost() const { return cost; }
    virtual int getCostType() const { return costType; }
    virtual int getIncome() const { return income; }
    virtual int getIncomeType() const { return incomeType; }
    virtual int getHurryUpCost() const { return hurryUpCost; }
    virtual int getHurryUpCostType() const { return hurryUpCostType; }
    // Cooking time in minutes.
    virtual int getDuration() const { return duration; }
    virtual int getXP() const { return xp; }
    virtual int getQuickSell() const { return quickSell; }
    virtual int getQuickSellType() const { return quickSellType; }
    // Units in one batch.
    virtual int getMakes() const { return makes; }

    void updateCosts();
    void updateCostsForLevel(int level);
    // Tickets, else bananas; both 0 leave amount and type as they were.
    static void setIncomes(int* amount, int* type, int bananas, int tickets);

private:
    engine::Dictionary* entity = nullptr;  // retained
    std::string code;
    std::string label;
    std::string parentId;
    bool status = false;
    int requiredLevel = 1;
    int renderingOrder = 0;
    int cost = 0, costType = 0;
    int income = 0, incomeType = 0;
    int hurryUpCost = 0, hurryUpCostType = 0;
    int quickSell = 0, quickSellType = 0;
    int duration = 0;
    int xp = 0;
    int makes = 0;
};
