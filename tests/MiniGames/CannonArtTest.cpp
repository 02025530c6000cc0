#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// The act's sheet as loaded for the window, its pixels readable.
class CannonArt : public MiniGameFixture {
protected:
    void TearDown() override {
        if (sheet) SDL_FreeSurface(sheet);
        sheet = nullptr;
        MiniGameFixture::TearDown();
    }
    void loadSheet(bool large) {
        std::string path = FlashFile::texturePlist(large);
        path = std::string(TEMBOLARIA_BINARY_DIR) + "/package/" + path.substr(0, path.size() - 6) + ".png";
        SDL_Surface* image = engine::ImageLoader::loadSurface(path);
        ASSERT_NE(image, nullptr) << path;
        sheet = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(image);
        ASSERT_NE(sheet, nullptr);
    }
    // The pixel of a frame at a point of its picture (y up from the bottom edge); clear outside it.
    const uint8_t* pixel(const std::string& frameName, float x, float y) const {
        static const uint8_t clear[4] = {0, 0, 0, 0};
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
        if (!frame) return clear;
        const engine::Rect r = frame->getRect();
        if (x < 0 || y < 0 || x >= r.size.width || y >= r.size.height) return clear;
        const int px = static_cast<int>(r.origin.x + x), py = static_cast<int>(r.origin.y + r.size.height - y);
        if (px < 0 || py < 0 || px >= sheet->w || py >= sheet->h) return clear;
        return static_cast<const uint8_t*>(sheet->pixels) + py * sheet->pitch + 4 * px;
    }

    SDL_Surface* sheet = nullptr;
};

bool wooden(const uint8_t* p) {
    return p[3] > 200 && p[0] >= 90 && p[0] <= 220 && p[1] >= 0.45 * p[0] && p[1] <= 0.8 * p[0] && p[2] < 0.75 * p[1];
}

// The penguins carry the cannon: the barrel's lowest point (its breech) stands on the carriage
// painted in the carriers' picture, in every walking frame and at every width the game lays out for,
// though the barrel's place in the carrier moves with the window while the large sheet's picture
// keeps one size.
TEST_F(CannonArt, TheBarrelRestsOnTheCarriersCarriageAtEveryWidth) {
    const int sizes[][2] = {{480, 320}, {800, 480}, {854, 480}, {960, 640}, {1024, 600}, {1280, 800}, {1280, 720}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        TearDown();
        SetUp();
        useWindow(size[0], size[1]);
        makeWorld();
        loadSheet(size[0] > 480);
        LCannon* cannon = world->getCannon();
        ASSERT_NE(cannon, nullptr);
        engine::Sprite* carrier = cannon->getSprite();
        engine::Sprite* barrel = cannon->getBarrel();

        for (const char* barrelFrame : {"Cannon_SHOOT.1.png", "only_cannon.png"}) {
            SCOPED_TRACE(barrelFrame);
            barrel->setDisplayFrameWithName(barrelFrame);
            const engine::Size b = barrel->getContentSize();
            // The lowest painted point of the barrel, in the carrier's points.
            bool found = false;
            engine::Point foot;
            for (int y = 0; y < static_cast<int>(b.height); ++y)
                for (int x = 0; x < static_cast<int>(b.width); ++x) {
                    if (pixel(barrelFrame, x + 0.5f, y + 0.5f)[3] < 128) continue;
                    const engine::Point at =
                        carrier->convertToNodeSpace(barrel->convertToWorldSpace(engine::Point(x + 0.5f, y + 0.5f)));
                    if (!found || at.y < foot.y) foot = at;
                    found = true;
                }
            ASSERT_TRUE(found) << "a clear barrel";

            for (const char* pattern : {"penguein_cannon%d.png", "penguein_cannon2.%d.png"})
                for (int n = 1; n <= 8; ++n) {
                    char name[64];
                    std::snprintf(name, sizeof name, pattern, n);
                    const uint8_t* p = pixel(name, foot.x, foot.y);
                    EXPECT_TRUE(wooden(p)) << name << ": the barrel's foot at (" << foot.x << ", " << foot.y
                                           << ") of the carrier is over rgba(" << int(p[0]) << "," << int(p[1]) << ","
                                           << int(p[2]) << "," << int(p[3]) << "), not the carriage";
                }
        }
    }
}

// The penguins' feet.
bool orange(const uint8_t* p) { return p[3] > 200 && p[0] > 230 && p[1] >= 130 && p[1] <= 190 && p[2] < 70; }

// The rows of a frame's painted pixels (alpha at least `alpha`), as seen through `node` in
// `owner`'s points: the lowest and the highest, over the frame's width.
struct Rows {
    float low = 1e9f, high = -1e9f;
};

// The shadow the act lays under the carrier and under each trampoline lies on the ring at the
// bearers' feet, not at their chests: its painted middle row is within a few points of the lowest
// row the penguins stand on, at every width.
TEST_F(CannonArt, TheCarriersAndTheTrampolinesShadowsLieAtTheBearersFeet) {
    const int sizes[][2] = {{480, 320}, {800, 480}, {960, 640}, {1280, 800}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        TearDown();
        SetUp();
        useWindow(size[0], size[1]);
        makeWorld();
        loadSheet(size[0] > 480);
        auto rows = [&](const std::string& frame, engine::Node* node, engine::Node* owner, auto painted) {
            Rows r;
            const engine::Size c = static_cast<engine::Sprite*>(node)->getContentSize();
            for (int y = 0; y < static_cast<int>(c.height); ++y)
                for (int x = 0; x < static_cast<int>(c.width); ++x) {
                    if (!painted(pixel(frame, x + 0.5f, y + 0.5f))) continue;
                    const engine::Point at = owner->convertToNodeSpace(node->convertToWorldSpace(engine::Point(x + 0.5f, y + 0.5f)));
                    r.low = std::min(r.low, at.y);
                    r.high = std::max(r.high, at.y);
                }
            return r;
        };
        struct Owner {
            const char* name;
            engine::Sprite* sprite;
            engine::Node* shadow;
            const char* frame;
        };
        std::vector<Owner> owners;
        LCannon* cannon = world->getCannon();
        ASSERT_NE(cannon, nullptr);
        owners.push_back({"carrier", cannon->getSprite(), cannon->getShadow(), "penguein_cannon1.png"});
        // The world lays its trampolines out with each level; one made as it makes them.
        Trampoline* trampoline = Trampoline::create(world);
        ASSERT_NE(trampoline, nullptr);
        engine::Node* trampolineShadow = nullptr;
        for (engine::Node* child : trampoline->getSprite()->getChildren())
            if (child->getZOrder() == -1) trampolineShadow = child;
        ASSERT_NE(trampolineShadow, nullptr);
        owners.push_back({"trampoline", trampoline->getSprite(), trampolineShadow, "penguein_walk_1.1.png"});
        for (const Owner& o : owners) {
            SCOPED_TRACE(o.name);
            const Rows shadow = rows("cg_shadow.png", o.shadow, o.sprite, [](const uint8_t* p) { return p[3] >= 60; });
            const Rows body = rows(o.frame, o.sprite, o.sprite, [](const uint8_t* p) { return p[3] > 200; });
            const Rows feet = rows(o.frame, o.sprite, o.sprite, orange);
            ASSERT_LT(shadow.low, shadow.high) << "a clear shadow";
            ASSERT_LT(feet.low, feet.high) << "no feet painted";
            const float middle = (shadow.low + shadow.high) / 2;
            EXPECT_NEAR(middle, feet.low, 0.1f * (body.high - body.low))
                << "the shadow's middle row at " << middle << " (" << shadow.low << ".." << shadow.high
                << "), the feet at " << feet.low << ", the picture's painted rows " << body.low << ".." << body.high;
        }
    }
}

}  // namespace
