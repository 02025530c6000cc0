/*
 * Holds one product line, keeping its own copies of the prices but working out unit earnings from
 * the retained catalogue record.
 */
#include "map/BusinessProduct.h"

#include "catalogue/ProductsEntity.h"

// No record is set here, so getUnitIncome gives 0 and getUnitIncomeType gives -1 until
// setStoreObject runs.
BusinessProduct::BusinessProduct(const std::string& productCode, const std::string& productName, int price,
                                 int batchIncome, int makes, int duration)
    : code(productCode),
      cost(price),
      name(productName),
      income(batchIncome),
      totalMakes(makes),
      cookingDuration(duration) {}

BusinessProduct::~BusinessProduct() { engine::safeRelease(storeObject); }

void BusinessProduct::setStoreObject(ProductsEntity* entity) { engine::assignRetained(storeObject, entity); }

int BusinessProduct::getUnitIncome() const {
    if (!storeObject || storeObject->getMakes() <= 0) return 0;
    // A batch income of 100 over 30 makes gives 3 a unit; the remaining 10 is dropped.
    return storeObject->getIncome() / storeObject->getMakes();
}

int BusinessProduct::getUnitIncomeType() const { return storeObject ? storeObject->getIncomeType() : -1; }

bool BusinessProduct::isBananaProduct() const { return storeObject && storeObject->getCostType() == 1; }
