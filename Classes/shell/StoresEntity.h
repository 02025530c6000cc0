/*
 * Keeps a stall's door point and construction time, filled once by the constructor and then only
 * read. isValidEntry is static, so an entry can be checked before a record is built from it.
 */
#pragma once

#include "shell/BaseEntity.h"

// Catalogue record of a business stall (group "oc2").
class StoresEntity : public BaseEntity {
public:
    explicit StoresEntity(engine::Dictionary* entry);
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
