// The expansion offer's shape pictures in the generated package: each shows the ground it sells
// beside the open ground, the L band along two sides and the square patch to one side; and the
// Cancel button's caption large enough to read where the offer draws it smallest.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ImageLoader.h"

namespace {

const std::string kPackage = std::string(TEMBOLARIA_BINARY_DIR) + "/package";

// Where a picture's new tiles (light green) and its open ground (dark) lie.
struct Shape {
    int w = 0, h = 0;
    double tiles = 0, ground = 0, clear = 0;  // shares of the picture
    double tileX = 0, tileY = 0, groundX = 0, groundY = 0;  // centres
    double tilesLeft = 0, tilesRight = 0;  // tile pixels left and right of the ground's centre
};

Shape measure(const std::string& rel) {
    Shape m;
    SDL_Surface* raw = engine::ImageLoader::loadSurface(kPackage + "/" + rel);
    if (!raw) return m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return m;
    m.w = s->w;
    m.h = s->h;
    std::vector<std::pair<int, int>> tiles;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t *p = row + 4 * x, r = p[0], g = p[1], b = p[2], a = p[3];
            if (a < 128) {
                m.clear += 1;
                continue;
            }
            const bool green = g > r && g > b;
            if (green && g >= 150) {
                m.tiles += 1;
                m.tileX += x;
                m.tileY += y;
                tiles.push_back({x, y});
            } else if (green && g < 110) {
                m.ground += 1;
                m.groundX += x;
                m.groundY += y;
            }
        }
    }
    SDL_FreeSurface(s);
    if (m.tiles > 0) m.tileX /= m.tiles, m.tileY /= m.tiles;
    if (m.ground > 0) m.groundX /= m.ground, m.groundY /= m.ground;
    for (auto [x, y] : tiles) (x < m.groundX ? m.tilesLeft : m.tilesRight) += 1;
    const double n = double(m.w) * m.h;
    if (n > 0) m.clear /= n, m.tiles /= n, m.ground /= n, m.tilesLeft /= n, m.tilesRight /= n;
    return m;
}

TEST(ExpansionShapeArt, BandLiesAlongTwoSidesOfTheOpenGroundAndThePatchBesideIt) {
    const Shape band = measure("Alerts/Expansion_L_Shape.png");
    const Shape patch = measure("Alerts/Expantion_Rect_Shape.png");
    for (const Shape* m : {&band, &patch}) {
        SCOPED_TRACE(m == &band ? "L band" : "patch");
        EXPECT_EQ(m->w, 120);
        EXPECT_EQ(m->h, 80);
        // Isometric ground, not a filled frame: its corners are see-through.
        EXPECT_GT(m->clear, 0.25);
        EXPECT_GT(m->tiles, 0.1);
        EXPECT_GT(m->ground, 0.08);
    }
    // The band: on both sides of the open ground and further away than it.
    EXPECT_GT(band.tilesLeft, 0.04);
    EXPECT_GT(band.tilesRight, 0.04);
    EXPECT_LT(band.tileY, band.groundY - 3);
    // The patch: to one side of the open ground, none of its tiles over it.
    EXPECT_GT(std::fabs(patch.tileX - patch.groundX), band.w / 4.0);
    EXPECT_LT(std::min(patch.tilesLeft, patch.tilesRight), 0.01);
}

// Rows of a picture that hold its white caption.
int captionHeight(const std::string& rel) {
    SDL_Surface* raw = engine::ImageLoader::loadSurface(kPackage + "/" + rel);
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return 0;
    int top = -1, foot = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + 4 * x;
            if (p[3] > 200 && p[0] > 230 && p[1] > 230 && p[2] > 230) {
                if (top < 0) top = y;
                foot = y;
                break;
            }
        }
    }
    SDL_FreeSurface(s);
    return top < 0 ? 0 : foot - top + 1;
}

TEST(ExpansionShapeArt, CancelCaptionReadsWhereTheOfferDrawsItAt480) {
    // The offer draws Cancel at 0.7 on a panel at 480 / 960: the caption's letters at least 8 px.
    const double drawn = captionHeight("Alerts/Alert_Cancel.png") * 0.7 * 0.5;
    EXPECT_GE(drawn, 8.0) << "Cancel's caption is " << drawn << " px high at 480";
}

}  // namespace
