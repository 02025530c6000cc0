/*
 * Checks how the stored sound and music settings govern playback. An effect is held back entirely
 * while sound is off, so the backend sees no call, whereas music is loaded in any case and merely
 * left paused. A setting that was never stored counts as off for both. The tests write the
 * settings first, then call the device handler and inspect what reached the recording backend.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DeviceFixture.h"
#include "engine/sound/SoundEngine.h"
#include "engine/data/UserDefault.h"
#include "shell/DeviceHandler.h"
#include "support/RecordingSound.h"

namespace {

class SoundGateTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        sound = &useRecordingSound();
    }
    void TearDown() override {
        engine::SoundEngine::end();
        DeviceFixture::TearDown();
    }
    // nullopt leaves the key unset.
    void settings(std::optional<bool> soundOn, std::optional<bool> musicOn) {
        auto* defaults = engine::UserDefault::getInstance();
        // An absent value does not erase a key stored earlier, so a test that needs it unset must
        // remove it itself.
        if (soundOn) defaults->setBoolForKey("IsSoundOn", *soundOn);
        if (musicOn) defaults->setBoolForKey("IsMusicOn", *musicOn);
    }
    std::string effect() const { return cacheDir() + "Images/Hammer_FX_01.mp3"; }
    std::string music() const { return cacheDir() + "Images/Roman_Modern_Theme.mp3"; }

    engine::RecordingSoundBackend* sound = nullptr;
};

}  // namespace

TEST_F(SoundGateTest, EffectsPlayOnlyWithSoundOn) {
    DeviceHandler* device = DeviceHandler::getInstance();
    EXPECT_EQ(device->playEffect(effect()), -1) << "setting missing";
    settings(false, std::nullopt);
    EXPECT_EQ(device->playEffect(effect()), -1);
    EXPECT_EQ(sound->count("playEffect"), 0u);

    settings(true, std::nullopt);
    int id = device->playEffect(effect());
    // Started effects have ids above 0, which keeps them distinct from the -1 for nothing started
    // and makes the casts to unsigned below valid.
    ASSERT_GT(id, 0);
    ASSERT_EQ(sound->count("playEffect"), 1u);
    EXPECT_EQ(sound->calls().back().path, effect());
    EXPECT_FALSE(sound->calls().back().loop);
    EXPECT_TRUE(sound->isEffectPlaying(static_cast<unsigned>(id)));

    device->stopEffect(id);
    EXPECT_FALSE(sound->isEffectPlaying(static_cast<unsigned>(id)));
    device->stopEffect(-1);  // the id of nothing started stops nothing
    // Still 1 from the real stop, so the call with -1 did not reach the backend.
    EXPECT_EQ(sound->count("stopEffect"), 1u);
}

TEST_F(SoundGateTest, EffectThatCannotStartAnswersMinusOne) {
    settings(true, std::nullopt);
    // Sound is on here, so the -1 comes from the backend failing to start the file and not from
    // the setting.
    sound->markMissing(effect());
    EXPECT_EQ(DeviceHandler::getInstance()->playEffect(effect()), -1);
}

TEST_F(SoundGateTest, MusicWithMusicOffStaysLoadedAndPaused) {
    struct Case {
        std::optional<bool> musicOn;
        bool paused;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{std::nullopt, true}}) {
        // Without this, the last row would find the false stored by the row before it and not a
        // missing key.
        engine::UserDefault::getInstance()->removeKey("IsMusicOn");
        settings(std::nullopt, c.musicOn);
        DeviceHandler::getInstance()->playBackGroundMusic(music(), true);
        EXPECT_TRUE(sound->isMusicLoaded(music()));
        EXPECT_TRUE(sound->musicLoops());
        // The message prints -1 for a missing setting, next to 1 for on and 0 for off.
        EXPECT_EQ(sound->isMusicPaused(), c.paused) << (c.musicOn ? *c.musicOn : -1);
    }
}

TEST_F(SoundGateTest, StoppingMusicKeepsItsData) {
    settings(std::nullopt, true);
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playBackGroundMusic(music(), false);
    sound->clear();
    device->stopBackGroundMusic();
    ASSERT_EQ(sound->count("stopMusic"), 1u);
    // The music is stopped without asking the backend to release it, so its data stays loaded.
    EXPECT_FALSE(sound->calls().back().release);
    EXPECT_FALSE(sound->isMusicPlaying());
}
