#pragma once

#include "catalogue/BaseEntity.h"

// What business and food stalls share in the catalogue: the door the visitors walk to and the
// construction time.
class StallEntity : public BaseEntity {
public:
    virtual float getDoorPointX() const { return doorPointX; }
    virtual float getDoorPointY() const { return doorPointY; }
    // Minutes.
    virtual int getConstructionDuration() const { return constructionDuration; }

protected:
    StallEntity(engine::Dictionary* entry, const char* code, int type);
    // `what` names the record in the log line of a missing key.
    static bool isValidStallEntry(const engine::Dictionary* entry, const char* what);

private:
    float doorPointX = 0;
    float doorPointY = 0;
    int constructionDuration = 0;
};
