/*
 * Sets up the shared stall base for food: it passes a food kind string, gives null where business
 * stalls pass a booth id, and types the record.
 */
#include "map/FoodGameObject.h"

#include "catalogue/FoodEntity.h"

FoodGameObject::FoodGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId)
    : StallGameObject(rows, cols, objectId, linkId, "FoodGameObject", nullptr) {}

FoodGameObject::~FoodGameObject() = default;

void FoodGameObject::setStoreObject(FoodEntity* entity) { retainEntity(entity); }

FoodEntity* FoodGameObject::getStoreObject() const { return static_cast<FoodEntity*>(storeObject); }
