#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "layout/ChildList.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine
class PlexaAnimation;
class SpriteDecoder;

// One decoded layout file and its sheet image (the layout name + ".png"): composes frames into
// image nodes. Shared through PlexaSpriteCache. It owns one animation per animated child of
// the file, in the order of the file's animated children.
class PlexaSprite : public engine::Ref {
  public:
    PlexaSprite(const std::string& name, bool readFile);
    ~PlexaSprite() override;

    SpriteDecoder* getDecoder() const { return decoder_.get(); }
    std::string getImageName() const { return imageName_; }
    void setAlpha(uint8_t alpha) { alpha_ = alpha; }
    uint8_t getAlpha() const { return alpha_; }
    void setIgnoreZOrder(bool ignore) { ignoreZOrder_ = ignore; }
    bool getIgnoreZOrder() const { return ignoreZOrder_; }
    engine::Texture2D* getTexture() const { return texture_; }
    // Keeps the texture; textures made from now on take pixel format code 1.
    void setTexture(engine::Texture2D* texture);

    // Adds the frame's image nodes to layer with the frame's bottom-left corner at (x, y).
    // Fill boxes are skipped unless skipFill is false; the flip forms mirror the whole frame
    // (flip code 1 horizontal, 2 vertical, 3 both).
    void drawFrame(engine::Node* layer, int frame, float x, float y);
    void drawFrame(engine::Node* layer, int frame, float x, float y, bool skipFill);
    void drawFrame(engine::Node* layer, int frame, float x, float y, int flip);
    void drawFrame(engine::Node* layer, int frame, float x, float y, int flip, bool skipFill);
    // One module sprite with its bottom-left corner at (x + dx, y + dy), z-order 2.
    void drawModule(engine::Node* layer, int moduleId, float x, float y, float dx, float dy, int flip);
    // One plain box of the fill row's size and colour, z-order 2.
    void drawFillColor(engine::Node* layer, int fillId, float x, float y, int frameWidth, int frameHeight, int flip);

    static int binarySearch(const IntTable& rows, int key, int count);
    // The first row whose first two columns are frameId and childIndex, or -1.
    static int linearSearch(IntTable rows, int frameId, int childIndex, int count);

    // Animation slots of a frame's animated children (n from 1).
    PlexaAnimation* getHyperAnim(int frame) const;
    PlexaAnimation* getHyperAnim(int frame, int n) const;
    int getHyperAnimCount(int frame) const;
    // Puts the animation into the first empty slot and attaches it to that child's path; the
    // layout sprite owns it from then on. Answers the slot index, or -1 (the animation is freed).
    int setHyperAnim(std::unique_ptr<PlexaAnimation> animation, int frame);
    // Copies the animation's settings into the n-th child's slot and attaches that one.
    int setHyperAnim(const PlexaAnimation& animation, int frame, int n);
    void clearHyperAnim(int frame);
    void clearHyperAnim(int frame, int n);

  private:
    struct HyperChild {
        int childIndex;
        int slot;  // -1 when the child has no animation row
    };
    void drawFrameAt(engine::Node* layer, int frame, float x, float y, int flip, bool skipFill);
    // An attached animation drawn at full opacity.
    void drawAnimation(engine::Node* layer, PlexaAnimation* animation);
    PlexaAnimation* pathAnimation(int frameId, int childIndex) const;
    std::vector<HyperChild> hyperChildren(int frame, int* frameId) const;
    int childHeight(int type, int id) const;

    std::unique_ptr<SpriteDecoder> decoder_;
    std::string imageName_;
    engine::Texture2D* texture_ = nullptr;
    bool ignoreZOrder_ = false;
    std::vector<std::unique_ptr<PlexaAnimation>> slots_;
    uint8_t alpha_ = 255;
    // Nesting of the draw under way (nested frames, and frames an animation draws in turn) and
    // the children it may still visit: a frame that holds itself stops at the decoder's limits.
    int depth_ = 0;
    int budget_ = 0;
    bool limitLogged_ = false;
};

// A bar 2 wide and 100 high in the colour, its bottom-left corner at (x, y), z-order 2: for
// seeing where things land while laying out.
void drawDebugRect(engine::Node* layer, float x, float y, uint8_t red, uint8_t green, uint8_t blue);
