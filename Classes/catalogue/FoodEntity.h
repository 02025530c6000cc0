#pragma once

#include "catalogue/StallEntity.h"

// Catalogue record of a food stall (group "oc3").
class FoodEntity : public StallEntity {
public:
    explicit FoodEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);
};
