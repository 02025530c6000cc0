#pragma once

#include <vector>

#include "map/AvatarSprite.h"

class SpecialCharactersEntity;

// The registry of the walking characters' descriptors: the catalogue's characters that the
// player's level has unlocked, taken in once each and handed out in turn to the characters that
// LevelsController::updateAvatars puts on the map.
class AvatarController {
  public:
    static AvatarController* getInstance();
    // Drops the registry (between tests in one process).
    static void destroyInstance();

    // Registers the characters that became available; the capacity is fixed by the first call.
    void update();
    // The next descriptor index, 0 first, wrapping at the number of descriptors filled.
    int generateNextAvatarSpriteListIndex();
    static int getSplAvatarUnlockLevel(SpecialCharactersEntity* character);

    // The filled descriptor at index, or null.
    const AvatarSprite* getDescriptor(int index) const;
    int getCapacity() const { return capacity; }
    int getFilledCount() const { return filledCount; }

  private:
    AvatarController() = default;

    int capacity = 0;
    int filledCount = 0;
    std::vector<AvatarSprite> descriptors;
    int lastIndex = -1;
};
