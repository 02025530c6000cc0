/*
 * Leaves parsing to BaseEntity, then sets the decoration category.
 */
#include "catalogue/DecorEntity.h"

DecorEntity::DecorEntity(engine::Dictionary* entry) : BaseEntity(entry) {
    categoryCode = "oc5";
    categoryType = 2;
}
