// Frames composed into sprites, the layout node, and the shared cache of decoded files.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "LayoutFixture.h"
#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "layout/PlexaAnimation.h"
#include "layout/PlexaCustomSprite.h"
#include "layout/PlexaSprite.h"
#include "layout/PlexaSpriteCache.h"
#include "layout/SpriteDecoder.h"

using engine::Node;
using engine::Sprite;

namespace {

const char* kFrames =
    "<module count=3>\n"
    "<module_id=1 x=0 y=0 width=30 height=40>\n"
    "<module_id=2 x=30 y=0 width=50 height=30>\n"
    "<module_id=3 x=100 y=50 width=40 height=20>\n"
    "</module>\n"
    "<frame count=4 hyperanim=0 fillcolor=4>\n"
    "<frame_id=1 n width=200 height=100 children=5>\n"
    "<module_id=1 x=10 y=20 flip=0 type=0>\n"
    "<hyperframe_id=2 x=5 y=10 flip=0 type=1>\n"
    "<module_id=7 x=0 y=0 flip=0 type=0>\n"
    "<module_id=1 x=100 y=0 flip=3 type=0>\n"
    "<fillcolor_id=-1 x=0 y=0 width=5 height=5 flip=0 color=\"1, 2, 3\">\n"
    "</frame_id>\n"
    "<frame_id=2 n width=50 height=30 children=2>\n"
    "<module_id=2 x=0 y=0 flip=0 type=0>\n"
    "<fillcolor_id=-1 x=1 y=1 width=5 height=5 flip=0 color=\"1, 2, 3\">\n"
    "</frame_id>\n"
    "<frame_id=3 n width=40 height=40 children=2>\n"
    "<fillcolor_id=-1 x=1 y=1 width=5 height=5 flip=0 color=\"1, 2, 3\">\n"
    "<fillcolor_id=-2 x=10 y=30 width=8 height=4 flip=0 color=\"200, 100, 50\">\n"
    "</frame_id>\n"
    "<frame_id=4 n width=140 height=20 children=1>\n"
    "<module_id=3 x=0 y=0 flip=0 type=0>\n"
    "</frame_id>\n"
    "</frame>\n";

class PlexaSpriteTest : public LayoutFixture {
  protected:
    // A layout of kFrames with a sheet picture of its own.
    std::string framesLayout() {
        const std::string base = writeLayout("frames", kFrames);
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 140, 70, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 90, 90, 90, 255));
        IMG_SavePNG(sheet, (base + ".png").c_str());
        SDL_FreeSurface(sheet);
        return base;
    }
    // A bound node the test owns; released by the caller.
    static PlexaCustomSprite* node(const std::string& name, int frame) {
        auto* n = new PlexaCustomSprite();
        n->init();
        n->createSpriteForFileName(name, frame);
        return n;
    }
    static Sprite* child(Node* n, size_t i) { return dynamic_cast<Sprite*>(n->getChildren().at(i)); }
    static std::string countOf(const std::string& name) {
        auto* entry = PlexaSpriteCache::sharedCache()->getDictionary()->objectForKeyAs<engine::Dictionary>(name);
        return entry ? entry->stringForKey("count") : "none";
    }
};

}  // namespace

TEST_F(PlexaSpriteTest, ModulesLandAtTheirBottomLeftCorners) {
    const std::string name = framesLayout();
    PlexaCustomSprite* n = node(name, 1);
    EXPECT_FLOAT_EQ(n->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(n->getContentSize().height, 100);
    EXPECT_FLOAT_EQ(n->getAnchorPoint().x, 0.5f);
    n->renderFrame(1);
    // Module 1 at (10, 20), the nested frame's module at (5, 10), the flipped module at
    // (100, 0); module 7 has no row and fill boxes are skipped.
    ASSERT_EQ(n->getChildrenCount(), 3u);
    struct Want {
        float x, y, w, h;
        bool flipX, flipY;
    } want[] = {{10, 40, 30, 40, false, false}, {5, 60, 50, 30, false, false}, {100, 60, 30, 40, true, true}};
    for (size_t i = 0; i < 3; ++i) {
        Sprite* s = child(n, i);
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(s->getPosition().x, want[i].x);
        EXPECT_FLOAT_EQ(s->getPosition().y, want[i].y);
        EXPECT_FLOAT_EQ(s->getContentSize().width, want[i].w);
        EXPECT_FLOAT_EQ(s->getContentSize().height, want[i].h);
        EXPECT_FLOAT_EQ(s->getAnchorPoint().x, 0);
        EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 0);
        EXPECT_EQ(s->getZOrder(), 2);
        EXPECT_EQ(s->isFlipX(), want[i].flipX);
        EXPECT_EQ(s->isFlipY(), want[i].flipY);
        EXPECT_EQ(s->getOpacity(), 255);
    }
    // The lookup reports the nested module at (5, 10), which converts to the same place.
    auto slot = n->plexaSprite->getDecoder()->getFrameModule(2, 1);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->x, 5);
    EXPECT_EQ(100 - slot->y - slot->height, 60);

    // Rendering again adds every sprite again.
    n->renderFrame(1);
    EXPECT_EQ(n->getChildrenCount(), 6u);
    n->release();
}

TEST_F(PlexaSpriteTest, SheetRectanglesAreInPixelsAndFillBoxesDrawOnlyWhenAsked) {
    const std::string name = framesLayout();
    engine::Director::getInstance()->setContentScaleFactor(2);
    PlexaCustomSprite* n = node(name, 4);
    n->plexaSprite->setAlpha(128);
    n->renderFrame(4);
    ASSERT_EQ(n->getChildrenCount(), 1u);
    const engine::Rect cut = child(n, 0)->getTextureRect();
    EXPECT_FLOAT_EQ(cut.origin.x, 50);
    EXPECT_FLOAT_EQ(cut.origin.y, 25);
    EXPECT_FLOAT_EQ(cut.size.width, 20);
    EXPECT_FLOAT_EQ(cut.size.height, 10);
    EXPECT_EQ(child(n, 0)->getOpacity(), 128);
    n->release();

    // A frame of fill boxes only adds nothing; asked for, each box is a plain sprite.
    PlexaCustomSprite* fills = node(name, 3);
    fills->renderFrame(3);
    EXPECT_EQ(fills->getChildrenCount(), 0u);
    fills->plexaSprite->drawFrame(fills, 3, 0, 0, false);
    ASSERT_EQ(fills->getChildrenCount(), 2u);
    Sprite* box = child(fills, 1);
    EXPECT_FLOAT_EQ(box->getContentSize().width, 8);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 4);
    EXPECT_EQ(box->getColor(), engine::Color3B(200, 100, 50));
    EXPECT_FLOAT_EQ(box->getPosition().x, 30);  // |40 - 10|
    EXPECT_FLOAT_EQ(box->getPosition().y, 30);
    fills->release();
}

TEST_F(PlexaSpriteTest, AFrameWideFlipMirrorsModulesByTheTable) {
    const std::string name = framesLayout();
    PlexaCustomSprite* n = node(name, 1);
    // Child flips 0 and 3 under frame flips 1, 2 and 3: the sprite's flip is the child's with
    // its low bit inverted (0 -> 1, 3 -> 2) and the position moves as the table says.
    struct Case {
        int flip;
        float x0, y0, x3, y3;
    } cases[] = {
        {1, 160, 40, 100, 0},  // child 0: x mirrored; child 3: y mirrored
        {2, 10, 20, 70, 60},   // child 0: y mirrored; child 3: x mirrored
        {3, 160, 40, 100, 60},  // child 0: x mirrored; child 3: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flip);
        n->removeAllChildren();
        n->plexaSprite->drawFrame(n, 1, 0, 0, c.flip);
        ASSERT_EQ(n->getChildrenCount(), 3u);
        Sprite* first = child(n, 0);
        Sprite* last = child(n, 2);
        EXPECT_FLOAT_EQ(first->getPosition().x, c.x0);
        EXPECT_FLOAT_EQ(first->getPosition().y, c.y0);
        EXPECT_TRUE(first->isFlipX());
        EXPECT_FALSE(first->isFlipY());
        EXPECT_FLOAT_EQ(last->getPosition().x, c.x3);
        EXPECT_FLOAT_EQ(last->getPosition().y, c.y3);
        // Child flip 3 becomes 2: mirrored vertically only.
        EXPECT_FALSE(last->isFlipX());
        EXPECT_TRUE(last->isFlipY());
    }
    n->release();
}

TEST_F(PlexaSpriteTest, AFrameHoldingItselfDrawsDownToTheDepthLimit) {
    const std::string name = writeLayout("loop",
                                         "<module count=1>\n<module_id=1 x=0 y=0 width=4 height=4>\n</module>\n"
                                         "<frame count=1 hyperanim=0 fillcolor=0>\n"
                                         "<frame_id=1 n width=10 height=10 children=3>\n"
                                         "<hyperframe_id=1 x=1 y=0 flip=0 type=1>\n"
                                         "<module_id=1 x=0 y=0 flip=0 type=0>\n"
                                         "<hyperframe_id=1 x=0 y=1 flip=0 type=1>\n"
                                         "</frame_id>\n</frame>\n");
    PlexaCustomSprite* n = node(name, 1);
    n->renderFrame(1);
    // Each level draws its module: a chain of nested copies, branching twice, stops at the
    // depth limit or the visit budget, whichever comes first.
    EXPECT_GT(n->getChildrenCount(), static_cast<unsigned>(SpriteDecoder::kMaxFrameDepth));
    EXPECT_LE(n->getChildrenCount(), static_cast<unsigned>(SpriteDecoder::kMaxChildVisits));
    EXPECT_TRUE(logContains("nests too deep or too often"));
    n->release();
}

TEST_F(PlexaSpriteTest, MissingFilesAndFramesGiveEmptyNodes) {
    PlexaCustomSprite* missing = node("Alerts/noSuchLayout", 1);
    EXPECT_FLOAT_EQ(missing->getContentSize().width, -1);
    EXPECT_FLOAT_EQ(missing->getContentSize().height, -1);
    missing->renderFrame(1);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    missing->release();

    PlexaCustomSprite* unknown = node(framesLayout(), 42);
    EXPECT_FLOAT_EQ(unknown->getContentSize().width, -1);
    unknown->renderFrame(42);
    EXPECT_EQ(unknown->getChildrenCount(), 0u);
    unknown->release();
    EXPECT_EQ(PlexaSpriteCache::sharedCache()->getDictionary()->count(), 0u);
}

TEST_F(PlexaSpriteTest, NodesOfOneFileShareOneDecodedCopy) {
    const std::string name = framesLayout();
    testing::internal::CaptureStdout();
    PlexaCustomSprite* a = node(name, 1);
    PlexaCustomSprite* b = node(name, 2);
    EXPECT_EQ(a->plexaSprite, b->plexaSprite);
    EXPECT_EQ(countOf(name), "2");
    a->release();
    EXPECT_EQ(countOf(name), "1");
    b->release();
    EXPECT_EQ(countOf(name), "none");
    PlexaCustomSprite* c = node(name, 1);
    EXPECT_EQ(countOf(name), "1");
    // Two reads in all: the first node's and the third's.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(), " Result of file opening is:::0"), 2);

    // Binding again gives the first file's use back.
    c->createSpriteForFileName(fixtureLayout(), 1);
    EXPECT_EQ(countOf(name), "none");
    c->release();
    EXPECT_EQ(PlexaSpriteCache::sharedCache()->getDictionary()->count(), 0u);

    // Unloading what was never loaded does nothing.
    PlexaSpriteCache::sharedCache()->unloadSpriteFile("never");
    PlexaSpriteCache::destroyInstance();
    PlexaSpriteCache::sharedCache()->unloadSpriteFile("never");
}

TEST_F(PlexaSpriteTest, TextureSetsThePixelFormatOfLaterTextures) {
    PlexaSprite* sprite = PlexaSpriteCache::sharedCache()->loadSpriteForFileName(fixtureLayout());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    engine::Texture2D* early = engine::Texture2D::createWithColor(engine::Color4B(1, 2, 3, 255), 1, 1);
    sprite->setTexture(early);
    EXPECT_EQ(sprite->getTexture(), early);
    EXPECT_EQ(early->getPixelFormat(), engine::Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(static_cast<int>(engine::Texture2D::defaultAlphaPixelFormat()), 1);
    engine::Texture2D* later = engine::Texture2D::createWithColor(engine::Color4B(1, 2, 3, 255), 1, 1);
    EXPECT_EQ(static_cast<int>(later->getPixelFormat()), 1);
    EXPECT_EQ(sprite->getImageName().substr(sprite->getImageName().size() - 7), "fixture");
}

TEST_F(PlexaSpriteTest, AnimationSlotsFollowTheAnimatedChildren) {
    const std::string name = fixtureLayout();
    PlexaCustomSprite* n = node(name, 1);
    PlexaSprite* sprite = n->plexaSprite;
    EXPECT_EQ(sprite->getHyperAnimCount(1), 1);
    EXPECT_EQ(sprite->getHyperAnimCount(2), 0);
    EXPECT_EQ(sprite->getHyperAnimCount(9), -1);
    // The slot holds an idle animation, not attached to a path: it draws nothing.
    ASSERT_NE(sprite->getHyperAnim(1), nullptr);
    EXPECT_EQ(sprite->getHyperAnim(1), sprite->getHyperAnim(1, 1));
    EXPECT_FALSE(sprite->getHyperAnim(1)->isHyperAnim());
    EXPECT_EQ(sprite->getHyperAnim(1, 2), nullptr);
    n->renderFrame(1);
    const size_t plain = n->getChildrenCount();
    EXPECT_EQ(plain, 4u);  // two module 1, module 2 and the nested frame's module 4

    sprite->clearHyperAnim(1);
    EXPECT_EQ(sprite->getHyperAnim(1), nullptr);
    auto walker = std::make_unique<PlexaAnimation>();
    walker->initialize(sprite, 2, 0, 0, -1, -1, -1, true);
    walker->setAnimIDList(2, 2, 2, 2);
    EXPECT_EQ(sprite->setHyperAnim(std::move(walker), 1), 0);
    EXPECT_EQ(sprite->setHyperAnim(std::make_unique<PlexaAnimation>(), 1), -1);
    PlexaAnimation* attached = sprite->getHyperAnim(1);
    ASSERT_NE(attached, nullptr);
    EXPECT_TRUE(attached->isHyperAnim());
    EXPECT_TRUE(attached->isLinePath());
    // Anim 2 shows frame 1, which holds the animated child again: the draw nests as deep as
    // the limit allows, then stops.
    n->removeAllChildren();
    n->renderFrame(1);
    EXPECT_GT(n->getChildrenCount(), plain);
    EXPECT_TRUE(logContains("nests too deep"));

    PlexaAnimation settings;
    settings.setLoopCount(3);
    EXPECT_EQ(sprite->setHyperAnim(settings, 1, 1), 0);
    EXPECT_EQ(sprite->getHyperAnim(1)->getLoopCount(), 3);
    EXPECT_TRUE(sprite->getHyperAnim(1)->isHyperAnim());
    sprite->clearHyperAnim(1, 1);
    EXPECT_EQ(sprite->getHyperAnim(1, 1), nullptr);
    n->release();

    // The debug bar: 2 x 100 at the point.
    Node* layer = engine::Layer::create();
    drawDebugRect(layer, 3, 4, 255, 0, 0);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(layer->getChildren().at(0)->getContentSize().height, 100);
}
