/*
 * Declares the food variant of the stall, which adds a typed catalogue record and its own category
 * code, 6, to the base.
 */
#pragma once

#include "map/StallGameObject.h"

class FoodEntity;

// A food stall, bought as a `FoodEntity`.
class FoodGameObject : public StallGameObject {
  public:
    FoodGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    ~FoodGameObject() override;
    void setStoreObject(FoodEntity* entity);
    FoodEntity* getStoreObject() const;
    int getCatogeryCode() override { return 6; }
};
