#include "map/AvatarController.h"

#include "catalogue/CharactersEntity.h"
#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {
AvatarController* instance = nullptr;
}

AvatarController* AvatarController::getInstance() {
    if (!instance) instance = new AvatarController();
    return instance;
}

void AvatarController::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// The descriptors are the active characters unlocked at the player's level; their pictures
// and walks come with the walking characters.
void AvatarController::update() {
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    int count = 0;
    if (GameController::hasInstance()) {
        for (engine::Ref* object : *GameController::getInstance()->getCharactersEntityArray()) {
            const auto* character = dynamic_cast<const CharactersEntity*>(object);
            if (character && character->getIsActive() && character->getUnlockedAtLevel() <= level) ++count;
        }
    }
    descriptorCount = count;
    BaseGameLayer::getLayer()->avatarDescriptorCount = count;
}

int AvatarController::generateNextAvatarSpriteListIndex() {
    if (descriptorCount <= 0) return 0;
    const int index = nextIndex % descriptorCount;
    nextIndex = (index + 1) % descriptorCount;
    return index;
}
