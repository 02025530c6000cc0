#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/FontLibrary.h"
#include "support/GameSingletons.h"

namespace {

// Tests build autoreleased objects without a director to end the frame; drain once at the end so
// the leak checker sees every object freed.
class DrainPoolAtEnd : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// Every test starts and ends with the game's singletons gone and the engine as a fresh process has
// it, so the tests of one program pass in one process in any order (--gtest_shuffle).
class FreshProcessForEveryTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset(); }

private:
    static void reset() {
        GameSingletons::reset();
        engine::Director::getInstance()->reset();
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::UserDefault::purgeSharedUserDefault();
        engine::FileUtils::getInstance()->resetPaths();
        engine::Clock::setReal();
        // Sound settings outlive the backend: put them back through a silent one.
        engine::SoundEngine& sound = engine::SoundEngine::shared();
        sound.setBackend(std::make_unique<engine::RecordingSoundBackend>());
        sound.setBackgroundMusicVolume(1.0f);
        sound.setEffectsVolume(1.0f);
        sound.setPathResolver(nullptr);
        engine::SoundEngine::end();
        engine::FontLibrary::end();
        engine::FontLibrary::shared().setPathResolver(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogFile("");
        engine::setLogVerbose(false);
        engine::AutoreleasePool::shared().drain();
        // SDL's queue too: a run that stopped at a quit leaves the rest, and SDL's poll marker,
        // which would end the next run's first poll before its own events.
        if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

}  // namespace

// Every test program runs headless: no window system, no sound card.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DrainPoolAtEnd);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessForEveryTest);
    return RUN_ALL_TESTS();
}
