#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "layout/ChildList.h"
#include "layout/PointVal.h"

namespace engine {
class Node;
}
class PlexaSprite;
class SpriteDecoder;

// Plays one anim of a layout file: steps through its frames at the anim's rate (timed by the
// engine's clock at each draw), with loops, reverse play, pause and resume, and draws the
// current frame through its layout sprite. Attached to an animated child of a frame it also
// walks the child's path and picks one of four direction anims by the way it goes.
class PlexaAnimation {
  public:
    enum State : int16_t { kStopped = 0, kStarted = 1, kPlaying = 2, kPaused = 3 };
    enum Direction { kNone = -1, kRightDown = 0, kRightUp = 1, kLeftUp = 2, kLeftDown = 3 };

    PlexaAnimation() = default;

    // Set-up. initialize answers 0 (and stays stopped) when the anim has no row.
    int initialize(PlexaSprite* sprite, int animId, int x, int y, int displacementX, int displacementY, int fps,
                   bool visibleAfterStop);
    void setPlexaSprite(PlexaSprite* sprite);
    PlexaSprite* getPlexaSprite() const { return sprite_; }
    void setAnimID(int id);
    void prepareAnim();
    void resetAnimID();
    void setAnimIDList(int rightDown, int leftUp, int rightUp, int leftDown);
    int getAnimID() const { return animId_; }
    int getAnimIdx() const { return animIdx_; }
    int getFrameCount() const { return frameCount_; }

    // Playback.
    int setAnimationState(int state);
    int getAnimationState() const { return state_; }
    void resume();
    void pause();
    void stopAnim();
    void reset();
    void nextFrame();
    void setFPS(int fps) { fps_ = fps; }
    int getFPS() const { return fps_; }
    void setLoopCount(int count) { loopCount_ = count; }
    int getLoopCount() const { return loopCount_; }
    void setCurrentLoop(int loop) { currentLoop_ = loop; }
    int getCurrentLoop() const { return currentLoop_; }
    void setCurrentFrame(int frame) { currentFrame_ = frame; }
    int getCurrentFrame() const { return currentFrame_; }
    int getCurrentFrameID() const;
    void setReverseAnim();
    void resetReverseAnim();
    void toggleReverseAnim();
    bool getReverseAnim() const { return reverse_ != 0; }
    void setVisibileAfterStop(bool visible) { visibleAfterStop_ = visible; }
    bool getVisibileAfterStop() const { return visibleAfterStop_; }
    void toggleVisibility() { visibleAfterStop_ = !visibleAfterStop_; }

    // Position.
    void setPosX(int x);
    int getPosX() const;
    void setPosY(int y);
    int getPosY() const { return posY_; }
    void setFrameX(float x) { frameX_ = x; }
    void setFrameY(float y) { frameY_ = y; }
    float getFrameX() const { return frameX_; }
    float getFrameY() const { return frameY_; }
    int getCurrentFrameWidth() const;
    int getCurrentFrameHeight() const;
    void setDisplacementX(int d) { displacementX_ = d; }
    int getDisplacementX() const { return displacementX_; }
    void setDisplacementY(int d) { displacementY_ = d; }
    int getDisplacementY() const { return displacementY_; }
    void setFlip(int flip, int width);
    int getFlip() const { return flip_; }
    // The second child of the anim's first frame, feet up from the frame's bottom.
    std::optional<PointVal> getFeetCenterPoint() const;

    // Drawing: the first pair answers the state, the second -1.
    int render(engine::Node* layer);
    int drawAnim(engine::Node* layer);
    int render(engine::Node* layer, float x, float y, int flip);
    int drawAnim(engine::Node* layer, float x, float y, int flip);

    // Path.
    void setHyperAnim(PlexaSprite* sprite, int frameId, int childIndex);
    void setAnimPath(const IntTable& rows);
    bool isHyperAnim() const { return pathFlag_ == 1; }
    bool isLinePath() const;
    std::vector<PointVal> getHyperAnimPath() const;
    float getHyperFrameX() const { return isHyperAnim() ? frameX_ : -1.0f; }
    float getHyperFrameY() const { return isHyperAnim() ? frameY_ : -1.0f; }
    void setPathFlip(int flip) { pathFlip_ = static_cast<int16_t>(flip); }
    int getPathFlip() const { return pathFlip_; }
    void setDirection(int direction) { direction_ = direction; }
    int getDirection() const { return direction_; }
    void setHyperAnimDisplacement(int step) { step_ = static_cast<int16_t>(step); }
    int getHyperAnimDisplacement() const { return step_; }
    void setAutoAlign(bool align) { autoAlign_ = align; }
    bool getAutoAlign() const { return autoAlign_; }
    void setZeroDisplacement(bool zero) { zeroDisplacement_ = zero ? 1 : 0; }
    bool getZeroDisplacement() const { return zeroDisplacement_ != 0; }
    static int search(const IntTable& rows, int frameId, int childIndex, int count);
    void nextPoint();
    void nextDestPoint();
    void setDestination(int x, int y);
    void overrideDestination(int x, int y);
    void resetDestination();
    std::optional<PointVal> getCurrentDest() const { return currentDest_; }
    bool isDestinationReached() const { return destinationReached_; }
    void setDirection();
    // target lies on the path segment from `first` to `second`.
    void setNearestPoint(const PointVal& target, const PointVal& first, const PointVal& second);
    bool isNearestPointReached() const { return nearestPointReached_; }
    PointVal getNearestJunction(const PointVal& first, const PointVal& second, const PointVal& target) const;
    std::optional<PointVal> checkIntersection(const PointVal& a1, const PointVal& a2, const PointVal& b1,
                                              const PointVal& b2) const;
    void validateCurrentDest();
    static int getDistance(int x1, int y1, int x2, int y2);

    // Wall-clock milliseconds from the engine's clock, wrapping in 32 bits.
    static int32_t getCurrentTimeinMillis();

  private:
    // Steps frames when the tick is due; false when there is no anim to play.
    bool tick(bool walk);
    // The frame index to draw after the state rules, or -1 for nothing.
    int frameToShow();
    void drawFrameAt(engine::Node* layer, int frameIndex, float x, float y, int flip);
    const ChildList* frameRows() const;
    bool pointPresent(int column) const;
    PointVal pathPoint(int column) const;
    int previousColumn(int column) const;
    int columnOf(const PointVal& p) const;
    void aimAt(const PointVal& dest);

    PlexaSprite* sprite_ = nullptr;
    SpriteDecoder* decoder_ = nullptr;
    int animId_ = -1;
    int directionAnims_[4] = {-1, -1, -1, -1};
    int animIdx_ = -1;
    int frameCount_ = 0;
    float frameX_ = 0;
    float frameY_ = 0;
    int currentFrame_ = -1;
    int32_t lastTick_ = 0;
    int loopCount_ = -1;
    int currentLoop_ = 1;
    int fps_ = 0;
    int posX_ = 0;
    int posY_ = 0;
    int displacementX_ = -1;
    int displacementY_ = -1;
    int16_t state_ = kStopped;
    int16_t pathFlag_ = 0;
    int pathRow_ = 0;
    IntTable pathTable_;
    int direction_ = kNone;
    int16_t pathFlip_ = 0;
    int16_t flip_ = 0;
    int flipWidth_ = 0;
    int16_t zeroDisplacement_ = 0;
    int destColumn_ = 4;
    int8_t newFrame_ = 0;
    int16_t reverse_ = 0;
    std::optional<PointVal> overrideDest_;
    std::optional<PointVal> nearestPoint_;
    std::optional<PointVal> currentDest_;
    double slope_ = 0;
    double intercept_ = 0;
    bool destinationReached_ = false;
    bool nearestPointReached_ = false;
    int16_t step_ = 1;
    bool visibleAfterStop_ = false;
    bool autoAlign_ = true;
};
