#pragma once

#include <memory>
#include <string>

#include "engine/sound/RecordingSoundBackend.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"

class FlashFile;
class GameWorld;

namespace engine {
class Scene;
}

// The cannon act on an offscreen window of a chosen size, over the generated package, with a
// recording Java side (its cache folder the test's), recording sound and the act's singletons reset.
class MiniGameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the window size; call before building anything of the act.
    void useWindow(int width, int height);
    // The root layer in a running scene (the splash shows, sheets not yet loaded).
    FlashFile* makeRoot();
    // The root layer with its sheets loaded and its world built, the show running.
    GameWorld* makeWorld();
    // Writes the cache folder's copy of the level layouts (the store prefers it to the package's).
    void writeCachedLevels(const std::string& plistBody);
    // One physics frame of the world and the engine (1/60 s).
    void step(int frames = 1);

    // The mini-game record: show lengths, level lists, 10 tickets per 100 points (t0 at 100 up to
    // t6 at 700), a performance cost and the rehearsal's reward.
    struct Record {
        int practiseTimer = 60;
        int performanceTimer = 90;
        std::string practiseLevels = "1,2,3,4,5,6,7,8,9,10";
        std::string performanceLevels = "1,2,3,4,5,6,7,8,9,10";
        int performanceCost = 1;
        int practiseRewards = 40;
    };
    void installRecord(const Record& record);
    // The world as the root layer builds it, its show cycle running: the level selection opens on
    // the first opening (3 s), which this runs through.
    GameWorld* makeLiveWorld();
    // Engine frames only, 1/60 s each; the world's own timers drive it.
    void run(float seconds);
    // Presses and lifts a touch at a window point, through the touch dispatcher.
    void tapAt(float x, float y);

    engine::Scene* scene = nullptr;
    FlashFile* root = nullptr;
    GameWorld* world = nullptr;
    engine::RecordingSoundBackend* sound = nullptr;
    std::shared_ptr<RecordingJava> java;
};

// A property list document around a body of XML.
std::string plistDocument(const std::string& body);
