/*
 * Builds a decoration, then overwrites its category and marks it as a path.
 */
#include "catalogue/PathEntity.h"

PathEntity::PathEntity(engine::Dictionary* entry) : DecorEntity(entry) {
    categoryCode = "oc41";
    categoryType = 14;
    isPathObject = true;
}
