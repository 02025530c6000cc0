#pragma once

#include "catalogue/StallEntity.h"

// Catalogue record of a business stall (group "oc2").
class StoresEntity : public StallEntity {
public:
    explicit StoresEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);
};
