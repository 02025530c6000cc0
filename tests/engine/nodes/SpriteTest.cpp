/*
 * Writes small PNGs and frame lists to the scratch directory and checks how textures, frames,
 * animations and sprites come out of them, including when a file is missing, broken or cut short.
 * Sprites made from file names or frame names get their pictures through the shared texture and
 * frame caches, so each test ends by destroying both. Tests that read pixels from the screen first
 * give the director an offscreen renderer, then run a scene, add the sprite and step a frame.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>

#include "engine/app/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SpriteTest : public EngineFixture {
protected:
    // Both caches are singletons and would outlive the test. Names such as "f.png" are used by
    // more than one test, so entries left behind could answer for a later test's files.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        EngineFixture::TearDown();
    }
    // A PNG whose pixels are given row by row from the top, one RGBA value each.
    std::string png(const std::string& name, int w, int h, const std::vector<uint32_t>& rgba) {
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which
        // is why the loop writes single bytes instead of whole words.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t v = rgba[static_cast<size_t>(y * w + x)];
                // Rows start at multiples of the pitch, which may be larger than w * 4 when rows
                // are padded.
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // The top byte is red and the lowest alpha: 0xff0000ff is stored as 255, 0, 0,
                // 255.
                p[0] = v >> 24;
                p[1] = (v >> 16) & 0xff;
                p[2] = (v >> 8) & 0xff;
                p[3] = v & 0xff;
            }
        }
        std::string path = scratchDir() + name;
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    std::string file(const std::string& name, const std::string& text) {
        std::string path = scratchDir() + name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned.
        std::ofstream(path) << text;
        return path;
    }
    // Wraps ready-made frame entries in a complete list. With an empty texture name the key is
    // left out altogether, which is how a test reaches the fallback to the list's own name.
    static std::string plist(const std::string& frames, int format, const std::string& texture = "") {
        std::string meta = "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
        if (!texture.empty()) meta += "<key>textureFileName</key><string>" + texture + "</string>";
        meta += "</dict>";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
               "</dict>" + meta + "</dict></plist>\n";
    }
};

constexpr uint32_t kBlack = 0x000000ff;
constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kRed = 0xff0000ff;

TEST_F(SpriteTest, TextureCacheKnowsSizesBeforeDecodingAndDropsByKey) {
    std::string path = png("pic.png", 6, 3, std::vector<uint32_t>(18, kRed));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(6, 3));
    EXPECT_FALSE(t->isLoaded());  // only the header was read
    // A second request for the same path gives the same object, still without decoding it.
    EXPECT_EQ(cache->addImage(path), t);
    EXPECT_EQ(cache->textureForKey(path), t);
    // Asking for the surface is what makes the texture decode its pixels; before this call just
    // the size was known.
    ASSERT_NE(t->surface(), nullptr);
    EXPECT_TRUE(t->isLoaded());

    Texture2D* made = Texture2D::createWithColor(Color4B(1, 2, 3, 4), 2, 2);
    cache->addTexture(made, "ground");
    EXPECT_EQ(cache->textureForKey("ground"), made);
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->textureForKey(path), nullptr);
    // The picture went by its path, so "ground" is the one entry left.
    EXPECT_EQ(cache->count(), 1u);
    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
}

// Callers size and place by the picture: a missing one leaves the sprite empty, not a made-up size.
TEST_F(SpriteTest, MissingPictureLeavesTheSpriteEmptyAndLogsOneLine) {
    std::string junk = file("junk.png", "not a picture");
    EXPECT_EQ(TextureCache::getInstance()->addImage(junk), nullptr);
    // Covers a missing file, a missing file with a rectangle, a file that is no picture and an
    // unknown frame name. The first path appears three times on purpose: the log count below
    // depends on it.
    Sprite* missing[] = {Sprite::create("Nowhere/missing.png"), Sprite::create("Nowhere/missing.png"),
                         Sprite::create("Nowhere/missing.png", Rect(0, 0, 30, 30)), Sprite::create(junk),
                         Sprite::createWithSpriteFrameName("nowhere.png")};
    for (Sprite* s : missing) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        // This holds for the sprite given a 30 x 30 rectangle too: without a texture the requested
        // size is dropped.
        EXPECT_EQ(s->getTextureRect().size, Size(0, 0));
    }
    // Three sprites asked for this path, yet the failure is to be logged once, not once per
    // sprite.
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("Nowhere/missing.png") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // Scaled up and at the centre, it still draws nothing.
    ASSERT_TRUE(Director::getInstance()->initOffscreen(40, 40));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    missing[0]->retain();  // past the first frame's pool
    stepFrames(1, 0.016f);
    // The background is measured, not assumed, so the later comparison holds whatever colour an
    // empty scene has.
    const Color4B before = Director::getInstance()->getRenderer()->readPixel(20, 20);
    missing[0]->setPosition(20, 20);
    // Even a picture one unit wide would now cover 15 to 25 on both axes, so both probes, (20, 20)
    // and (17, 17), would fall inside it.
    missing[0]->setScale(10);
    scene->addChild(missing[0]);
    // The scene holds the sprite from here on, so the test's own reference can go.
    missing[0]->release();
    stepFrames(1, 0.016f);
    EXPECT_EQ(Director::getInstance()->getRenderer()->readPixel(20, 20), before);
    EXPECT_EQ(Director::getInstance()->getRenderer()->readPixel(17, 17), before);
}

TEST_F(SpriteTest, PictureThatFailsToDecodeKeepsItsSizeAndDrawsThePlaceholder) {
    std::string path = png("cut.png", 20, 10, std::vector<uint32_t>(200, kRed));
    {
        std::ifstream in(path, std::ios::binary);
        // The bytes must be read before the next line, as opening the file with trunc empties it.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A PNG's signature takes 8 bytes and its header chunk 25, so the size is complete within
        // the first 33 and the cut at 40 falls in what follows.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, 40);  // header, no pixels
    }
    Sprite* s = Sprite::create(path);
    // The size comes from the intact header. The decode fails later, when the surface is
    // requested, and the placeholder has to keep 20 x 10 so that layout based on it stays valid.
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    ASSERT_NE(s->getTexture()->surface(), nullptr);
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    EXPECT_EQ(s->getTexture()->getContentSize(), Size(20, 10));
}

TEST_F(SpriteTest, SpriteTakesTextureRectFlipColourAndOpacity) {
    Texture2D* t = Texture2D::createWithColor(Color4B(255, 255, 255, 255), 32, 16);
    Sprite* s = Sprite::createWithTexture(t, Rect(4, 2, 10, 6));
    EXPECT_EQ(s->getContentSize(), Size(10, 6));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    // A new rectangle also resizes the sprite, from 10 x 6 to 8 x 8.
    s->setTextureRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    s->setFlipX(true);
    s->setColor(Color3B(1, 2, 3));
    s->setOpacity(7);
    EXPECT_TRUE(s->isFlipX());
    EXPECT_EQ(s->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(s->getOpacity(), 7);
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, FrameListsKeepFileOrderInEveryFormat) {
    png("sheet.png", 8, 8, std::vector<uint32_t>(64, kWhite));
    // The same frame is written in three list formats, and each must give the same rectangle,
    // offset and original size.
    struct Case {
        int format;
        std::string frames;
        Rect rect;
        bool rotated;
        Point offset;
        Size original;
    };
    // "zeta.png" stands before "alpha.png" so that sorting by name would show up as a wrong order.
    // Format 0 has no rotation key, and its original height of -6 must come out as 6. In format 3
    // the second frame leaves out its optional keys and the first also has an alias.
    const Case cases[] = {
        {0,
         "<key>zeta.png</key><dict><key>x</key><real>1</real><key>y</key><real>2</real><key>width</key><real>3</real>"
         "<key>height</key><real>4</real><key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><real>5</real><key>originalHeight</key><real>-6</real></dict>"
         "<key>alpha.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real><key>width</key><real>1</real>"
         "<key>height</key><real>1</real></dict>",
         Rect(1, 2, 3, 4), false, Point(0.5f, -1), Size(5, 6)},
        {2,
         "<key>zeta.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0.5,-1}</string>"
         "<key>rotated</key><true/><key>sourceSize</key><string>{5,6}</string></dict>"
         "<key>alpha.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string><key>offset</key><string>{0,0}</string>"
         "<key>rotated</key><false/><key>sourceSize</key><string>{1,1}</string></dict>",
         Rect(1, 2, 3, 4), true, Point(0.5f, -1), Size(5, 6)},
        {3,
         "<key>zeta.png</key><dict><key>textureRect</key><string>{{1,2},{3,4}}</string><key>spriteOffset</key>"
         "<string>{0.5,-1}</string><key>textureRotated</key><true/><key>spriteSourceSize</key><string>{5,6}</string>"
         "<key>aliases</key><array><string>z.png</string></array></dict>"
         "<key>alpha.png</key><dict><key>textureRect</key><string>{{0,0},{1,1}}</string></dict>",
         Rect(1, 2, 3, 4), true, Point(0.5f, -1), Size(5, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // All three lists use the same frame names, so without this a list that failed to register
        // its frames could pass on those of the list before.
        cache->removeSpriteFrames();
        std::string list = file("sheet" + std::to_string(c.format) + ".plist", plist(c.frames, c.format, "sheet.png"));
        ASSERT_TRUE(cache->addSpriteFramesWithFile(list));
        // The names come in file order and without aliases: "z.png" is not among them although
        // format 3 can find a frame by it.
        EXPECT_EQ(cache->frameNamesForFile(list), (std::vector<std::string>{"zeta.png", "alpha.png"}));
        SpriteFrame* f = cache->spriteFrameByName("zeta.png");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), c.rect);
        EXPECT_EQ(f->isRotated(), c.rotated);
        EXPECT_EQ(f->getOffset(), c.offset);
        EXPECT_EQ(f->getOriginalSize(), c.original);
        ASSERT_NE(f->getTexture(), nullptr);
        EXPECT_EQ(f->getTexture()->getContentSize(), Size(8, 8));
        Sprite* s = Sprite::createWithSpriteFrameName("zeta.png");
        // The sprite takes the untrimmed size, 5 x 6, not the 3 x 4 that the sheet stores, so
        // trimming does not change layout.
        EXPECT_EQ(s->getContentSize(), c.original);
        EXPECT_TRUE(s->isFrameDisplayed(f));
    }
    // Works after the loop because format 3 comes last and its frames are still in the cache.
    EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("z.png"), nullptr);  // the alias
}

TEST_F(SpriteTest, FrameListFailuresAreResults) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile(scratchDir() + "none.plist"));
    // The tags are never closed, so parsing fails and the result is false, just as for the absent
    // file above.
    EXPECT_FALSE(cache->addSpriteFramesWithFile(file("bad.plist", "<plist><dict>")));
    EXPECT_EQ(cache->spriteFrameByName("anything.png"), nullptr);
    Sprite* s = Sprite::createWithSpriteFrameName("anything.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_TRUE(logContains("anything.png"));
    // Without a texture name the list's own name with ".png" is used.
    png("own.png", 4, 4, std::vector<uint32_t>(16, kWhite));
    std::string list = file("own.plist", plist("<key>f.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>", 1));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(list));
    EXPECT_EQ(cache->spriteFrameByName("f.png")->getTexture()->getContentSize(), Size(4, 4));
    // Removal goes by the list's path and takes out the frames that came from it.
    cache->removeSpriteFramesFromFile(list);
    EXPECT_EQ(cache->spriteFrameByName("f.png"), nullptr);
}

// A list whose sheet is missing keeps its frames' sizes for layout and draws nothing, as a missing
// picture does; an animation frame of a missing picture is empty and keeps the animation's length.
TEST_F(SpriteTest, FramesOfAMissingSheetKeepTheirSizeAndDrawNothing) {
    std::string list = file("lost.plist", plist("<key>f.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string></dict>",
                                                1, "lost.png"));
    // The missing sheet is logged but does not make the list fail, since the frames' geometry is
    // still usable.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list));
    EXPECT_TRUE(logContains("lost.png"));
    Sprite* s = Sprite::createWithSpriteFrameName("f.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    // The size comes from the list, unlike a sprite made straight from a missing picture, which is
    // 0 x 0.
    EXPECT_EQ(s->getContentSize(), Size(20, 10));

    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFileName(png("here.png", 2, 2, std::vector<uint32_t>(4, kRed)));
    animation->addSpriteFrameWithFileName(scratchDir() + "gone.png");
    // The frame without a picture still counts, so the animation does not get shorter.
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[1]->getTexture(), nullptr);

    ASSERT_TRUE(Director::getInstance()->initOffscreen(40, 40));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    s->retain();  // past the first frame's pool
    stepFrames(1, 0.016f);
    const Color4B before = Director::getInstance()->getRenderer()->readPixel(20, 20);
    s->setPosition(20, 20);
    // At twice its size the sprite covers x 0..40 and y 10..30, so the probe at (20, 20) would
    // show anything it drew.
    s->setScale(2);
    scene->addChild(s);
    s->release();
    stepFrames(1, 0.016f);
    EXPECT_EQ(Director::getInstance()->getRenderer()->readPixel(20, 20), before);
}

TEST_F(SpriteTest, RotatedAndTrimmedFramesDrawUpright) {
    // The frame is two pixels wide, black then white; the sheet keeps it turned a quarter
    // clockwise, so its left pixel is on top. A 3 x 3 sheet leaves room around it.
    png("turned.png", 3, 3, {kRed, kBlack, kRed, kRed, kWhite, kRed, kRed, kRed, kRed});
    // The rectangle gives the upright size, 2 x 1, at the sheet's corner (1, 0). Being rotated, it
    // takes up one column and two rows there: black at (1, 0), white at (1, 1). Read without the
    // turn it would take in the red pixel at (2, 0).
    std::string list = file("turned.plist",
                            plist("<key>bw.png</key><dict><key>frame</key><string>{{1,0},{2,1}}</string>"
                                  "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                                  "<key>sourceSize</key><string>{2,1}</string></dict>",
                                  2, "turned.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list));
    ASSERT_TRUE(Director::getInstance()->initOffscreen(64, 64));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The negative z puts the blue layer behind the sprite, so any red that leaks in from the
    // sheet stands out.
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), -1);
    Sprite* s = Sprite::createWithSpriteFrameName("bw.png");
    EXPECT_EQ(s->getContentSize(), Size(2, 1));
    s->setScale(16);
    s->setPosition(32, 32);  // spans x 16..48, y 24..40
    scene->addChild(s);
    stepFrames(1, 0.016f);
    Renderer* r = Director::getInstance()->getRenderer();
    // The two frame pixels meet at x = 32: 20 lies in the left, black half and 44 in the right,
    // white one. Swapped colours would mean the frame was turned the wrong way.
    EXPECT_EQ(r->readPixel(20, 32), Color4B(0, 0, 0, 255));
    EXPECT_EQ(r->readPixel(44, 32), Color4B(255, 255, 255, 255));
    // Nothing of the sheet's red around the frame shows: just outside is the blue background.
    EXPECT_EQ(r->readPixel(32, 22), Color4B(0, 0, 255, 255));
    // Rows 22 and 42 are two pixels or so beyond the sprite's 24..40, and column 14 is just left
    // of its 16..48.
    EXPECT_EQ(r->readPixel(32, 42), Color4B(0, 0, 255, 255));
    EXPECT_EQ(r->readPixel(14, 32), Color4B(0, 0, 255, 255));
}

}  // namespace
