#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/nodes/Sprite.h"

// The picture on an object's shop card. Object pictures arrive in the cache folder on demand;
// until the picture and its animation file are there a spinner stands in, and the shop's tick
// lets update() swap the picture in.
class TkItemImageSprite : public engine::Sprite {
  public:
    static TkItemImageSprite* create();
    ~TkItemImageSprite() override;

    // Frames: the animation is code "_2.png" or "_3.png"; otherwise the link id's
    // "_object_sprite.plist". True when the picture counts as loaded.
    bool setImageWithName(const std::string& code, const std::string& animationName, bool byFrames);
    bool update();
    // The room the card gives the picture: a larger picture is scaled down to it, keeping its shape.
    void setSlotSize(const engine::Size& size) { slotSize = size; }

    virtual bool getIsItemSelecteble() const { return isItemSelecteble; }
    virtual void setIsItemSelecteble(bool value) { isItemSelecteble = value; }
    virtual bool getIsLocked() const { return isLocked; }
    virtual void setIsLocked(bool value) { isLocked = value; }
    virtual std::string getImgName() const { return imgName; }
    virtual void setImgName(const std::string& value) { imgName = value; }
    virtual bool getIsAnimationType() const { return isAnimationType; }
    virtual void setIsAnimationType(bool value) { isAnimationType = value; }

    bool isWaiting() const { return waiting; }
    bool hasSpinner() const { return spinner != nullptr; }

  private:
    bool filesPresent() const;
    void showSpinner();
    void dropSpinner();
    void showPicture(const std::string& path);
    void fitToSlot();

    bool waiting = false;
    std::string animationPath;
    std::string alternateAnimationPath;
    std::string lockedPicturePath;
    std::string picturePath;
    engine::Size windowSize;
    engine::Size slotSize;            // none: the picture keeps its own size
    engine::Node* spinner = nullptr;  // a child while shown
    bool isItemSelecteble = false;
    bool isLocked = false;
    std::string imgName;
    bool isAnimationType = false;
};
