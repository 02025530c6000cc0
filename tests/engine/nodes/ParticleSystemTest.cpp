/*
 * Runs particle systems on the director's clock and checks their particle counts, active state,
 * removal from the scene and drawn pixels. One effect uses the engine's defaults; the others load
 * a property list that a helper first writes to the scratch directory. A system emits nothing off
 * the scene, so each test that expects particles starts a scene and adds the system before
 * stepping frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/app/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const char* kRing = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>30</integer>
<key>duration</key><real>0.5</real>
<key>particleLifespan</key><real>0.3</real>
<key>particleLifespanVariance</key><real>0.05</real>
<key>angle</key><real>0</real>
<key>angleVariance</key><real>180</real>
<key>speed</key><real>100</real>
<key>gravityx</key><real>0</real>
<key>gravityy</key><real>0</real>
<key>startParticleSize</key><real>8</real>
<key>finishParticleSize</key><real>2</real>
<key>startColorRed</key><real>1</real>
<key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0</real>
<key>startColorAlpha</key><real>1</real>
<key>textureFileName</key><string>ring-missing.png</string>
</dict></plist>
)";

class ParticleSystemTest : public EngineFixture {
protected:
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }
    // A failed write is reported with EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    std::string writeRing() {
        std::string path = scratchDir() + "ExplodingRing.plist";
        EXPECT_TRUE(FileUtils::writeFileWhole(path, kRing));
        return path;
    }
};

TEST_F(ParticleSystemTest, DefaultsEmitWhileRunningAndCanBeRemoved) {
    Scene* scene = runScene();
    ParticleSystem* fountain = ParticleSystem::create();
    ASSERT_NE(fountain, nullptr);
    fountain->retain();  // the frames below drain the pool
    fountain->setPosition(100, 100);
    stepFrames(5, 0.1f);
    EXPECT_EQ(fountain->getParticleCount(), 0u) << "nothing happens off the scene";

    scene->addChild(fountain, 10);
    stepFrames(10, 0.1f);
    EXPECT_GT(fountain->getParticleCount(), 0u);
    EXPECT_LE(fountain->getParticleCount(), fountain->getTotalParticles());
    EXPECT_TRUE(fountain->isActive());

    fountain->removeFromParent();
    stepFrames(3, 0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    fountain->release();
}

TEST_F(ParticleSystemTest, APropertyListSetsTheEffectAndItEndsAfterItsDuration) {
    Scene* scene = runScene();
    ParticleSystem* ring = ParticleSystem::create(writeRing());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getTotalParticles(), 30u);
    EXPECT_FLOAT_EQ(ring->getDuration(), 0.5f);
    // The list holds no rate: 100 per second is its 30 particles divided by the 0.3 s lifespan.
    EXPECT_FLOAT_EQ(ring->getEmissionRate(), 100.0f);
    EXPECT_EQ(ring->getTexture(), nullptr) << "a missing picture falls back to squares";
    EXPECT_TRUE(logContains("ring-missing.png"));

    ring->retain();
    ring->setAutoRemoveOnFinish(true);
    scene->addChild(ring);
    // At 0.3 s the 0.5 s duration still runs; four more frames reach 0.7 s, past its end.
    stepFrames(3, 0.1f);
    EXPECT_GT(ring->getParticleCount(), 0u);
    stepFrames(4, 0.1f);
    EXPECT_FALSE(ring->isActive()) << "emission stops after the duration";
    // The last particles are born by about 0.5 s and live 0.35 s at most, so at 1.2 s none is left
    // and the automatic removal has happened.
    stepFrames(5, 0.1f);
    EXPECT_EQ(ring->getParticleCount(), 0u);
    EXPECT_EQ(ring->getParent(), nullptr) << "removed once finished";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    ring->release();

    // Held by nothing but the scene, it removes itself from inside its own update and survives
    // until the frame's end.
    ParticleSystem* alone = ParticleSystem::create(writeRing());
    alone->setAutoRemoveOnFinish(true);
    scene->addChild(alone);
    stepFrames(20, 0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawn) {
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(64, 64));
    ASSERT_TRUE(r);
    Scene* scene = runScene();
    ParticleSystem* ring = ParticleSystem::create(writeRing());
    ring->setPosition(32, 32);
    scene->addChild(ring);
    // After 0.1 s at speed 100 the first particles are about 10 units from the centre, well inside
    // the 64 x 64 picture.
    stepFrames(2, 0.05f);
    r->clear(Color4B(0, 0, 0, 255));
    ring->visit(*r);
    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) lit += r->readPixel(x, y).r > 100;
    }
    EXPECT_GT(lit, 10);
}

TEST_F(ParticleSystemTest, AnUnreadableListGivesNoSystem) {
    EXPECT_EQ(ParticleSystem::create(scratchDir() + "none.plist"), nullptr);
    EXPECT_TRUE(logContains("none.plist"));
}

}  // namespace
