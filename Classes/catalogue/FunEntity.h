/*
 * Extends BaseEntity with a door point, a construction time and the cost and type of speeding up a
 * collection, set in the constructor and read through virtual getters.
 */
#pragma once

#include "catalogue/BaseEntity.h"

// Catalogue record of a fun attraction (group "oc4").
class FunEntity : public BaseEntity {
public:
    explicit FunEntity(engine::Dictionary* entry);
    // Hides the static check of BaseEntity; being static it is not dispatched, so callers must
    // name FunEntity to have these extra keys tested.
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual float getDoorPointX() const { return doorPointX; }
    virtual float getDoorPointY() const { return doorPointY; }
    // Minutes.
    virtual int getConstructionDuration() const { return constructionDuration; }
    virtual float getCollectionSpeedUpCost() const { return collectionSpeedUpCost; }
    virtual int getCollectionSpeedUpType() const { return collectionSpeedUpType; }

private:
    float doorPointX = 0;
    float doorPointY = 0;
    int constructionDuration = 0;
    float collectionSpeedUpCost = 0;
    int collectionSpeedUpType = 0;
};
