#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>

#include "engine/nodes/ClippingRectNode.h"
#include "engine/app/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Director::getInstance()->initOffscreen(64, 64));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // A pixel by GL point (origin bottom-left), read from the frame just drawn.
    Color4B at(int x, int y) { return Director::getInstance()->getRenderer()->readPixel(x, 63 - y); }
    static bool near(const Color4B& c, int r, int g, int b, int tolerance = 3) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    Scene* scene = nullptr;
};

#define EXPECT_PIXEL(PX, PY, R, G, B)                                                              \
    do {                                                                                          \
        Color4B c_ = at(PX, PY);                                                                  \
        EXPECT_TRUE(near(c_, R, G, B)) << "(" << PX << "," << PY << ") is " << int(c_.r) << ","   \
                                       << int(c_.g) << "," << int(c_.b);                          \
    } while (0)

TEST_F(RenderTest, SceneDrawsByZWithOpacityClippingAndRotation) {
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)), 0);
    // Added first but higher: the half-transparent blue lies over the green.
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 128), 12, 12);
    blue->setPosition(8, 8);
    scene->addChild(blue, 2);
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 12, 12);
    green->setPosition(2, 2);
    scene->addChild(green, 1);

    // A clip of 10 x 10 at (30, 2) around a white square three times its size.
    ClippingRectNode* clip = ClippingRectNode::create(Size(10, 10));
    clip->setPosition(30, 2);
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 30, 30);
    white->setPosition(-10, -10);
    clip->addChild(white);
    scene->addChild(clip, 3);

    // A 20 x 4 bar tinted yellow, turned upright around its centre at (50, 40).
    Sprite* bar = Sprite::createWithTexture(Texture2D::createWithColor(Color4B(255, 255, 255, 255), 20, 4));
    bar->setColor(Color3B(255, 255, 0));
    bar->setPosition(50, 40);
    bar->setRotation(90);
    scene->addChild(bar, 4);

    stepFrames(1, 0.016f);

    EXPECT_PIXEL(60, 60, 255, 0, 0);   // background
    EXPECT_PIXEL(4, 4, 0, 255, 0);     // green alone
    EXPECT_PIXEL(11, 11, 0, 127, 128);  // blue at half over green
    EXPECT_PIXEL(18, 18, 127, 0, 128);  // blue at half over red
    EXPECT_PIXEL(35, 7, 255, 255, 255);  // inside the clip
    EXPECT_PIXEL(45, 7, 255, 0, 0);      // the white square beyond the clip is cut
    EXPECT_PIXEL(35, 16, 255, 0, 0);
    EXPECT_PIXEL(25, 7, 255, 0, 0);
    EXPECT_PIXEL(50, 33, 255, 255, 0);  // the bar stands upright
    EXPECT_PIXEL(50, 47, 255, 255, 0);
    EXPECT_PIXEL(57, 40, 255, 0, 0);    // not lying flat
    EXPECT_PIXEL(43, 40, 255, 0, 0);

    // Hiding the clip's content and fading the green to nothing leaves the background.
    white->setVisible(false);
    green->setOpacity(0);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(35, 7, 255, 0, 0);
    EXPECT_PIXEL(4, 4, 255, 0, 0);
}

TEST_F(RenderTest, FlippedSpriteShowsItsPictureMirrored) {
    // Left half black, right half white.
    uint8_t pixels[4 * 4 * 4];
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t v = x < 2 ? 0 : 255;
            uint8_t* p = &pixels[(y * 4 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    auto* t = new Texture2D();
    ASSERT_TRUE(t->initWithData(pixels, 4, 4, 4, Size(4, 4)));
    t->autorelease();
    Sprite* s = Sprite::createWithTexture(t);
    s->setScale(8);
    s->setPosition(32, 32);
    scene->addChild(s);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(22, 32, 0, 0, 0);
    EXPECT_PIXEL(42, 32, 255, 255, 255);
    s->setFlipX(true);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(22, 32, 255, 255, 255);
    EXPECT_PIXEL(42, 32, 0, 0, 0);
    // A quarter turn clockwise brings the (now white) left half to the top.
    s->setRotation(90);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(32, 42, 255, 255, 255);
    EXPECT_PIXEL(32, 22, 0, 0, 0);
}

TEST_F(RenderTest, RenderTextureTakesNodesAndSavesThemAsPng) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    LayerColor* square = LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    square->setPosition(8, 0);  // lower-right quarter of the texture
    rt->beginWithClear(0, 1, 0, 1);
    square->visit();
    rt->end();

    std::string path = scratchDir() + "shot.png";
    ASSERT_TRUE(rt->saveToFile(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(rgba->w, 16);
    EXPECT_TRUE(near(pixel(12, 12), 0, 0, 255));  // file rows run top-down: the bottom is the last row
    EXPECT_TRUE(near(pixel(4, 12), 0, 255, 0));
    EXPECT_TRUE(near(pixel(12, 4), 0, 255, 0));
    SDL_FreeSurface(rgba);

    // The render texture's picture shows in the scene like a sprite, centred on its position.
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    rt->setPosition(32, 32);
    scene->addChild(rt);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(36, 28, 0, 0, 255);
    EXPECT_PIXEL(28, 36, 0, 255, 0);
    EXPECT_PIXEL(50, 50, 0, 0, 0);
}

TEST_F(RenderTest, GlStyleScissorClipsWhatIsDrawnBetweenEnableAndDisable) {
    // As a clipping scroll layer does it: switch the test on, set the rectangle, draw, switch off.
    struct Viewport : Node {
        void visit(Renderer& r) override {
            r.setScissorEnabled(true);
            r.setScissorInPoints(10, 10, 20, 20);
            Node::visit(r);
            r.setScissorEnabled(false);
        }
    };
    auto* viewport = new Viewport();
    viewport->autorelease();
    viewport->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 64, 64));
    scene->addChild(viewport);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    after->setPosition(50, 50);
    scene->addChild(after);  // drawn after the viewport: no clip any more
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(20, 20, 255, 255, 255);
    EXPECT_PIXEL(5, 20, 0, 0, 0);
    EXPECT_PIXEL(35, 20, 0, 0, 0);
    EXPECT_PIXEL(20, 35, 0, 0, 0);
    EXPECT_PIXEL(54, 54, 0, 0, 255);
    EXPECT_FALSE(Director::getInstance()->getRenderer()->isScissorEnabled());
}

TEST_F(RenderTest, TexturedPolygonCutsAPicture) {
    // The lower-left half of a 40 x 40 square, its picture's colours modulated to green.
    struct Wedge : Node {
        void draw(Renderer& r) override {
            SDL_Texture* t = texture->sdlTexture(r);
            Point corners[3] = {{0, 0}, {40, 0}, {0, 40}};
            Point uv[3] = {{0, 1}, {1, 1}, {0, 0}};
            r.drawTexturedPolygon(t, corners, uv, 3, Color4B(0, 255, 0, 255));
        }
        Texture2D* texture = nullptr;
    };
    auto* wedge = new Wedge();
    wedge->autorelease();
    wedge->texture = Texture2D::createWithColor(Color4B(255, 255, 255, 255), 4, 4);
    wedge->texture->retain();
    wedge->setPosition(10, 10);
    scene->addChild(wedge);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(15, 15, 0, 255, 0);
    EXPECT_PIXEL(40, 40, 0, 0, 0);
    wedge->texture->release();
}

TEST_F(RenderTest, AdditiveBlendAddsLightAndTexturesChooseTheirFiltering) {
    struct Glow : Node {
        void draw(Renderer& r) override {
            r.drawSolidRect(Rect(0, 0, 20, 20), Color4B(0, 200, 0, 255), Renderer::Blend::Additive);
            r.drawSolidRect(Rect(30, 0, 20, 20), Color4B(0, 200, 0, 255));
        }
    };
    scene->addChild(LayerColor::create(Color4B(200, 0, 0, 255)));
    auto* glow = new Glow();
    glow->autorelease();
    scene->addChild(glow);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(10, 10, 200, 200, 0);  // red and green light add up
    EXPECT_PIXEL(40, 10, 0, 200, 0);    // normal blending covers

    Texture2D* t = Texture2D::createWithColor(Color4B(1, 2, 3, 255), 2, 2);
    Renderer& r = *Director::getInstance()->getRenderer();
    SDL_ScaleMode mode;
    ASSERT_EQ(SDL_GetTextureScaleMode(t->sdlTexture(r), &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    t->setAliasTexParameters();
    ASSERT_EQ(SDL_GetTextureScaleMode(t->sdlTexture(r), &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
}

TEST_F(RenderTest, DesignResolutionScalesPointsToPixels) {
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(32, 32);  // a 32-point window on 64 pixels
    EXPECT_EQ(d->getWinSize(), Size(32, 32));
    EXPECT_EQ(d->getWinSizeInPixels(), Size(64, 64));
    LayerColor* quarter = LayerColor::create(Color4B(255, 255, 255, 255), 16, 16);
    scene->addChild(quarter);
    stepFrames(1, 0.016f);
    EXPECT_PIXEL(30, 30, 255, 255, 255);
    EXPECT_PIXEL(34, 34, 0, 0, 0);
}

}  // namespace
