#pragma once

#include "catalogue/BaseEntity.h"

// Catalogue record of a circus act (group "oc6").
class ActsEntity : public BaseEntity {
public:
    explicit ActsEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual float getDorePointX() const { return doorPointX; }
    virtual float getDorePointY() const { return doorPointY; }
    virtual float getCollectionSpeedUpCost() const { return collectionSpeedUpCost; }
    virtual int getCollectionSpeedUpType() const { return collectionSpeedUpType; }
    // The code of the act's special character ("oc36-o254" keeps "o254").
    virtual std::string getSpacialCharacterObjectCode() const { return specialCharacterCode; }
    virtual bool getIsHavingReverseAnimation() const { return hasReverseAnimation; }

private:
    float doorPointX = 0;
    float doorPointY = 0;
    float collectionSpeedUpCost = 0;
    int collectionSpeedUpType = 0;
    std::string specialCharacterCode;
    bool hasReverseAnimation = false;
};
