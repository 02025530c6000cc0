/*
 * Checks which sounds the game controller loads ahead of time and which it drops again. A
 * recording backend turns each sound call into a line, and the tests compare the full list, so a
 * missing, extra or reordered call fails. The effects() list is the shared expectation for both
 * directions, and its order is part of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "engine/data/FileUtils.h"
#include "engine/sound/SoundEngine.h"
#include "shell/GameController.h"
#include "support/RecordingSound.h"

namespace {

class MusicEffectsTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        sound = &useRecordingSound();
        engine::SoundEngine::shared().backend();  // the volume set-up on first use is not under test
        // Drops the calls recorded during set-up, which would otherwise stand ahead of the
        // expected lines in the exact comparison.
        sound->clear();
    }
    void TearDown() override {
        engine::SoundEngine::end();
        DeviceFixture::TearDown();
    }
    // Names are passed with their leading slash, as "/fanfare3.wav", because none is added after
    // the folder name.
    std::string images(const std::string& name) const { return cacheDir() + "Images" + name; }
    // This effect is looked up through FileUtils and not in the cache's image folder, so its path
    // is resolved separately.
    std::string camera() const {
        return engine::FileUtils::getInstance()->fullPathForFilename("Cannon_images/Music/camera1.wav");
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const char* n : {"/Train_Whistle.mp3", "/o256_sound.wav", "/o267_sound.wav", "/o273_sound.wav",
                              "/o311_sound.wav", "/o312_sound.wav", "/o313_sound.wav", "/o254_sound.wav",
                              "/fanfare3.wav", "/Ticket_Kalimba_01.wav", "/ZLC_Generic_7.wav"})
            out.push_back(images(n));
        out.push_back(camera());
        out.push_back(images("/Hammer_FX_01.mp3"));
        return out;
    }

    engine::RecordingSoundBackend* sound = nullptr;
};

}  // namespace

TEST_F(MusicEffectsTest, PreloadsTheCircusMusicThenTheEffectsInOrder) {
    GameController::preloadMusicEffects();
    std::vector<std::string> expected{"preloadMusic " + images("/Roman_Modern_Theme.mp3")};
    for (const auto& e : effects()) expected.push_back("preloadEffect " + e);
    EXPECT_EQ(sound->lines(), expected);
}

TEST_F(MusicEffectsTest, UnloadStopsTheMusicThenDropsTheEffectsAndThreeMore) {
    GameController::preloadMusicEffects();
    // Clears the preload lines, leaving only the unload calls to compare.
    sound->clear();
    GameController::unloadMusicEffects();
    std::vector<std::string> expected{"stopMusic"};
    for (const auto& e : effects()) expected.push_back("unloadEffect " + e);
    // These three are unloaded although preloading does not load them, so they are kept out of
    // effects().
    for (const char* n : {"/o326_sound.wav", "/o320_sound.wav", "/o325_sound.wav"})
        expected.push_back("unloadEffect " + images(n));
    EXPECT_EQ(sound->lines(), expected);
    for (const auto& e : effects()) EXPECT_FALSE(sound->isEffectLoaded(e)) << e;
}
