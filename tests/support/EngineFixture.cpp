/*
 * Gives each test its own folders, log and manual clock by setting the engine's shared objects in
 * SetUp and clearing them in TearDown. stepFrames() then drives time by hand, so a test's timing
 * depends on the steps it asks for and not on the machine's speed.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/app/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefault.h"

using namespace engine;

void EngineFixture::SetUp() {
    Clock::setManual(Clock::kDefaultManualMicros);
    logLines_.clear();
    setLogSink([this](const std::string& line) {
        logLines_.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });

    std::string pattern = ::testing::TempDir() + "tembolaria-test-XXXXXX";
    // mkdtemp fills in the X's in place, so afterwards pattern holds the real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    rootDir_ = pattern + "/";
    cacheDir_ = rootDir_ + "cache/";
    scratchDir_ = rootDir_ + "scratch/";
    ASSERT_TRUE(FileUtils::createDirectory(cacheDir_));
    ASSERT_TRUE(FileUtils::createDirectory(scratchDir_));

    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(cacheDir_);
    files->setPackagePath(TEMBOLARIA_BINARY_DIR "/package");
    UserDefault::purgeSharedUserDefault();
    Director::getInstance()->reset();
}

void EngineFixture::TearDown() {
    Director::getInstance()->reset();
    UserDefault::purgeSharedUserDefault();
    AutoreleasePool::shared().drain();
    // The root is empty when SetUp failed before making it, and then there is nothing to remove.
    if (!rootDir_.empty()) FileUtils::removeDirectory(rootDir_);
    // The sink holds this fixture's address, so it must go before the fixture does; being last, it
    // still catches lines logged during the teardown.
    setLogSink(nullptr);
}

void EngineFixture::stepFrames(int frames, float dt) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // Rounded to whole microseconds: a dt of 1/60 moves the clock by 16667.
        Clock::advanceMicros(static_cast<int64_t>(std::llround(static_cast<double>(dt) * 1e6)));
        director->step(dt);
    }
}

bool EngineFixture::logContains(const std::string& text) const {
    for (const auto& line : logLines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}
