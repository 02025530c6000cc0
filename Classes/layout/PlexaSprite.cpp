/*
 * Composes decoded layout frames into sprites on a node. The public drawFrame forms lead to
 * drawFrameAt, which finds the frame's row, walks its children in order, adds modules and fill
 * boxes, recurses into nested frames and runs attached animations, with alpha_, depth_ and budget_
 * shared across the whole draw. Layout y grows downward while node y grows upward, so modules and
 * nested frames are converted on the way. Animations live in slots_, whose index is the row in the
 * decoder's animation list; the slot methods find them by frame and child.
 */
#include "layout/PlexaSprite.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "layout/PlexaAnimation.h"
#include "layout/SpriteDecoder.h"

namespace {

// Modules and fill boxes share this z-order, so z alone doesn't rank them; drawFrameAt puts one on
// top by adding it again later.
constexpr int kModuleZ = 2;

// How a module child moves when the whole frame is flipped (rows: the child's own flip code,
// columns: the frame's flip code 1, 2, 3).
enum Mirror { kKeep, kMirrorX, kMirrorY };
constexpr Mirror kModuleMirror[4][3] = {
    {kMirrorX, kMirrorY, kMirrorX},
    {kKeep, kMirrorX, kMirrorY},
    {kMirrorX, kKeep, kMirrorX},
    {kMirrorY, kMirrorX, kKeep},
};

float f(int32_t v) { return static_cast<float>(v); }

}  // namespace

PlexaSprite::PlexaSprite(const std::string& name, bool readFile)
    : decoder_(std::make_unique<SpriteDecoder>()), imageName_(name) {
    // With readFile false nothing is decoded, so the tables stay empty and no slots are made.
    decoder_->decode(name + ".sprite", readFile);
    slots_.resize(static_cast<size_t>(decoder_->getHyperAnimListRowCount()));
    // Every slot starts filled. setHyperAnim with a unique_ptr looks for an empty slot, so
    // clearHyperAnim has to empty one first.
    for (auto& slot : slots_) slot = std::make_unique<PlexaAnimation>();
}

PlexaSprite::~PlexaSprite() { engine::safeRelease(texture_); }

void PlexaSprite::setTexture(engine::Texture2D* texture) {
    engine::assignRetained(texture_, texture);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGB888);
}

int PlexaSprite::binarySearch(const IntTable& rows, int key, int count) {
    return SpriteDecoder::binarySearch(rows, key, count);
}

int PlexaSprite::linearSearch(IntTable rows, int frameId, int childIndex, int count) {
    return PlexaAnimation::search(rows, frameId, childIndex, count);
}

void PlexaSprite::drawFrame(engine::Node* layer, int frame, float x, float y) { drawFrame(layer, frame, x, y, 0, true); }

void PlexaSprite::drawFrame(engine::Node* layer, int frame, float x, float y, bool skipFill) {
    drawFrame(layer, frame, x, y, 0, skipFill);
}

void PlexaSprite::drawFrame(engine::Node* layer, int frame, float x, float y, int flip) {
    drawFrame(layer, frame, x, y, flip, true);
}

void PlexaSprite::drawFrame(engine::Node* layer, int frame, float x, float y, int flip, bool skipFill) {
    if (!layer) return;
    // Only the outermost call refills the budget. An animation drawn by a frame may come back into
    // drawFrame, and a refill there would let frames that nest each other multiply past the limit.
    if (depth_ == 0) {
        budget_ = SpriteDecoder::kMaxChildVisits;
        limitLogged_ = false;
    }
    drawFrameAt(layer, frame, x, y, flip, skipFill);
}

// Answers -1 for animations, unknown types and missing ids, which the height >= 0 tests in
// drawFrameAt turn into no redraw.
int PlexaSprite::childHeight(int type, int id) const {
    switch (type) {
        case SpriteDecoder::kModule:
            return decoder_->getModuleHeight(id);
        case SpriteDecoder::kHyperFrame:
            return decoder_->getFrameHeight(id);
        case SpriteDecoder::kFillColor:
            if (auto at = SpriteDecoder::binarySearch(decoder_->getFillColorList(), id, decoder_->getFillColorListRowCount());
                at >= 0)
                return decoder_->getFillColorList()[static_cast<size_t>(at)][2];
            return -1;
        default:
            return -1;
    }
}

PlexaAnimation* PlexaSprite::pathAnimation(int frameId, int childIndex) const {
    const int slot = linearSearch(decoder_->getHyperAnimList(), frameId, childIndex, decoder_->getHyperAnimListRowCount());
    // The row number in the animation list is also the slot index. An empty slot, or one whose
    // animation isn't attached, yields null and that child isn't drawn.
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    PlexaAnimation* animation = slots_[static_cast<size_t>(slot)].get();
    return animation && animation->isHyperAnim() ? animation : nullptr;
}

void PlexaSprite::drawAnimation(engine::Node* layer, PlexaAnimation* animation) {
    // Modules take their opacity from alpha_, so it is raised for the animation and restored
    // after, leaving the frame's remaining children at the caller's alpha.
    const uint8_t saved = alpha_;
    alpha_ = 255;
    animation->drawAnim(layer);
    alpha_ = saved;
}

void PlexaSprite::drawFrameAt(engine::Node* layer, int frame, float x, float y, int flip, bool skipFill) {
    // Too deep: this branch stops; too many children: the whole draw does. One line a draw.
    if (depth_ > SpriteDecoder::kMaxFrameDepth || budget_ <= 0) {
        if (!limitLogged_)
            engine::log("PlexaSprite: frame %d of %s nests too deep or too often; not drawn further", frame,
                        imageName_.c_str());
        limitLogged_ = true;
        return;
    }
    // The destructor lowers the depth on each way out, early returns included, so the count is
    // back at 0 for the next outermost draw.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(depth_);
    const SpriteDecoder& d = *decoder_;
    const int row = SpriteDecoder::findRow(d.getFrameList(), frame, d.getFrameListRowCount());
    if (row < 0) return;
    const int frameId = d.getFrameList()[static_cast<size_t>(row)][0];
    const int fw = d.getFrameList()[static_cast<size_t>(row)][1];
    const int fh = d.getFrameList()[static_cast<size_t>(row)][2];
    const IntTable& children = d.getFrameModule()[static_cast<size_t>(row)].getList();
    for (size_t i = 0; i < children.size(); ++i) {
        if (budget_ <= 0) return;
        // A child costs one visit at whatever depth it sits, because the recursion spends the same
        // budget_.
        --budget_;
        const auto& c = children[i];
        const int id = c[0], cx = c[1], cy = c[2], childFlip = c[3], type = c[4];
        switch (type) {
            case SpriteDecoder::kModule: {
                const int mw = d.getModuleWidth(id), mh = d.getModuleHeight(id);
                // Without a frame flip of 1 to 3 the child keeps its own flip code. A child's y is
                // its top, measured down from the frame's top, while the sprite is anchored at its
                // bottom: in a frame 100 high, y 10 and height 20 give 100 - 10 - 20 = 70.
                if (flip < 1 || flip > 3) {
                    drawModule(layer, id, x, y, f(cx), f(fh) - f(cy) - f(mh), childFlip);
                    break;
                }
                float px = x + f(cx), py = y + f(fh) - f(cy) - f(mh);
                if (childFlip >= 0 && childFlip <= 3) {
                    // The table moves a module on one axis at most. In a frame 100 wide, a module
                    // at x 10, 20 wide, with own flip 0 under frame flip 1 gets kMirrorX and lands
                    // at 100 - 10 - 20 = 70. For kMirrorY the mirrored bottom distance is simply
                    // cy.
                    const Mirror m = kModuleMirror[childFlip][flip - 1];
                    if (m == kMirrorX) px = x + (f(fw) - f(cx) - f(mw));
                    if (m == kMirrorY) py = y + f(cy);
                }
                // XOR with 1 swaps 0 with 1 and 2 with 3, which toggles the horizontal flip and
                // keeps the vertical one. Other codes pass through and draw unflipped.
                const int spriteFlip = childFlip >= 0 && childFlip <= 3 ? childFlip ^ 1 : childFlip;
                drawModule(layer, id, px, py, 0, 0, spriteFlip);
                break;
            }
            case SpriteDecoder::kHyperFrame: {
                const int nw = d.getFrameWidth(id), nh = d.getFrameHeight(id);
                const float nx = flip == 1 ? x + std::fabs(f(fw) - f(cx) - f(nw)) : x + f(cx);
                // An unflipped draw passes true here, so fill boxes inside nested frames are left
                // out even when the caller asked for fills.
                drawFrameAt(layer, id, nx, y + f(fh) - f(cy) - f(nh), flip, flip == 0 ? true : skipFill);
                break;
            }
            case SpriteDecoder::kHyperAnim:
                if (PlexaAnimation* a = pathAnimation(frameId, static_cast<int>(i))) {
                    // setFlip is called only when the animation's flip differs from the frame's,
                    // so repeated draws don't set it again. Codes 2 and 3 leave the animation's
                    // flip as it was, and a negative width is passed as 0.
                    if (flip == 0 && a->getFlip() != 0) a->setFlip(0, 0);
                    if (flip == 1 && a->getFlip() != 1) a->setFlip(1, std::max(a->getCurrentFrameWidth(), 0));
                    drawAnimation(layer, a);
                }
                break;
            case SpriteDecoder::kFillColor:
                if (!skipFill) drawFillColor(layer, id, x + f(cx), y + f(cy), fw, fh, flip);
                break;
            default:
                break;
        }
        if (ignoreZOrder_ || i == 0) continue;

        // An animation walking a path in front of or behind its neighbour: whichever reaches
        // lower on the screen is drawn again on top.
        const auto& before = children[i - 1];
        if (before[4] == SpriteDecoder::kHyperAnim) {
            PlexaAnimation* a = pathAnimation(frameId, static_cast<int>(i - 1));
            if (a && !a->isLinePath()) {
                const float bottom = a->getFrameY() + f(a->getCurrentFrameHeight());
                int height = -1;
                float top = f(before[2]);
                if (type == SpriteDecoder::kModule) height = d.getModuleHeight(before[0]);
                else if (type == SpriteDecoder::kHyperFrame) height = d.getFrameHeight(before[0]);
                else if (type == SpriteDecoder::kFillColor && !skipFill) {
                    height = childHeight(SpriteDecoder::kFillColor, before[0]);
                    top = f(cy);
                }
                if (height >= 0 && bottom > top + y + f(height)) drawAnimation(layer, a);
            }
        }
        if (type == SpriteDecoder::kHyperAnim) {
            PlexaAnimation* a = pathAnimation(frameId, static_cast<int>(i));
            const int beforeType = before[4];
            if (a && !a->isLinePath() && beforeType != SpriteDecoder::kHyperAnim) {
                const float bottom = a->getFrameY() + f(a->getCurrentFrameHeight());
                const int height = childHeight(beforeType, before[0]);
                // With y 0, the earlier child at y 40 and 30 high, and the animation's frame
                // ending at 20 + 40 = 60, 70 > 60 holds and the child is drawn again over the
                // animation. The sprites from its first drawing stay in the layer.
                if (height >= 0 && f(before[2]) + y + f(height) > bottom) {
                    float px = x + f(before[1]);
                    if (flip != 0) px = x + std::fabs(f(fw) - f(before[1]) - f(d.getModuleWidth(before[0])));
                    const float py = y + f(before[2]);
                    if (beforeType == SpriteDecoder::kModule) drawModule(layer, before[0], px, py, 0, 0, flip);
                    else if (beforeType == SpriteDecoder::kHyperFrame)
                        drawFrameAt(layer, before[0], px, py, flip, flip == 0);
                    else if (beforeType == SpriteDecoder::kFillColor) drawFillColor(layer, before[0], px, py, fw, fh, flip);
                }
            }
        }
    }
}

void PlexaSprite::drawModule(engine::Node* layer, int moduleId, float x, float y, float dx, float dy, int flip) {
    if (!layer) return;
    const IntTable& modules = decoder_->getModuleList();
    const int row = SpriteDecoder::findRow(modules, moduleId, decoder_->getModuleListRowCount());
    if (row < 0) return;
    const auto& m = modules[static_cast<size_t>(row)];
    // The sheet is measured in pixels, the layout in points.
    float scale = engine::Director::getInstance()->getContentScaleFactor();
    // A factor of zero or less counts as 1, which keeps the divisions valid. With a factor of 2, a
    // module 64 pixels wide is cut as 32 points. Only the sheet rectangle is divided; positions
    // are used as given.
    if (scale <= 0) scale = 1;
    const engine::Rect rect(f(m[1]) / scale, f(m[2]) / scale, f(m[3]) / scale, f(m[4]) / scale);
    engine::Sprite* sprite = engine::Sprite::create(imageName_ + ".png", rect);
    if (!sprite) return;
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(engine::Point(x + dx, y + dy));
    sprite->setOpacity(alpha_);
    sprite->setFlipX(flip == 1 || flip == 3);
    sprite->setFlipY(flip == 2 || flip == 3);
    layer->addChild(sprite, kModuleZ);
}

void PlexaSprite::drawFillColor(engine::Node* layer, int fillId, float px, float py, int frameWidth, int frameHeight,
                                int flip) {
    if (!layer) return;
    const IntTable& fills = decoder_->getFillColorList();
    const int row = SpriteDecoder::binarySearch(fills, fillId, decoder_->getFillColorListRowCount());
    if (row < 0) return;
    const auto& fill = fills[static_cast<size_t>(row)];
    // The casts keep the low 8 bits, so a channel of 300 in the file becomes 44.
    const engine::Color3B colour(static_cast<uint8_t>(fill[3]), static_cast<uint8_t>(fill[4]), static_cast<uint8_t>(fill[5]));
    engine::Texture2D* pixel = engine::Texture2D::createWithColor(engine::Color4B(colour, 255), 1, 1);
    if (!pixel) return;
    engine::Sprite* box = engine::Sprite::createWithTexture(pixel, engine::Rect(0, 0, f(fill[1]), f(fill[2])));
    if (!box) return;
    box->setColor(colour);
    box->setAnchorPoint(engine::Point(0, 0));
    const float w = f(frameWidth), h = f(frameHeight);
    // The code decides which coordinates are measured from the far edge. In a frame 100 by 80,
    // (30, 20) goes to (70, 60) for code 1 and to (70, 20) for code 3. The absolute value keeps a
    // measured distance from going negative.
    switch (flip) {
        case 0:
            box->setPosition(engine::Point(std::fabs(w - px), std::fabs(h - std::fabs(h - py))));
            break;
        case 1:
            box->setPosition(engine::Point(std::fabs(w - px), std::fabs(h - py)));
            break;
        case 3:
            box->setPosition(engine::Point(std::fabs(w - px), py));
            break;
        default:
            box->setPosition(engine::Point(px, py));
            break;
    }
    layer->addChild(box, kModuleZ);
}

// ---- Animation slots ----

std::vector<PlexaSprite::HyperChild> PlexaSprite::hyperChildren(int frame, int* frameId) const {
    std::vector<HyperChild> out;
    const SpriteDecoder& d = *decoder_;
    const int row = SpriteDecoder::findRow(d.getFrameList(), frame, d.getFrameListRowCount());
    // The -1 marks a missing frame, which getHyperAnimCount tells apart from a frame without
    // animations. frameId must not be null when the frame has animated children, because the slot
    // lookup reads the id back through it.
    if (frameId) *frameId = row < 0 ? -1 : d.getFrameList()[static_cast<size_t>(row)][0];
    if (row < 0) return out;
    const IntTable& children = d.getFrameModule()[static_cast<size_t>(row)].getList();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i][4] != SpriteDecoder::kHyperAnim) continue;
        // The index counts children of every type, since the decoder keys its animation rows by
        // position in the whole child list. With a module at 0 and an animation at 1, the lookup
        // uses 1 although it is the first animation.
        const int slot = linearSearch(d.getHyperAnimList(), *frameId, static_cast<int>(i), d.getHyperAnimListRowCount());
        // A child without an animation row stays in the result with slot -1, so the numbering by n
        // doesn't shift.
        out.push_back({static_cast<int>(i), slot < static_cast<int>(slots_.size()) ? slot : -1});
    }
    return out;
}

PlexaAnimation* PlexaSprite::getHyperAnim(int frame) const {
    int frameId = -1;
    // The first filled slot wins; an empty or missing one earlier in the frame is passed over.
    for (const HyperChild& c : hyperChildren(frame, &frameId))
        if (c.slot >= 0 && slots_[static_cast<size_t>(c.slot)]) return slots_[static_cast<size_t>(c.slot)].get();
    return nullptr;
}

PlexaAnimation* PlexaSprite::getHyperAnim(int frame, int n) const {
    int frameId = -1;
    const auto children = hyperChildren(frame, &frameId);
    // n counts from 1 here and in the other n forms, so 0 and values beyond the number of animated
    // children find nothing.
    if (n < 1 || n > static_cast<int>(children.size())) return nullptr;
    const int slot = children[static_cast<size_t>(n - 1)].slot;
    return slot < 0 ? nullptr : slots_[static_cast<size_t>(slot)].get();
}

int PlexaSprite::getHyperAnimCount(int frame) const {
    int frameId = -1;
    const auto children = hyperChildren(frame, &frameId);
    return frameId == -1 ? -1 : static_cast<int>(children.size());
}

int PlexaSprite::setHyperAnim(std::unique_ptr<PlexaAnimation> animation, int frame) {
    if (!animation) return -1;
    int frameId = -1;
    for (const HyperChild& c : hyperChildren(frame, &frameId)) {
        // Filled slots are passed over, so an animation already in place isn't replaced.
        if (c.slot < 0 || slots_[static_cast<size_t>(c.slot)]) continue;
        auto& slot = slots_[static_cast<size_t>(c.slot)];
        slot = std::move(animation);
        slot->setHyperAnim(this, frameId, c.childIndex);
        return c.slot;
    }
    return -1;
}

int PlexaSprite::setHyperAnim(const PlexaAnimation& animation, int frame, int n) {
    int frameId = -1;
    const auto children = hyperChildren(frame, &frameId);
    if (n < 1 || n > static_cast<int>(children.size())) return -1;
    const HyperChild& c = children[static_cast<size_t>(n - 1)];
    if (c.slot < 0) return -1;
    auto& slot = slots_[static_cast<size_t>(c.slot)];
    if (!slot) slot = std::make_unique<PlexaAnimation>();
    // The copy is skipped when the caller passes the very animation this slot holds. Attaching
    // follows the copy, so the slot ends up bound to this child and not to whatever the source was
    // bound to.
    if (slot.get() != &animation) *slot = animation;
    slot->setHyperAnim(this, frameId, c.childIndex);
    return c.slot;
}

void PlexaSprite::clearHyperAnim(int frame) {
    int frameId = -1;
    for (const HyperChild& c : hyperChildren(frame, &frameId)) {
        if (c.slot >= 0 && slots_[static_cast<size_t>(c.slot)]) {
            // One slot is emptied per call, the first filled one. Pointers that getHyperAnim gave
            // out for it dangle from here on.
            slots_[static_cast<size_t>(c.slot)].reset();
            return;
        }
    }
}

void PlexaSprite::clearHyperAnim(int frame, int n) {
    int frameId = -1;
    const auto children = hyperChildren(frame, &frameId);
    if (n < 1 || n > static_cast<int>(children.size())) return;
    const int slot = children[static_cast<size_t>(n - 1)].slot;
    // Resetting a slot that is already empty changes nothing.
    if (slot >= 0) slots_[static_cast<size_t>(slot)].reset();
}

void drawDebugRect(engine::Node* layer, float x, float y, uint8_t red, uint8_t green, uint8_t blue) {
    if (!layer) return;
    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(red, green, blue, 255), 2, 100);
    if (!bar) return;
    bar->setAnchorPoint(engine::Point(0, 0));
    bar->setPosition(engine::Point(x, y));
    layer->addChild(bar, 2);
}
