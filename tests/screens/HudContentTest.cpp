/*
 * Checks the HUD sprite sheets in two ways: the finished sheets are loaded and their frame sizes
 * compared, and the generator that makes content is run on small manifests to see which lines it
 * accepts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class HudContent : public EngineFixture {
protected:
    // The frame cache is a singleton, so it is emptied here, before the engine goes, and no frames
    // leak into the next test.
    void TearDown() override {
        engine::SpriteFrameCache::destroyInstance();
        EngineFixture::TearDown();
    }
};

// Both HUD sheets give the top bar's boxes and the buttons frames of their own size, and keep
// every other frame the screens ask the sheet for.
TEST_F(HudContent, SheetsHoldTheBoxesAtTheirOwnSizes) {
    struct Frame {
        const char* name;
        int w, h;
    };
    const Frame hd[] = {{"Hud_XpBg.png", 270, 64},      {"Hud_TicketsBg.png", 240, 64}, {"Hud_BananaBg.png", 240, 64},
                        {"Hud_CityNameBg.png", 170, 56}, {"Shop.png", 130, 96},          {"Design.png", 110, 80},
                        {"status_bg.png", 350, 150}};
    // The small sheet halves the hd sizes, 270x64 becoming 135x32, except for status_bg.png, which
    // is 350x150 in both.
    const Frame small[] = {{"Hud_XpBg.png", 135, 32}, {"Hud_CityNameBg.png", 85, 28}, {"Shop.png", 65, 48},
                           {"status_bg.png", 350, 150}};
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("HudResources/Hud-hd.plist"));
    for (const Frame& f : hd) {
        SCOPED_TRACE(f.name);
        engine::SpriteFrame* frame = cache->spriteFrameByName(f.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getOriginalSize().width, f.w);
        EXPECT_EQ(frame->getOriginalSize().height, f.h);
    }
    // Both sheets use the same frame names. Without this, a frame missing from the small sheet
    // could still be found from the hd one.
    cache->removeSpriteFrames();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("HudResources/Hud.plist"));
    for (const Frame& f : small) {
        SCOPED_TRACE(f.name);
        engine::SpriteFrame* frame = cache->spriteFrameByName(f.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getOriginalSize().width, f.w);
        EXPECT_EQ(frame->getOriginalSize().height, f.h);
    }
}

// A frame line of a sheet must name one of the sheet's frames and give a size.
TEST_F(HudContent, GeneratorRefusesFrameLinesItCannotPlace) {
    const std::string tool = TEMBOLARIA_BINARY_DIR "/tools/make-content/make-content";
    const fs::path dir = scratchDir();
    std::ofstream(dir / "objects.txt") << "oc5 o1 1 1 Thing\n";
    auto run = [&](const std::string& body) {
        // The temporary stream closes at the end of the statement, so the manifest is complete on
        // disk before the tool starts. The out directory is made anew for each run, so no run sees
        // an earlier one's files.
        std::ofstream(dir / "manifest.txt") << "[package]\nsheet S.plist frame=8x8 names=a.png,b.png\n" << body;
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        const std::string cmd = "'" + tool + "' --manifest '" + (dir / "manifest.txt").string() + "' --content '" +
                                dir.string() + "' --fallback '" + (dir / "objects.txt").string() + "' --out '" +
                                (dir / "out").string() + "' 2>/dev/null";
        return std::system(cmd.c_str());
    };
    // This run must succeed for the next three to mean anything, since a tool that could not be
    // started would also give a result other than 0. The refused lines name a frame the sheet
    // lacks, give no size, and use a slot line under this sheet.
    EXPECT_EQ(run("  frame a.png 20x10 style=panel pad=4 badge=gold plus=0.8\n"), 0);
    EXPECT_NE(run("  frame c.png 20x10\n"), 0);
    EXPECT_NE(run("  frame a.png wide\n"), 0);
    EXPECT_NE(run("  slot 1 0 0 4 4\n"), 0);
}

}  // namespace
