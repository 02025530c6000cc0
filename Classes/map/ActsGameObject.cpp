/*
 * Supplies what sets an act apart in the shared attraction cycle: its entity type, tutorial gate
 * and animation direction.
 */
#include "map/ActsGameObject.h"

#include "catalogue/ActsEntity.h"
#include "progress/TutorialController.h"

ActsGameObject::ActsGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId)
    : AttractionGameObject(rows, cols, objectId, linkId) {}

void ActsGameObject::setStoreObject(ActsEntity* entity) { retainEntity(entity); }

// The cast is unchecked, so storeObject must hold an ActsEntity, as setStoreObject ensures.
ActsEntity* ActsGameObject::getStoreObject() const { return static_cast<ActsEntity*>(storeObject); }

bool ActsGameObject::tutorialAllowsTap(TutorialController* tutorial) const {
    return tutorial->tapTargetObject == this;
}

// With no entity set, the animation plays forward.
bool ActsGameObject::playsBackwards() const {
    const ActsEntity* entity = getStoreObject();
    return entity && entity->getIsHavingReverseAnimation();
}
