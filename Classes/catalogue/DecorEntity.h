#pragma once

#include "catalogue/BaseEntity.h"

// Catalogue record of a decoration (group "oc5").
class DecorEntity : public BaseEntity {
public:
    explicit DecorEntity(engine::Dictionary* entry);
};
