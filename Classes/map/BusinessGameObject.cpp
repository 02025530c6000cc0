/*
 * Binds the shared stall behaviour to business stalls: the constructor passes the base its kind
 * string and the id "o4", and the accessors narrow the base's record to StoresEntity.
 */
#include "map/BusinessGameObject.h"

#include "catalogue/StoresEntity.h"

BusinessGameObject::BusinessGameObject(int rows, int cols, const std::string& objectId,
                                       const std::string& linkId)
    : StallGameObject(rows, cols, objectId, linkId, "StoresGameObject", "o4") {}

BusinessGameObject::~BusinessGameObject() = default;

void BusinessGameObject::setStoreObject(StoresEntity* entity) { retainEntity(entity); }

StoresEntity* BusinessGameObject::getStoreObject() const { return static_cast<StoresEntity*>(storeObject); }
