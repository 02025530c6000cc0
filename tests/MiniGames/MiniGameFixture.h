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

    engine::Scene* scene = nullptr;
    FlashFile* root = nullptr;
    GameWorld* world = nullptr;
    engine::RecordingSoundBackend* sound = nullptr;
    std::shared_ptr<RecordingJava> java;
};

// A property list document around a body of XML.
std::string plistDocument(const std::string& body);
