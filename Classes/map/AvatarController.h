#pragma once

// The registry of the walking characters' descriptors: which characters the player's level
// has unlocked, handed out round robin to the characters that the level-up adds.
class AvatarController {
public:
    static AvatarController* getInstance();
    static void destroyInstance();

    // Refreshes the descriptors for the current level and records their number on the map view.
    void update();
    // The next descriptor index, round robin.
    int generateNextAvatarSpriteListIndex();
    int getDescriptorCount() const { return descriptorCount; }

private:
    AvatarController() = default;

    int descriptorCount = 0;
    int nextIndex = 0;
};
