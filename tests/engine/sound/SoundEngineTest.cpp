/*
 * Drives the shared SoundEngine with a recording backend in place of real audio, and checks both
 * what the engine answers and which calls reach the backend. A test calls the engine through sound
 * and reads the effect through rec. Engine and path resolver outlive a single test, so the fixture
 * clears the resolver before a test and ends the engine after it.
 */
#include <gtest/gtest.h>

#include "support/RecordingSound.h"
#include "engine/sound/SoundEngine.h"

using engine::SoundEngine;

namespace {

class SoundEngineTest : public ::testing::Test {
protected:
    // The members below are initialised before SetUp runs, so the recorder is already in place.
    // Without a resolver, names reach it exactly as given.
    void SetUp() override { sound.setPathResolver(nullptr); }
    void TearDown() override { SoundEngine::end(); }

    SoundEngine& sound = SoundEngine::shared();
    // GoogleTest builds a new fixture object per test, so each test starts with a recorder of its
    // own.
    engine::RecordingSoundBackend& rec = useRecordingSound();
};

TEST_F(SoundEngineTest, MusicPlaysPausesResumesStopsAndRewinds) {
    sound.preloadBackgroundMusic("/c/Images/Roman_Modern_Theme.mp3");
    EXPECT_TRUE(rec.isMusicLoaded("/c/Images/Roman_Modern_Theme.mp3"));
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    sound.playBackgroundMusic("/c/Images/Roman_Modern_Theme.mp3", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec.musicLoops());

    sound.pauseBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec.isMusicPaused());
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    sound.stopBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec.isMusicLoaded("/c/Images/Roman_Modern_Theme.mp3")) << "stop keeps the data";
    sound.resumeBackgroundMusic();  // stopped, not paused: the loaded track starts again
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    sound.rewindBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    sound.stopBackgroundMusic(true);
    EXPECT_FALSE(rec.isMusicLoaded("/c/Images/Roman_Modern_Theme.mp3"));
    sound.resumeBackgroundMusic();  // nothing left to start
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    // The two volume lines come from installing the backend, before the test's first call. Queries
    // such as isBackgroundMusicPlaying leave no line. The last resumeMusic is still passed on
    // though the track was released, so it is the backend that has nothing to start.
    std::vector<std::string> expected = {
        "setMusicVolume 1.00", "setEffectsVolume 1.00", "preloadMusic /c/Images/Roman_Modern_Theme.mp3",
        "playMusic /c/Images/Roman_Modern_Theme.mp3 loop", "pauseMusic", "resumeMusic", "stopMusic",
        "resumeMusic", "rewindMusic", "stopMusic release", "resumeMusic"};
    EXPECT_EQ(rec.lines(), expected);
}

TEST_F(SoundEngineTest, MusicWithoutLoopEndsByItself) {
    sound.playBackgroundMusic("theme.mp3", false);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    // Stands in for the track reaching its end, so the test need not wait for real playback.
    rec.finishMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
}

TEST_F(SoundEngineTest, EffectsHaveTheirOwnIds) {
    unsigned int a = sound.playEffect("/c/Images/Hammer_FX_01.mp3");
    // The same file again gets a second id, so stopping b below must leave a playing.
    unsigned int b = sound.playEffect("/c/Images/Hammer_FX_01.mp3", true);
    unsigned int c = sound.playEffect("/c/Images/fanfare3.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(rec.playingEffectCount(), 3u);

    sound.stopEffect(b);
    EXPECT_TRUE(rec.isEffectPlaying(a));
    EXPECT_FALSE(rec.isEffectPlaying(b));
    EXPECT_TRUE(rec.isEffectPlaying(c));

    sound.pauseAllEffects();
    EXPECT_TRUE(rec.isEffectPaused(a));
    EXPECT_TRUE(rec.isEffectPaused(c));
    // Resuming a single effect after a pause of all lifts the pause for that id alone; c waits for
    // resumeAllEffects.
    sound.resumeEffect(a);
    EXPECT_TRUE(rec.isEffectPlaying(a));
    EXPECT_TRUE(rec.isEffectPaused(c));
    sound.resumeAllEffects();
    EXPECT_TRUE(rec.isEffectPlaying(c));

    sound.stopAllEffects();
    EXPECT_EQ(rec.playingEffectCount(), 0u);
}

TEST_F(SoundEngineTest, AnEffectThatCannotPlayAnswersZero) {
    rec.markMissing("/c/Images/none.wav");
    EXPECT_EQ(sound.playEffect("/c/Images/none.wav"), 0u);
    EXPECT_NE(sound.playEffect("/c/Images/fanfare3.wav"), 0u);
    sound.stopEffect(0);  // the "nothing started" id reaches no backend
    sound.stopEffect(static_cast<unsigned int>(-1));  // the game's "sound off" id is harmless
    // Of the two stops one is recorded: 0 is filtered out by the engine, while -1 cast to unsigned
    // is a large non-zero id and is forwarded to the backend, which knows no such effect.
    EXPECT_EQ(rec.count("stopEffect"), 1u);
}

TEST_F(SoundEngineTest, UnloadingStopsTheEffectAndNeverLoadedIsHarmless) {
    sound.preloadEffect("/c/Images/o256_sound.wav");
    unsigned int id = sound.playEffect("/c/Images/o256_sound.wav");
    unsigned int other = sound.playEffect("/c/Images/fanfare3.wav");
    sound.unloadEffect("/c/Images/o256_sound.wav");
    EXPECT_FALSE(rec.isEffectLoaded("/c/Images/o256_sound.wav"));
    EXPECT_FALSE(rec.isEffectPlaying(id));
    EXPECT_TRUE(rec.isEffectPlaying(other));

    sound.unloadEffect("/c/Images/o326_sound.wav");
    // Unloading twice covers both a name never loaded and one already unloaded; neither may
    // disturb the effect still playing.
    sound.unloadEffect("/c/Images/o326_sound.wav");
    EXPECT_TRUE(rec.isEffectPlaying(other));
}

TEST_F(SoundEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    // Volumes are held to the range 0 to 1, so 1.5 becomes 1.0 and -0.5 becomes 0.0.
    sound.setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 1.0f);
    sound.setEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.0f);
    sound.setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(rec.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(rec.effectsVolume(), 0.0f);

    // The engine keeps the volumes itself and hands them to a backend on installation, so the new
    // recorder reports 0.25 and 0.0 instead of full volume.
    engine::RecordingSoundBackend& fresh = useRecordingSound();
    EXPECT_FLOAT_EQ(fresh.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(fresh.effectsVolume(), 0.0f);
}

TEST_F(SoundEngineTest, NamesGoThroughThePathResolver) {
    sound.setPathResolver([](const std::string& name) {
        return name.starts_with("/") ? name : "/package/" + name;
    });
    sound.playEffect("Cannon_images/Music/camera1.wav");
    sound.playBackgroundMusic("/cache/Images/Roman_Modern_Theme.mp3", true);
    sound.unloadEffect("Cannon_images/Music/camera1.wav");
    // Five calls: two volume settings from installing the backend, then effect, music and unload,
    // hence the indices from 2. Unloading must resolve its name just as playing does, or the
    // backend would be asked about a path it never loaded.
    ASSERT_EQ(rec.calls().size(), 5u);
    EXPECT_EQ(rec.calls()[2].path, "/package/Cannon_images/Music/camera1.wav");
    EXPECT_EQ(rec.calls()[3].path, "/cache/Images/Roman_Modern_Theme.mp3");
    EXPECT_EQ(rec.calls()[4].path, "/package/Cannon_images/Music/camera1.wav");
}

}  // namespace
