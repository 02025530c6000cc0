// Frames drawn offscreen: the pixels show each module where the conversions put it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "LayoutFixture.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "layout/PlexaCustomSprite.h"
#include "layout/PlexaSprite.h"
#include "layout/SpriteDecoder.h"

namespace {

class LayoutPictureTest : public LayoutFixture {
  protected:
    // Draws the nodes' frame into a picture of the given size; answers its pixels (RGBA32).
    SDL_Surface* draw(engine::Node* content, int width, int height, const std::string& name) {
        engine::Director* director = engine::Director::getInstance();
        EXPECT_TRUE(director->initOffscreen(width, height));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(content);
        director->runWithScene(scene);
        stepFrames(1, 0.016f);
        engine::Renderer* renderer = director->getRenderer();
        const std::string path = scratchDir() + name + ".png";
        EXPECT_TRUE(renderer->savePNG(path));
        // TEMBOLARIA_PICTURES keeps the pictures for looking at.
        if (const char* keep = std::getenv("TEMBOLARIA_PICTURES")) renderer->savePNG(std::string(keep) + "/" + name + ".png");
        return renderer->readPixels();
    }
    static SDL_Color pixel(SDL_Surface* s, int x, int y) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(rgba);
        return c;
    }
    static bool near(SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
    }
};

#define EXPECT_COLOUR(PIC, X, Y, R, G, B)                                                                   \
    do {                                                                                                    \
        SDL_Color c_ = pixel(PIC, X, Y);                                                                    \
        EXPECT_TRUE(near(c_, SDL_Color{R, G, B, 255}))                                                      \
            << "(" << (X) << ", " << (Y) << ") is " << int(c_.r) << "," << int(c_.g) << "," << int(c_.b);   \
    } while (0)

}  // namespace

TEST_F(LayoutPictureTest, PanelFrameShowsItsModulesWhereTheSheetHasThem) {
    PlexaCustomSprite* panel = PlexaCustomSprite::create();
    panel->createSpriteForFileName("Alerts/questAlerts_optim", 6);
    panel->renderFrame(6);
    const SpriteDecoder* d = panel->plexaSprite->getDecoder();
    const int width = d->getFrameWidth(6), height = d->getFrameHeight(6);
    ASSERT_GT(width, 0);
    SDL_Surface* picture = draw(panel, width, height, "questAlerts_frame6");
    ASSERT_NE(picture, nullptr);
    SDL_Surface* sheet = IMG_Load((std::string(TEMBOLARIA_BINARY_DIR) + "/package/Alerts/questAlerts_optim.png").c_str());
    ASSERT_NE(sheet, nullptr);
    // The picture's top-left is the frame's top-left: a module child at (cx, cy) shows the
    // sheet's pixel (sx + u, sy + v) at (cx + u, cy + v).
    const int row = SpriteDecoder::findRow(d->getFrameList(), 6, d->getFrameListRowCount());
    int checked = 0;
    for (const auto& child : d->getFrameModule()[static_cast<size_t>(row)].getList()) {
        if (child[4] != SpriteDecoder::kModule) continue;
        auto cut = d->getSpriteModule(child[0]);
        ASSERT_TRUE(cut);
        for (int u : {2, cut->width / 3, cut->width / 2, cut->width - 3})
            for (int v : {2, cut->height / 4, cut->height / 2, cut->height - 3}) {
                SCOPED_TRACE(std::to_string(u) + "," + std::to_string(v));
                EXPECT_TRUE(near(pixel(picture, child[1] + u, child[2] + v), pixel(sheet, cut->x + u, cut->y + v)));
                ++checked;
            }
    }
    EXPECT_EQ(checked, 16);
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(picture);
}

TEST_F(LayoutPictureTest, NestedFrameDrawsInPlaceAndFlipped) {
    const std::string name = fixtureLayout();
    // Left: frame 3 as it is; right: the same frame with a frame-wide horizontal flip.
    engine::Node* both = engine::Node::create();
    PlexaCustomSprite* plain = PlexaCustomSprite::create();
    plain->createSpriteForFileName(name, 3);
    plain->renderFrame(3);
    both->addChild(plain);
    PlexaCustomSprite* flipped = PlexaCustomSprite::create();
    flipped->createSpriteForFileName(name, 3);
    flipped->plexaSprite->drawFrame(flipped, 3, 0, 0, 1);
    flipped->setPosition(130, 0);
    both->addChild(flipped);
    SDL_Surface* picture = draw(both, 250, 60, "fixture_frame3");
    ASSERT_NE(picture, nullptr);
    // Picture rows count from the top, like the layout. Module 1 (red | yellow) at (0, 0),
    // mirrored by its own flip: yellow | red.
    EXPECT_COLOUR(picture, 5, 10, 255, 255, 0);
    EXPECT_COLOUR(picture, 35, 10, 255, 0, 0);
    // The nested frame at (60, 20) shows module 4, cyan over magenta.
    EXPECT_COLOUR(picture, 85, 25, 0, 255, 255);
    EXPECT_COLOUR(picture, 85, 45, 255, 0, 255);
    EXPECT_COLOUR(picture, 55, 30, 0, 0, 0);
    // The fill box at (0, 40) marks a slot and is not drawn.
    EXPECT_COLOUR(picture, 10, 50, 0, 0, 0);
    // Flipped: module 1's flip is inverted (red | yellow) and, flip 1 under frame flip 1, keeps
    // its place; the nested frame moves to x = |120 - 60 - 50| = 10 and its module mirrors.
    EXPECT_COLOUR(picture, 130 + 5, 10, 255, 0, 0);
    EXPECT_COLOUR(picture, 130 + 35, 10, 255, 255, 0);
    EXPECT_COLOUR(picture, 130 + 30, 25, 0, 255, 255);
    EXPECT_COLOUR(picture, 130 + 30, 45, 255, 0, 255);
    EXPECT_COLOUR(picture, 130 + 85, 30, 0, 0, 0);
    SDL_FreeSurface(picture);
}
