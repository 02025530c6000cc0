/*
 * Takes unlocked characters from the two catalogue lists into a row of descriptor slots and hands
 * out their indices in rotation. filledCount separates the loaded slots from the free ones: update
 * fills the slot at that position and then advances it, while getDescriptor and the rotation stay
 * below it.
 */
#include "map/AvatarController.h"

#include "catalogue/CharactersEntity.h"
#include "catalogue/SpecialCharactersEntity.h"
#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "shell/GameScoreDetails.h"

namespace {
AvatarController* instance = nullptr;

// The circus' first performer walks from the start, whatever the catalogue says.
constexpr const char* kFirstPerformer = "o254";

// A missing list counts as empty.
int countOf(const engine::Array* list) { return list ? static_cast<int>(list->count()) : 0; }
}  // namespace

AvatarController* AvatarController::getInstance() {
    if (!instance) instance = new AvatarController();
    return instance;
}

void AvatarController::destroyInstance() {
    delete instance;
    instance = nullptr;
}

int AvatarController::getSplAvatarUnlockLevel(SpecialCharactersEntity* character) {
    if (!character) return 0;
    if (character->getCode() == kFirstPerformer) return 1;
    return character->getUnlockedAtLevel();
}

void AvatarController::update() {
    MapHost& host = MapHost::get();
    engine::Array* characters = host.getCharactersEntityArray();
    engine::Array* specials = host.getSpecialCharactersEntityArray();
    // Sized once the lists hold something; until then each update tries again. No slot is filled
    // before that, so pointers handed out by getDescriptor stay valid until the registry is
    // dropped.
    if (capacity == 0) {
        capacity = countOf(characters) + countOf(specials);
        descriptors.assign(static_cast<std::size_t>(capacity), AvatarSprite());
    }
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    BaseGameLayer* view = BaseGameLayer::getLayer();

    // A character taken in leaves the catalogue list, so no later update takes it again; one
    // whose sheets could not be loaded stays there for the next update to try.
    std::size_t j = 0;
    while (characters && j < characters->count() && filledCount < capacity) {
        auto* character = dynamic_cast<CharactersEntity*>(characters->objectAtIndex(j));
        // Loading comes last because it may ask the server for files, which a locked or inactive
        // character must not cause. After a failed load the slot is not counted, and the next
        // character overwrites it.
        if (!character || character->getUnlockedAtLevel() > level || !character->getIsActive() ||
            !descriptors[static_cast<std::size_t>(filledCount)].initialize(AvatarSprite::kOrdinary,
                                                                           character->getCode(), "", "")) {
            ++j;
            continue;
        }
        view->avatarDescriptorCount += 1;
        filledCount += 1;
        // Removal shifts the next entry into position j, so j advances only for characters that
        // are skipped.
        characters->removeObjectAtIndex(j);
    }
    j = 0;
    while (specials && j < specials->count() && filledCount < capacity) {
        auto* special = dynamic_cast<SpecialCharactersEntity*>(specials->objectAtIndex(j));
        if (!special || getSplAvatarUnlockLevel(special) > level || !special->getIsActive() ||
            !descriptors[static_cast<std::size_t>(filledCount)].initialize(
                AvatarSprite::kSpecial, special->getCode(), special->getActsObjectCode(),
                special->getCode())) {
            ++j;
            continue;
        }
        view->avatarDescriptorCount += 1;
        filledCount += 1;
        specials->removeObjectAtIndex(j);
    }
}

int AvatarController::generateNextAvatarSpriteListIndex() {
    int next = lastIndex + 1;
    // With three filled slots the calls give 0, 1, 2, 0. With none filled the result is 0, for
    // which getDescriptor returns null.
    if (next >= filledCount) next = 0;
    lastIndex = next;
    return next;
}

const AvatarSprite* AvatarController::getDescriptor(int index) const {
    if (index < 0 || index >= filledCount) return nullptr;
    return &descriptors[static_cast<std::size_t>(index)];
}
