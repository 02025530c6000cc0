/*
 * Extends BaseEntity with a door point and a construction time, which the constructor takes from
 * one catalogue entry and which are read through virtual getters.
 */
#pragma once

#include "shell/BaseEntity.h"

// Catalogue record of a food stall (group "oc3").
class FoodEntity : public BaseEntity {
public:
    explicit FoodEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual float getDoorPointX() const { return doorPointX; }
    virtual float getDoorPointY() const { return doorPointY; }
    // Minutes.
    virtual int getConstructionDuration() const { return constructionDuration; }

private:
    float doorPointX = 0;
    float doorPointY = 0;
    int constructionDuration = 0;
};
