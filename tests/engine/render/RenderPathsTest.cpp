// The renderer's short cuts (fills for one-pixel pictures, no blending for opaque ones, culling,
// scaled copies, turned copies) must draw what the plain path draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kSize = 96;

// A picture with detail in every channel and a see-through band, so scaling and blending show.
Texture2D* patterned(int w, int h, bool opaque, bool checker = true) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = checker ? (((x / 4 + y / 4) % 2) ? 220 : 30) : 128;
            p[3] = opaque || y < h / 2 ? 255 : 120;
        }
    }
    auto* t = new Texture2D();
    EXPECT_TRUE(t->initWithData(px.data(), 4, w, h, Size(static_cast<float>(w), static_cast<float>(h))));
    return t;
}

struct Frame {
    std::unique_ptr<Renderer> renderer{Renderer::createOffscreen(kSize, kSize)};
    std::vector<uint8_t> pixels;

    void grab() {
        SDL_Surface* s = renderer->readPixels();
        ASSERT_NE(s, nullptr);
        pixels.assign(static_cast<uint8_t*>(s->pixels), static_cast<uint8_t*>(s->pixels) + s->pitch * s->h);
        SDL_FreeSurface(s);
    }
};

// Largest channel difference, and how many pixels differ by more than a tolerance.
struct Diff {
    int largest = 0;
    int over = 0;
    double mean = 0;
};
Diff compare(const Frame& a, const Frame& b, int tolerance) {
    Diff d;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++d.over;
        d.mean += worst;
    }
    d.mean /= static_cast<double>(a.pixels.size() / 4);
    return d;
}

void quad(float x, float y, float w, float h, Point out[4]) {
    out[0] = Point(x, y);
    out[1] = Point(x + w, y);
    out[2] = Point(x + w, y + h);
    out[3] = Point(x, y + h);
}

const Point kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

class RenderPathsTest : public EngineFixture {
protected:
    // Draws the same frames into two targets, one taking the short cuts and one the plain path.
    void drawBoth(int frames, const std::function<void(Renderer&, Texture2D&, bool)>& draw, bool opaque,
                  bool checker = true) {
        Texture2D* fastTex = patterned(40, 24, opaque, checker);
        Texture2D* plainTex = patterned(40, 24, opaque, checker);
        for (int f = 0; f < frames; ++f) {
            for (Frame* frame : {&fast, &plain}) {
                frame->renderer->clear(Color4B(10, 60, 90, 255));
                draw(*frame->renderer, frame == &fast ? *fastTex : *plainTex, frame == &fast);
            }
        }
        fast.grab();
        plain.grab();
        copyBytes = fast.renderer->scaledCopyBytes();
        fastTex->release();
        plainTex->release();
    }
    Frame fast, plain;
    size_t copyBytes = 0;
};

TEST_F(RenderPathsTest, StretchedSinglePixelIsAFillOfItsTintedColour) {
    const uint8_t pixel[4] = {200, 100, 50, 255};
    for (const Color4B tint : {Color4B(255, 255, 255, 255), Color4B(135, 175, 55, 255), Color4B(255, 255, 255, 128)}) {
        Texture2D* a = new Texture2D();
        Texture2D* b = new Texture2D();
        ASSERT_TRUE(a->initWithData(pixel, 4, 1, 1, Size(500, 400)));
        ASSERT_TRUE(b->initWithData(pixel, 4, 1, 1, Size(500, 400)));
        ASSERT_TRUE(a->hints().singlePixel && a->hints().opaque);
        Point corners[4];
        quad(-20, 7, 110, 60, corners);
        fast.renderer->clear(Color4B(10, 60, 90, 255));
        plain.renderer->clear(Color4B(10, 60, 90, 255));
        fast.renderer->drawTexturedQuad(a->sdlTexture(*fast.renderer), corners, kUv, tint, Renderer::Blend::Normal,
                                        &a->hints());
        plain.renderer->drawTexturedQuad(b->sdlTexture(*plain.renderer), corners, kUv, tint);
        fast.grab();
        plain.grab();
        Diff d = compare(fast, plain, 2);
        EXPECT_EQ(d.over, 0) << "tint alpha " << int(tint.a) << ", largest difference " << d.largest;
        a->release();
        b->release();
    }
}

TEST_F(RenderPathsTest, QuadsOutsideTheTargetOrItsClipAreNotDrawn) {
    Texture2D* t = patterned(40, 24, true);
    SDL_Texture* tex = t->sdlTexture(*fast.renderer);
    Renderer& r = *fast.renderer;
    r.clear(Color4B(0, 0, 0, 255));
    Point corners[4];
    quad(kSize + 1, 10, 40, 24, corners);  // right of the target
    r.drawTexturedQuad(tex, corners, kUv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal, &t->hints());
    quad(10, -30, 40, 24, corners);  // below it
    r.drawTexturedQuad(tex, corners, kUv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal, &t->hints());
    EXPECT_EQ(r.drawCalls(), 0);
    r.beginScissor(Rect(0, 0, 20, 20));
    quad(30, 30, 40, 24, corners);  // on the target but outside the clip
    r.drawTexturedQuad(tex, corners, kUv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal, &t->hints());
    EXPECT_EQ(r.drawCalls(), 0);
    quad(10, 10, 40, 24, corners);  // partly inside: drawn
    r.drawTexturedQuad(tex, corners, kUv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal, &t->hints());
    r.endScissor();
    EXPECT_EQ(r.drawCalls(), 1);
    t->release();
}

// Scaled, tinted or both: the copy made once with the scale and the tint laid on shows what the
// plain path shows.
TEST_F(RenderPathsTest, SteadyScaleAndTintDrawFromACopyWithTheSamePixels) {
    for (bool opaque : {true, false}) {
        for (float scale : {0.4f, 1.0f, 1.75f}) {
            drawBoth(4, [scale](Renderer& r, Texture2D& t, bool withHints) {
                Point corners[4];
                quad(6, 9, std::round(40 * scale), std::round(24 * scale), corners);
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, Color4B(255, 230, 200, 240),
                                   Renderer::Blend::Normal, withHints ? &t.hints() : nullptr);
            }, opaque);
            EXPECT_GT(copyBytes, 0u) << "scale " << scale;
            Diff d = compare(fast, plain, 3);
            EXPECT_EQ(d.over, 0) << "scale " << scale << " opaque " << opaque << ", largest " << d.largest;
        }
    }
}

TEST_F(RenderPathsTest, TurnedQuadMatchesTheTriangleFan) {
    for (float degrees : {30.0f, 90.0f, 200.0f}) {
        drawBoth(1, [degrees](Renderer& r, Texture2D& t, bool withHints) {
            float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
            Point local[4];
            quad(-20, -12, 40, 24, local);
            Point corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i] = Point(48 + local[i].x * c - local[i].y * s, 48 + local[i].x * s + local[i].y * c);
            if (withHints) {
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, Color4B(255, 255, 255, 255),
                                   Renderer::Blend::Normal, &t.hints());
            } else {
                r.drawTexturedPolygon(t.sdlTexture(r), corners, kUv, 4, Color4B(255, 255, 255, 255));
            }
        }, true, false);
        // Turned pictures are sampled a little apart at their edges; the picture must agree.
        Diff d = compare(fast, plain, 100);
        EXPECT_LT(d.mean, 4.0) << degrees << " degrees";
        EXPECT_LT(d.over, 2 * (40 + 24)) << degrees << " degrees, largest " << d.largest;
    }
}

TEST_F(RenderPathsTest, ScaledCopiesStayWithinTheirBudgetWhileTheZoomMoves) {
    Texture2D* t = patterned(40, 24, false);
    Renderer& r = *fast.renderer;
    const size_t budget = 64 * 1024;
    r.setScaledCopyBudget(budget);
    SDL_Texture* tex = t->sdlTexture(r);
    for (int step = 0; step < 60; ++step) {
        float scale = 0.5f + 0.02f * static_cast<float>(step);
        for (int f = 0; f < 3; ++f) {  // each zoom holds long enough to be copied
            r.clear(Color4B(0, 0, 0, 255));
            for (int i = 0; i < 4; ++i) {
                Point corners[4];
                float s = scale * (1 + 0.1f * static_cast<float>(i));
                quad(static_cast<float>(i * 20), 10, std::round(40 * s), std::round(24 * s), corners);
                r.drawTexturedQuad(tex, corners, kUv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal,
                                   &t->hints());
            }
            ASSERT_LE(r.scaledCopyBytes(), budget) << "step " << step;
        }
    }
    EXPECT_GT(r.scaledCopyBytes(), 0u);
    t->release();  // its copies go with it
    EXPECT_EQ(r.scaledCopyBytes(), 0u);
}

}  // namespace

// A picture scaled far past the target is cut to the part that shows, on whole source pixels: the
// part on screen matches the same picture drawn whole into a target that holds all of it.
TEST_F(RenderPathsTest, PictureScaledPastTheTargetIsCutToWhatShows) {
    const Point mirrored[][4] = {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
                                 {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    constexpr int kBigW = 400, kBigH = 300;
    const float w = 40 * 7.3f, h = 24 * 7.3f;
    for (const auto& uv : mirrored) {
        Texture2D* t = patterned(40, 24, false, false);
        std::unique_ptr<Renderer> big{Renderer::createOffscreen(kBigW, kBigH)};
        Renderer& small = *fast.renderer;
        Point corners[4];
        for (Renderer* r : {big.get(), &small}) r->clear(Color4B(10, 60, 90, 255));
        quad(0, 0, w, h, corners);
        big->drawTexturedQuad(t->sdlTexture(*big), corners, uv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal,
                              &t->hints());
        quad(-150, -100, w, h, corners);
        small.drawTexturedQuad(t->sdlTexture(small), corners, uv, Color4B(255, 255, 255, 255), Renderer::Blend::Normal,
                               &t->hints());
        SDL_Surface* a = small.readPixels();
        SDL_Surface* b = big->readPixels();
        ASSERT_TRUE(a && b);
        // Picture-local pixel (lx, ly) from its top-left: small at (lx - 150, ly - (h - 100 - kSize)).
        const int smallTop = kSize - static_cast<int>(std::lround(h - 100)), bigTop = kBigH - static_cast<int>(std::lround(h));
        int over = 0;
        for (int y = std::max(0, smallTop); y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int bx = x + 150, by = y - smallTop + bigTop;
                const uint8_t* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
                const uint8_t* pb = static_cast<const uint8_t*>(b->pixels) + by * b->pitch + bx * 4;
                int worst = 0;
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pa[c] - pb[c]));
                over += worst > 8;
            }
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        EXPECT_EQ(over, 0) << "u0 " << uv[0].x << " v0 " << uv[0].y;
        t->release();
    }
}

// A mirrored picture (flipped sprites, the act's backdrop halves) is drawn from a copy made once
// mirrored, at its scale or at its own size, and shows what the plain path shows.
TEST_F(RenderPathsTest, MirroredPictureDrawsFromAMirroredCopyWithTheSamePixels) {
    const Point mirrored[][4] = {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                 {{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
    for (const auto& uv : mirrored) {
        for (float scale : {1.0f, 1.75f}) {
            // Whole, and at its own size reaching off the target's left edge (the plain path cuts a
            // scaled picture there on whole source pixels, which samples it a little apart).
            for (float x : {6.0f, -25.0f}) {
                if (scale != 1.0f && x < 0) continue;
                drawBoth(4, [&](Renderer& r, Texture2D& t, bool withHints) {
                    Point corners[4];
                    quad(x, 9, std::round(40 * scale), std::round(24 * scale), corners);
                    r.drawTexturedQuad(t.sdlTexture(r), corners, uv, Color4B(255, 255, 255, 255),
                                       Renderer::Blend::Normal, withHints ? &t.hints() : nullptr);
                }, false);
                EXPECT_GT(copyBytes, 0u) << "scale " << scale;
                Diff d = compare(fast, plain, 3);
                EXPECT_EQ(d.over, 0) << "u0 " << uv[0].x << " v0 " << uv[0].y << " scale " << scale << " x " << x
                                     << ", largest " << d.largest;
            }
        }
    }
}

// Whatever lies wholly under an opaque picture drawn later in the frame is not drawn once a frame
// has shown that picture, and the frame is the same; what shows past its edge is still drawn.
TEST_F(RenderPathsTest, DrawsHiddenUnderALaterOpaquePictureAreSkipped) {
    struct Case {
        const char* name;
        float coverX, coverY, coverW, coverH;
        bool hidden;  // the picture under it lies wholly inside
    };
    const Case cases[] = {{"covers the target", -4, -4, kSize + 8, kSize + 8, true},
                          {"covers the picture only", 2, 5, 70, 50, true},
                          {"the picture reaches past it", 20, 5, 70, 50, false}};
    for (const Case& c : cases) {
        Texture2D* cover = patterned(40, 24, true);
        int skipped = 0;
        drawBoth(3, [&](Renderer& r, Texture2D& t, bool withHints) {
            auto scene = [&] {
                Point corners[4];
                quad(10, 12, 40, 24, corners);  // under the cover
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, Color4B(255, 255, 255, 200),
                                   Renderer::Blend::Normal, withHints ? &t.hints() : nullptr);
                r.drawSolidRect(Rect(14, 16, 20, 10), Color4B(200, 20, 20, 160));
                quad(c.coverX, c.coverY, c.coverW, c.coverH, corners);
                r.drawTexturedQuad(cover->sdlTexture(r), corners, kUv, Color4B(255, 255, 255, 255),
                                   Renderer::Blend::Normal, withHints ? &cover->hints() : nullptr);
                quad(30, 30, 40, 24, corners);  // over it: always drawn
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, Color4B(255, 255, 255, 255),
                                   Renderer::Blend::Normal, withHints ? &t.hints() : nullptr);
            };
            if (withHints && r.wantsProbe()) {
                r.beginProbe();
                scene();
                r.endProbe();
            }
            scene();
            if (withHints) skipped = 4 - r.drawCalls();
        }, false);
        EXPECT_EQ(skipped, c.hidden ? 2 : 0) << c.name;
        Diff d = compare(fast, plain, 3);
        EXPECT_EQ(d.over, 0) << c.name << ", largest " << d.largest;
        cover->release();
    }
}

// An opaque solid rectangle upright on whole pixels is a fill; it must lay down what its triangles
// lay down and hide the draws under it as an opaque picture does. The rest stay triangles.
TEST_F(RenderPathsTest, SolidRectanglesFillWhatTheirTrianglesFill) {
    struct Case {
        const char* name;
        Rect rect;
        Color4B color;
        Renderer::Blend blend;
        int skipped;  // draws under it left out once the probe has run
    };
    const Case cases[] = {
        {"opaque over the whole target", Rect(-2, -2, kSize + 4, kSize + 4), Color4B(0, 0, 0, 255), Renderer::Blend::Normal, 2},
        {"opaque over the picture only", Rect(6, 8, 60, 40), Color4B(30, 200, 90, 255), Renderer::Blend::Normal, 1},
        {"see-through", Rect(6, 8, 60, 40), Color4B(200, 40, 120, 128), Renderer::Blend::Normal, 0},
        {"added", Rect(6, 8, 60, 40), Color4B(90, 40, 20, 255), Renderer::Blend::Additive, 0},
        {"off whole pixels", Rect(6.5f, 8.25f, 60, 40), Color4B(30, 200, 90, 255), Renderer::Blend::Normal, 0},
    };
    for (const Case& c : cases) {
        int skipped = 0;
        drawBoth(3, [&](Renderer& r, Texture2D& t, bool fast) {
            // The pictures take the same path in both, so only the rectangle's path differs.
            auto scene = [&] {
                Point corners[4];
                quad(10, 12, 40, 24, corners);  // under the rectangle
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, Color4B(255, 255, 255, 200),
                                   Renderer::Blend::Normal, nullptr);
                r.drawSolidRect(Rect(4, 2, 40, 5), Color4B(200, 20, 20, 160));  // under it only on the whole target
                if (fast) {
                    r.drawSolidRect(c.rect, c.color, c.blend);
                } else {
                    const Point pts[4] = {{c.rect.getMinX(), c.rect.getMinY()}, {c.rect.getMaxX(), c.rect.getMinY()},
                                          {c.rect.getMaxX(), c.rect.getMaxY()}, {c.rect.getMinX(), c.rect.getMaxY()}};
                    r.drawSolidPolygon(pts, 4, c.color, c.blend);
                }
                quad(30, 30, 40, 24, corners);  // over it: always drawn
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, Color4B(255, 255, 255, 255),
                                   Renderer::Blend::Normal, nullptr);
            };
            if (fast && r.wantsProbe()) {
                r.beginProbe();
                scene();
                r.endProbe();
            }
            scene();
            if (fast) skipped = 4 - r.drawCalls();
        }, false);
        EXPECT_EQ(skipped, c.skipped) << c.name;
        Diff d = compare(fast, plain, 0);
        EXPECT_EQ(d.over, 0) << c.name << ", largest " << d.largest;
    }
}

// A picture held at one turn is drawn from a copy turned once, see-through corners and all, and
// shows what SDL's own turned draw shows, tinted or not.
TEST_F(RenderPathsTest, PictureHeldAtOneTurnDrawsFromATurnedCopy) {
    for (float degrees : {30.0f, 200.0f}) {
        for (const Color4B tint : {Color4B(255, 255, 255, 255), Color4B(255, 200, 150, 180)}) {
            drawBoth(4, [&](Renderer& r, Texture2D& t, bool withHints) {
                float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
                Point local[4];
                quad(-20, -12, 40, 24, local);
                Point corners[4];
                for (int i = 0; i < 4; ++i)
                    corners[i] = Point(47.3f + local[i].x * c - local[i].y * s, 45.6f + local[i].x * s + local[i].y * c);
                r.drawTexturedQuad(t.sdlTexture(r), corners, kUv, tint, Renderer::Blend::Normal,
                                   withHints ? &t.hints() : nullptr);
            }, false);
            EXPECT_GT(copyBytes, 0u) << degrees << " degrees";
            Diff d = compare(fast, plain, 3);
            EXPECT_EQ(d.over, 0) << degrees << " degrees, tint alpha " << int(tint.a) << ", largest " << d.largest;
        }
    }
}
