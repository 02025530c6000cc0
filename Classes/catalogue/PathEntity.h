#pragma once

#include "catalogue/DecorEntity.h"

// Catalogue record of a path tile (group "oc41"): a decoration that visitors walk on.
class PathEntity : public DecorEntity {
public:
    explicit PathEntity(engine::Dictionary* entry);
};
