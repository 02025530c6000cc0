/*
 * Chooses between an object's picture, its locked picture and a spinner, by the files present in
 * the cache folder. setImageWithName() works out the paths and makes the first choice; update()
 * repeats the test on the stored paths while the sprite is waiting. The lock flag has to be set
 * before either call, since it decides which picture is shown.
 */
#include "screens/TkItemImageSprite.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "screens/TkCurrencyItemImageSprite.h"
#include "shell/DeviceHandler.h"

namespace {
bool exists(const std::string& path) {
    return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
}
}  // namespace

TkItemImageSprite* TkItemImageSprite::create() {
    auto* sprite = new TkItemImageSprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

TkItemImageSprite::~TkItemImageSprite() = default;

// Either animation file will do. Without frames the alternate path is empty, so the plist alone
// decides.
bool TkItemImageSprite::filesPresent() const {
    return exists(picturePath) && (exists(animationPath) || exists(alternateAnimationPath));
}

void TkItemImageSprite::showSpinner() {
    init();  // emptied: a plain sprite with no picture
    spinner = TkCurrencyItemImageSprite::addSpinner(this, engine::Point(0, 0));
    waiting = true;
}

// Takes off all children, the spinner being the only one this class adds.
void TkItemImageSprite::dropSpinner() {
    if (!spinner) return;
    removeAllChildrenWithCleanup(false);
    spinner = nullptr;
}

void TkItemImageSprite::showPicture(const std::string& path) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    // When loading fails, the sprite keeps what it showed before.
    if (!texture) return;
    setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // A new texture needs its own rectangle, or the sprite would keep the size it had.
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

void TkItemImageSprite::fitToSlot() {
    float scale = windowSize.width == 480 ? 0.9f : 1.0f;
    // Pictures come in the size of the object's footprint on the map; a big top is far wider than
    // the card, so it shrinks to the slot rather than spill over the card's edge and its texts.
    const engine::Size size = getContentSize();
    // The smallest factor wins and keeps the shape: 300 by 200 in a slot of 150 by 120 gives 0.5
    // from {1, 0.5, 0.6}. An unset slot or an empty picture skips this and also avoids a division
    // by zero.
    if (slotSize.width > 0 && slotSize.height > 0 && size.width > 0 && size.height > 0)
        scale = std::min({scale, slotSize.width / size.width, slotSize.height / size.height});
    setScale(scale);
}

bool TkItemImageSprite::setImageWithName(const std::string& code, const std::string& animationName,
                                         bool byFrames) {
    const std::string folder = DeviceHandler::getInstance()->getCachePath() + "Images/";
    windowSize = engine::Director::getInstance()->getWinSize();
    picturePath = folder + code + "_1.png";
    lockedPicturePath = folder + code + "_0.png";
    if (byFrames) {
        animationPath = folder + animationName + "_2.png";
        alternateAnimationPath = folder + animationName + "_3.png";
    } else {
        animationPath = folder + animationName + "_object_sprite.plist";
        alternateAnimationPath.clear();
    }
    if (!filesPresent()) {
        isItemSelecteble = false;
        // A second call while waiting keeps the present spinner instead of adding another.
        if (waiting) return false;
        showSpinner();
        return false;
    }
    if (!isLocked) {
        showPicture(picturePath);
    } else if (exists(lockedPicturePath)) {
        showPicture(lockedPicturePath);
    } else {
        // A locked card cannot be bought anyway: it counts as loaded behind its spinner.
        showSpinner();
        return true;
    }
    fitToSlot();
    isItemSelecteble = true;
    return true;
}

bool TkItemImageSprite::update() {
    if (!waiting) return true;
    if (!filesPresent()) return false;
    if (!isLocked) {
        dropSpinner();
        showPicture(picturePath);
    } else {
        // Reported as loaded, yet the spinner and the waiting flag stay, so a later update() can
        // still swap in the locked picture.
        if (!exists(lockedPicturePath)) {
            isItemSelecteble = true;
            return true;
        }
        dropSpinner();
        showPicture(lockedPicturePath);
    }
    waiting = false;
    fitToSlot();
    isItemSelecteble = true;
    return true;
}
