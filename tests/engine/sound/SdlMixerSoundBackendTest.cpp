/*
 * Plays generated sound files through the SDL_mixer backend and checks loading, playing by id,
 * music control and growth of the channel count. The first tests drive the backend directly, after
 * an open() that must succeed. The last one puts it behind the shared SoundEngine with a driver
 * that does not exist and expects silence instead of errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/MediaTestFiles.h"
#include "engine/sound/SdlMixerSoundBackend.h"
#include "engine/sound/SoundEngine.h"

using engine::SdlMixerSoundBackend;

namespace {

// SDL's dummy audio driver: a real device that plays into nothing, on any machine.
class SdlMixerSoundBackendTest : public ::testing::Test {
protected:
    // SDL picks its driver when audio starts, so this must come before open(). The final 1
    // overwrites a value that is already set, such as the bad driver name used in the last test.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlMixerSoundBackendTest, FilesAreRecognisedByContentNotByName) {
    MediaTestFiles files;
    std::string wavAsMp3 = files.writeWav("Hammer_FX_01.mp3", 5.0);
    std::string wavAsOgg = files.writeWav("theme.ogg", 5.0);
    std::string textAsWav = files.write("broken.wav", "this is no sound at all, just text");
    LogCapture log;

    SdlMixerSoundBackend mixer;
    ASSERT_TRUE(mixer.open());
    EXPECT_TRUE(mixer.preloadEffect(wavAsMp3));
    EXPECT_TRUE(mixer.isEffectLoaded(wavAsMp3));
    EXPECT_TRUE(mixer.preloadMusic(wavAsOgg));
    EXPECT_TRUE(mixer.isMusicLoaded(wavAsOgg));

    EXPECT_FALSE(mixer.preloadEffect(textAsWav));
    EXPECT_FALSE(mixer.playEffect(7, files.path("missing.wav"), false));
    EXPECT_FALSE(mixer.playMusic(textAsWav, true));
    EXPECT_TRUE(mixer.isMusicLoaded(wavAsOgg)) << "a bad track keeps the loaded one";
    // Failures are logged per attempt: the effect preload and the music start each add one line
    // for the text file, the missing file adds one.
    EXPECT_EQ(log.countContaining("broken.wav"), 2u);
    EXPECT_EQ(log.countContaining("missing.wav"), 1u);
}

TEST_F(SdlMixerSoundBackendTest, EffectsPlayStopAndUnloadByIdAndMusicPauses) {
    MediaTestFiles files;
    std::string hammer = files.writeWav("hammer.mp3", 5.0);
    std::string fanfare = files.writeWav("fanfare3.wav", 5.0);
    SdlMixerSoundBackend mixer;
    ASSERT_TRUE(mixer.open());

    // Five seconds of sound outlast the checks below, so effect 2 is still running though it does
    // not loop.
    ASSERT_TRUE(mixer.playEffect(1, hammer, true));
    ASSERT_TRUE(mixer.playEffect(2, fanfare, false));
    EXPECT_TRUE(mixer.isEffectLoaded(hammer)) << "playing loads what was not preloaded";
    EXPECT_TRUE(mixer.isEffectPlaying(1));
    EXPECT_TRUE(mixer.isEffectPlaying(2));
    mixer.stopEffect(1);
    EXPECT_FALSE(mixer.isEffectPlaying(1));
    EXPECT_TRUE(mixer.isEffectPlaying(2));

    mixer.unloadEffect(fanfare);  // while it plays
    EXPECT_FALSE(mixer.isEffectLoaded(fanfare));
    EXPECT_FALSE(mixer.isEffectPlaying(2));
    mixer.unloadEffect(files.path("never-loaded.wav"));

    ASSERT_TRUE(mixer.playMusic(fanfare, true));
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.resumeMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(false);
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.resumeMusic();  // stopped, not paused: the track starts again
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(false);
    // Rewinding starts a stopped track too, because stopMusic(false) kept its data. The
    // stopMusic(true) below releases the data as well.
    mixer.rewindMusic();
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(true);
    EXPECT_FALSE(mixer.isMusicLoaded(fanfare));
}

TEST_F(SdlMixerSoundBackendTest, EveryChannelBusyGrowsTheMixer) {
    MediaTestFiles files;
    std::string hammer = files.writeWav("hammer.wav", 5.0);
    SdlMixerSoundBackend mixer;
    ASSERT_TRUE(mixer.open());
    // SDL_mixer has 8 channels by default, so 20 looping sounds fit only if playEffect makes room.
    // Id 1 is checked afterwards to show that no older sound was pushed out to do so.
    for (unsigned int id = 1; id <= 20; ++id) ASSERT_TRUE(mixer.playEffect(id, hammer, true)) << id;
    EXPECT_TRUE(mixer.isEffectPlaying(1));
    EXPECT_TRUE(mixer.isEffectPlaying(20));
    mixer.stopAllEffects();
    EXPECT_FALSE(mixer.isEffectPlaying(20));
}

TEST_F(SdlMixerSoundBackendTest, NoAudioDeviceMeansSilenceNotFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MediaTestFiles files;
    std::string hammer = files.writeWav("hammer.mp3", 1.0);
    LogCapture log;

    engine::SoundEngine& sound = engine::SoundEngine::shared();
    sound.setBackend(std::make_unique<SdlMixerSoundBackend>());
    sound.preloadBackgroundMusic(hammer);
    sound.playBackgroundMusic(hammer, true);
    sound.pauseBackgroundMusic();
    sound.rewindBackgroundMusic();
    sound.preloadEffect(hammer);
    unsigned int id = sound.playEffect(hammer);
    // Id 0 is the engine's answer for an effect that could not start, so callers see a normal
    // start here.
    EXPECT_NE(id, 0u) << "silence still counts as started";
    sound.stopEffect(id);
    sound.stopAllEffects();
    sound.unloadEffect(hammer);
    sound.setEffectsVolume(0.5f);
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(dynamic_cast<SdlMixerSoundBackend&>(sound.backend()).isSilent());
    // One line for the whole run of calls: the missing device is reported once, not on each use.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no audio device"), std::string::npos);
    // The engine is shared by the whole process and this fixture has no TearDown, so the test ends
    // it itself.
    engine::SoundEngine::end();
}

}  // namespace
