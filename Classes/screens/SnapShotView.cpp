/*
 * Builds the snapshot dialog around one picture file in the cache folder and carries out its three
 * buttons. showAlert() makes the children anew from that file; Save and Share both go through
 * makeCopy(), which prepares the folder, names the copy and leaves the writing to copyFile(). Each
 * button path deletes the cached picture and then takes the view off its parent, so any copy has
 * to be made first. Closing does not end the single instance: it lives until destroyInstance().
 */
#include "screens/SnapShotView.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "net/FacebookHandler.h"
#include "net/JavaBridge.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"

using namespace engine;

namespace {

// Holds the reference from creation until destroyInstance() gives it back, which is why a closed
// dialog can be shown again.
SnapShotView* instance = nullptr;

constexpr float kTilt = -5;

// Joined without a separator, so the cache path has to end in "/" already.
std::string picturePath() { return DeviceHandler::getInstance()->getCachePath() + SnapShotView::kPictureName; }

// A path that is missing or cannot be examined answers false, the same as a plain file.
bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

SnapShotView* SnapShotView::getInstance() {
    if (!instance) {
        instance = new SnapShotView();
        instance->init();
    }
    return instance;
}

// The pointer is cleared before the view goes, so code run by the removal finds exists() false and
// cannot get hold of the view being torn down.
void SnapShotView::destroyInstance() {
    SnapShotView* view = instance;
    instance = nullptr;
    if (view) {
        view->removeFromParentAndCleanup(true);
        view->release();
    }
}

bool SnapShotView::exists() { return instance != nullptr; }

bool SnapShotView::init() {
    if (!LayerColor::init()) return false;
    setColor(Color3B(255, 255, 255));
    setOpacity(0);
    float width = Director::getInstance()->getWinSize().width;
    // Up to 960 wide the scale follows the width: 480 gives 0.5 and 800 gives 0.83.
    frameScale = width >= 960 ? 0.9f : width / 960;
    return true;
}

// For example "/sdcard/Android/data/game/" gives "/sdcard/Tembolaria", while "/tmp/cache/" has no
// "/Android" and gives "/tmp/cache/Tembolaria".
std::string SnapShotView::copyFolderFor(const std::string& cachePath) {
    std::string::size_type android = cachePath.find("/Android");
    std::string base = android == std::string::npos ? cachePath : cachePath.substr(0, android);
    // The desktop cache path ends in "/": no doubled separator.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/Tembolaria";
}

SnapShotView* SnapShotView::showScreenShotAlert() {
    DeviceHandler::getInstance()->playEffect("Cannon_images/Music/camera1.wav");
    showAlert();
    return this;
}

void SnapShotView::showAlert() {
    // The view is reused, so the children of the last showing have to go before new ones are
    // added.
    removeAllChildren();
    Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    setPosition(0, 0);
    float width = Director::getInstance()->getWinSize().width;
    frameScale = width >= 960 ? 0.9f : width / 960;

    Sprite* frame = Sprite::create("Snap_Shot/snap_shot_bg_hd.png");
    // On a window wide for its height (854 x 480) the width's scale would reach the top edge: the
    // frame stands no higher than nine tenths of the window, leaving Close room above it.
    const float frameHigh = frame->getContentSize().height;
    if (frameHigh > 0) frameScale = std::min(frameScale, 0.9f * win.height / frameHigh);
    frame->setPosition(win.width / 2, win.height / 2);
    frame->setScale(frameScale);
    addChild(frame, 3);
    float bw = frame->getContentSize().width, bh = frame->getContentSize().height;

    // A picture left in the cache from a run before must not show in place of this one.
    TextureCache::getInstance()->removeTextureForKey(picturePath());
    Sprite* picture = Sprite::create(picturePath());
    // A picture without a size is left out and the empty frame still shows; the window's sides are
    // tested because they divide below.
    if (picture->getContentSize().width > 0 && win.width > 0 && win.height > 0) {
        float shrink = win.width == 480 ? 0.07f : 0.1f;
        // The factors suit a picture as large as the window: at 960 wide with frameScale 0.9 it is
        // drawn 0.8 of the frame's own width, a little inside the frame's 0.9.
        picture->setScaleX(bw / win.width * (frameScale - shrink));
        picture->setScaleY(bh / win.height * (frameScale - 0.1f));
        picture->setPosition(win.width / 2, win.height / 2 - 4);
        picture->setRotation(kTilt);
        addChild(picture, 1);
    }

    // Title and menu are children of the frame, placed by its unscaled size, so they shrink along
    // with it.
    Label* title = Label::create("Snap Shot", "AboutUs/CooperBlackStd.ttf", 30, Size(340, 40), TextHAlignment::Center);
    title->setColor(Color3B(255, 255, 0));
    title->setPosition(0.46f * bw, 0.905f * bh);
    title->setRotation(kTilt);
    frame->addChild(title);

    MenuItemSprite* save = MenuItemSprite::create(Sprite::create("Snap_Shot/Save.png"), nullptr,
                                                  [this](Ref*) { saveButtonAction(); });
    save->setPosition(0.75f * bw, bh / 10);
    MenuItemSprite* share = MenuItemSprite::create(Sprite::create("Alerts/Share.png"), nullptr,
                                                   [this](Ref*) { shareButtonAction(); });
    share->setPosition(bw / 3, bh / 20);
    MenuItemSprite* close = MenuItemSprite::create(Sprite::create("Snap_Shot/close_hover_hd.png"), nullptr,
                                                   [this](Ref*) { closeButtonAction(); });
    close->setPosition(14.0f / 15 * bw, 19.0f / 20 * bh);
    for (MenuItemSprite* item : {save, share, close}) item->setRotation(kTilt);
    Menu* menu = Menu::create({save, share, close});
    menu->setPosition(0, 0);
    frame->addChild(menu);
}

bool SnapShotView::copyFile(const char* from, const char* to) {
    // The source first: nothing is made when there is nothing to copy.
    std::FILE* in = std::fopen(from, "rb");
    if (!in) return false;
    std::string tmp = std::string(to) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[16384];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0 && std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
        // A short read is the end of the file or an error, and ferror() tells which. 20000 bytes
        // come as 16384 and then 3616, which ends the loop.
        if (n < sizeof buffer) {
            if (std::ferror(in)) ok = false;
            break;
        }
    }
    std::fclose(in);
    // Closing writes out what is still buffered, so a full disk may show only here; the rename has
    // to wait for this result.
    if (std::fclose(out) != 0) ok = false;
    if (ok) ok = std::rename(tmp.c_str(), to) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

std::string SnapShotView::makeCopy() {
    std::string folder = copyFolderFor(DeviceHandler::getInstance()->getCachePath());
    // EEXIST is let through because the folder may have appeared since the test; the second
    // isFolder() then turns away a plain file of that name.
    if (!isFolder(folder) && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        engine::log("snapshot: folder %s cannot be made", folder.c_str());
        return {};
    }
    if (!isFolder(folder)) {
        engine::log("snapshot: %s is not a folder", folder.c_str());
        return {};
    }
    char name[64];
    std::snprintf(name, sizeof name, "/Snap-%ld.png", static_cast<long>(std::time(nullptr)));
    std::string copy = folder + name;
    if (!copyFile(picturePath().c_str(), copy.c_str())) {
        engine::log("snapshot: copy %s not written", copy.c_str());
        return {};
    }
    return copy;
}

// The texture goes with the file, since the next snapshot uses the same path and must be read from
// disk.
void SnapShotView::cleanUp() {
    std::string path = picturePath();
    TextureCache::getInstance()->removeTextureForKey(path);
    std::remove(path.c_str());
}

void SnapShotView::closeView() {
    // Held through the removal: the button that closes runs inside this view.
    retain();
    removeAllChildren();
    removeFromParentAndCleanup(true);
    AlertViewController::closeHudPanelRequest();
    // Gives back the reference taken above, but only when the pool drains, after the button's
    // callback has returned.
    autorelease();
}

void SnapShotView::saveButtonAction() {
    // The copy comes before cleanUp(), which deletes its source.
    bool saved = !makeCopy().empty();
    showToastMessage(saved ? kSavedToast : kNotSavedToast);
    cleanUp();
    closeView();
}

void SnapShotView::shareButtonAction() {
    shareUpdatedImage();
    closeView();
}

void SnapShotView::shareUpdatedImage() {
    std::string copy = makeCopy();
    // The cached picture can go whether or not the copy succeeded: the post below reads the copy.
    cleanUp();
    // Only a copy that was written whole is posted.
    if (copy.empty()) {
        showToastMessage(kNotSavedToast);
        return;
    }
    FacebookHandler::getInstance()->postImageOnWall(copy);
}

void SnapShotView::closeButtonAction() {
    cleanUp();
    closeView();
}
