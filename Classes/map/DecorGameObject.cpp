/*
 * Ties the attraction base to decorations by storing a DecorEntity in the base's record and
 * casting it back on reading.
 */
#include "map/DecorGameObject.h"

#include "catalogue/DecorEntity.h"

DecorGameObject::DecorGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId)
    : AttractionGameObject(rows, cols, objectId, linkId) {}

void DecorGameObject::setStoreObject(DecorEntity* entity) { retainEntity(entity); }

DecorEntity* DecorGameObject::getStoreObject() const { return static_cast<DecorEntity*>(storeObject); }
