// The cannon act's level layouts ("levelEditor.plist" in the cache folder, which the level store
// prefers to the packaged copy): every level the input holds is built into a playfield and played
// for a few frames with the performer in flight.

#include <cstdint>
#include <string>

#include <box2d/box2d.h>

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "host/java/DesktopJava.h"
#include "support/FuzzSupport.h"

namespace {

bool ready() {
    static const bool once = [] {
        // The store finds the cache folder through the Java side.
        DesktopJava::getInstance().setCacheFolder(fuzz::cacheDir());
        if (!DesktopJava::getInstance().install()) return false;
        engine::Director* director = engine::Director::getInstance();
        if (!director->initOffscreen(480, 320)) return false;
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        director->step(0);
        // The package holds no sheets here: the balloons' frame, so that balloons are built.
        engine::Texture2D* blank = engine::TextureCache::getInstance()->placeholderTexture();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(blank, engine::Rect(0, 0, 24, 30)), "b-01.png");
        return true;
    }();
    return once;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    fuzz::check(ready(), "an offscreen target");
    fuzz::writeFile(fuzz::cacheDir() + "levelEditor.plist", data, size);
    ScoreAndLevel::destroyInstance();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GameWorld* world = GameWorld::create(nullptr);
    scene->addChild(world);
    world->unscheduleAllSelectors();
    world->showOver = false;
    for (int level = 0; level <= 11; ++level) {
        world->levelNumber = level;
        world->changeLevel(level);
        world->addNewSpriteWithCoords(engine::Point(80, 119));
        world->resetTime();
        for (int frame = 0; frame < 3; ++frame) world->tick(1.0f / 60.0f);
        world->removeTramplineBodies();
    }
    world->showOver = true;
    world->removeTramplineBodies();
    world->removeFromParentAndCleanup(true);
    // Each drain can free nodes whose children were handed to the pool in turn.
    for (int i = 0; i < 8; ++i) engine::AutoreleasePool::shared().drain();
    ScoreAndLevel::destroyInstance();
    return 0;
}
