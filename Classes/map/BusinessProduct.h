#pragma once

#include <string>

#include "engine/base/Ref.h"

class ProductsEntity;

// One product line of a business or food stall: idle, cooking, ready, then selling its batch a
// unit at a time. The copied prices serve display and saving; selling, pricing and rewards read
// the catalogue record at the moment of use, so a level change reaches running lines.
class BusinessProduct : public engine::Ref {
  public:
    static constexpr int kCreated = 0;
    static constexpr int kIdle = 1;
    static constexpr int kCooking = 2;
    static constexpr int kReady = 3;
    static constexpr int kSelling = 4;

    BusinessProduct(const std::string& code, const std::string& name, int cost, int income, int makes,
                    int cookingDuration);
    ~BusinessProduct() override;

    std::string getCode() const { return code; }
    void setCode(const std::string& value) { code = value; }
    int getCost() const { return cost; }
    void setCost(int value) { cost = value; }
    std::string getName() const { return name; }
    void setName(const std::string& value) { name = value; }
    int getIncome() const { return income; }
    void setIncome(int value) { income = value; }
    int getTotalMakes() const { return totalMakes; }
    void setTotalMakes(int value) { totalMakes = value; }
    int getCurrentMakes() const { return currentMakes; }
    void setCurrentMakes(int value) { currentMakes = value; }
    // Milliseconds.
    int getCookingDuration() const { return cookingDuration; }
    void setCookingDuration(long value) { cookingDuration = static_cast<int>(value); }
    // Game-clock milliseconds.
    int getStartTime() const { return startTime; }
    void setStartTime(long value) { startTime = static_cast<int>(value); }
    int getProductState() const { return productState; }
    void setProductState(int value) { productState = value; }
    ProductsEntity* getStoreObject() const { return storeObject; }
    void setStoreObject(ProductsEntity* entity);

    // What one sold unit earns: the batch income over the batch size, truncated; 0 without a
    // record or with an empty batch.
    int getUnitIncome() const;
    int getUnitIncomeType() const;
    // Bought with bananas: sells every pass online and every second away.
    bool isBananaProduct() const;

  private:
    std::string code;
    int cost = 0;
    std::string name;
    int income = 0;
    int totalMakes = 0;
    int currentMakes = 0;
    int cookingDuration = 0;
    int startTime = 0;
    int productState = kCreated;
    ProductsEntity* storeObject = nullptr;  // retained
};
