/*
 * Types the attraction's record as a FunEntity and limits tutorial taps.
 */
#include "map/FunGameObject.h"

#include "catalogue/FunEntity.h"
#include "progress/TutorialController.h"

FunGameObject::FunGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId)
    : AttractionGameObject(rows, cols, objectId, linkId) {}

void FunGameObject::setStoreObject(FunEntity* entity) { retainEntity(entity); }

FunEntity* FunGameObject::getStoreObject() const { return static_cast<FunEntity*>(storeObject); }

bool FunGameObject::tutorialAllowsTap(TutorialController* tutorial) const {
    // Compares pointers, so another object with the same id is refused; the tutorial must not be
    // null.
    return tutorial->highlightedObject == this;
}
