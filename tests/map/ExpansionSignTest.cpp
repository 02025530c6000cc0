#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "alerts/DialogFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "map/BaseGameLayer.h"

namespace {

// The map's "Tap to expand" signs at the map's opening zoom: their letters read, and a sign
// stays a marker on the dark ground it offers, not a board over it.
class ExpansionSign : public DialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The height in picture pixels of the caption's white ink of a package picture.
    static int inkHeight(const std::string& picture) {
        SDL_Surface* loaded = IMG_Load((std::string(TEMBOLARIA_BINARY_DIR) + "/package/" + picture).c_str());
        if (!loaded) return 0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!s) return 0;
        int top = s->h, bottom = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                if (p[0] > 220 && p[1] > 220 && p[2] > 220 && p[3] > 200) top = std::min(top, y), bottom = std::max(bottom, y);
            }
        SDL_FreeSurface(s);
        return bottom < top ? 0 : bottom - top + 1;
    }
};

TEST_P(ExpansionSign, ReadsAtTheOpeningZoomAndKeepsSmall) {
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    BaseGameLayer* view = BaseGameLayer::getLayer();
    ASSERT_NE(view, nullptr);
    int signs = 0;
    for (const char* picture : {"Tap_To_Expand_Left.png", "Tap_To_Expand_Right.png"}) {
        SCOPED_TRACE(picture);
        // Two lines of letters at least 8 window pixels high (a line's ink, "p" included, is
        // about one and a half letter heights).
        const int ink = inkHeight(picture);
        ASSERT_GT(ink, 0);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
        for (engine::Node* block : view->getChildren())
            for (engine::Node* child : block->getChildren()) {
                auto* sign = dynamic_cast<engine::Sprite*>(child);
                if (!sign || sign->getTexture() != texture) continue;
                ++signs;
                const engine::Rect r = worldRect(sign), ground = worldRect(block);
                EXPECT_GE(ink * r.size.height / sign->getContentSize().height, 2 * 1.5f * 8) << "letters too small";
                // Well inside its block's ground, which it marks: at most half its width and height.
                EXPECT_LE(r.size.width, ground.size.width / 2) << "the sign covers too much ground";
                EXPECT_LE(r.size.height, ground.size.height / 2) << "the sign covers too much ground";
            }
    }
    EXPECT_GE(signs, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExpansionSign,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));

}  // namespace
