/*
 * Hosts the cannon game on screen. It shows a splash, and a second later loads the sprite sheets
 * and builds the score display, the pause button and the GameWorld, in that order. The world is a
 * child of this layer: the setters write its scores, countdown and clock into labels, while the
 * buttons act on the world or on the pause menu. Opening the pause menu also pauses the Director,
 * so whatever ends the pause must resume it. The editor buttons open one of two ChangeValueLayer
 * menus at a time, and the destructor takes down display, world and sheets.
 */
#include "MiniGames/CannonGame/Classes/FlashFile.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MiniGames/CannonGame/Classes/ChangeValueLayer.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/PauseScreenMenu.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"

using engine::Color3B;
using engine::Label;
using engine::Point;

namespace {

constexpr const char* kFontin = "Cannon_images/Font/Fontin-Bold.ttf";
constexpr const char* kCooper = "AboutUs/CooperBlackStd.ttf";
constexpr Color3B kGold{254, 193, 13};
constexpr Color3B kYellow{255, 255, 0};
constexpr Color3B kWhite{255, 255, 255};
constexpr int kFlashTag = 104;
constexpr int kPhotoTag = 105;
constexpr int kEditSwitchTag = 1;
// showEditorButtons walks from this tag to the last one, so the tags of the buttons it shows and
// hides must stay consecutive.
constexpr int kFirstEditorButtonTag = 2;
constexpr int kLastEditorButtonTag = 5;

void trace(const char* method) { miniGameTrace("FlashFile", method); }

// The label comes back without a parent; the caller picks its z order when adding it.
Label* hudLabel(const std::string& text, const char* font, float size, const Point& at, const Color3B& colour,
                bool visible) {
    Label* label = Label::create(text, font, size);
    label->setPosition(at);
    label->setColor(colour);
    label->setVisible(visible);
    return label;
}

}  // namespace

FlashFile* FlashFile::create() {
    auto* layer = new FlashFile();
    return engine::autoreleasedIfInit(layer, [](FlashFile* l) { return l->init(); });
}

// Loading and the destructor both take the name from here, so the sheet removed is the one that
// was added.
std::string FlashFile::texturePlist(bool large) {
    return large ? "Cannon_images/Cannon/cannonTexture-hd.plist" : "Cannon_images/Cannon/cannonTexture.plist";
}

std::string FlashFile::osrikPlist(bool large) {
    return large ? "Cannon_images/Cannon/cg_osrik-hd.plist" : "Cannon_images/Cannon/cg_osrik.plist";
}

FlashFile::FlashFile() { trace("FlashFile"); }

// The splash is all there is when this returns. The labels, the world and the pause button stay
// null until loadSpriteSheets runs a second later, which is why the methods below test them.
bool FlashFile::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = minigame::winSize();
    // The plain picture is drawn unscaled at exactly 480 by 320. At other sizes the -hd one is
    // stretched on each axis separately to fill the window, so its proportions may change.
    if (win.width == 480 && win.height == 320) {
        splash = engine::Sprite::create("Cannon_images/Cannon_Splash.png");
    } else {
        splash = engine::Sprite::create("Cannon_images/Cannon_Splash-hd.png");
        const engine::Size size = splash->getContentSize();
        // Guards the divisions below against a picture without a size.
        if (size.width > 0 && size.height > 0) {
            splash->setScaleY(win.height / size.height);
            splash->setScaleX(win.width / size.width);
        }
    }
    // A reference of our own besides the parent's, given back by removeSplash or the destructor
    // after the splash is detached.
    splash->retain();
    splash->setPosition(win.width / 2, win.height / 2);
    addTextOnFlashScreen();
    addChild(splash, 15);
    scheduleOnce(engine::scheduleSelector(&FlashFile::loadSpriteSheets), 1.0f);
    return true;
}

void FlashFile::addTextOnFlashScreen() {
    trace("addTextOnFlashScreen");
    const float w = minigame::winSize().width;
    // The titles are children of the splash, so they are placed in the picture's own coordinates
    // and stretch with it.
    const engine::Size picture = splash->getContentSize();
    struct Title {
        const char* text;
        engine::Size box;
        float size;
        Point at;
    };
    // Letter size follows the width up to 960 and is fixed beyond it: the first title gets 0.05833
    // * 480 = 28 at a width of 480, and 49.49 in a window wider than 960.
    const Title titles[] = {
        {"Pilko", w <= 480 ? engine::Size(200, 85) : engine::Size(200, 50), w > 960 ? 49.48992f : 0.05833f * w,
         Point(picture.width / 1.35f, picture.height / 2.19f)},
        {"as the Striped \n Cannonball", w <= 480 ? engine::Size(300, 120) : engine::Size(300, 130),
         w > 960 ? 30.548992f : 0.039833f * w, Point(picture.width / 1.28f, picture.height / 2.95f)},
    };
    for (const Title& t : titles) {
        Label* label = Label::create(t.text, kCooper, t.size, t.box, engine::TextHAlignment::Center,
                                     engine::TextVAlignment::Center);
        label->setColor(kWhite);
        label->setRotation(-23);
        label->setPosition(t.at);
        splash->addChild(label);
    }
}

// Also serves a layer closed during its first second, when little more than the splash exists, so
// the members are tested before they are used.
FlashFile::~FlashFile() {
    trace("~FlashFile");
    if (gameWorld) {
        // Reached through the world, so it has to be released before the world itself is let go.
        engine::safeRelease(gameWorld->scoreCard);
        gameWorld->stopAllActions();
    }
    // The casts give the list a single element type, as the members belong to different classes.
    for (engine::Node* node : {static_cast<engine::Node*>(scoreLabel), static_cast<engine::Node*>(visitorLabel),
                               static_cast<engine::Node*>(highScoreLabel), static_cast<engine::Node*>(centreLabel),
                               static_cast<engine::Node*>(clockLabel), static_cast<engine::Node*>(pauseButtonMenu),
                               static_cast<engine::Node*>(endOfShowLabel), static_cast<engine::Node*>(wallEditorMenu),
                               static_cast<engine::Node*>(balloonEditorMenu),
                               static_cast<engine::Node*>(editorButtonMenu)}) {
        if (node) node->removeFromParentAndCleanup(true);
    }
    if (offScreenIndicator) {
        offScreenIndicator->stopAllActions();
        offScreenIndicator->removeFromParentAndCleanup(true);
    }
    if (gameWorld) gameWorld->removeFromParentAndCleanup(true);
    gameWorld = nullptr;
    dropPauseMenu();
    if (splash) splash->removeFromParentAndCleanup(true);
    engine::safeRelease(splash);
    removeAllChildrenWithCleanup(true);
    if (sheetsLoaded) {
        // The frames of the sheets this layer added: the -hd forms on large windows.
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // Uses the choice stored at load time and does not ask for the window width again, so the
        // names match those that were added.
        frames->removeSpriteFramesFromFile(texturePlist(largeSheets));
        frames->removeSpriteFramesFromFile(osrikPlist(largeSheets));
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        const std::string suffix = largeSheets ? "-hd.png" : ".png";
        textures->removeTextureForKey("Cannon_images/Cannon/cannonTexture" + suffix);
        textures->removeTextureForKey("Cannon_images/Cannon/cg_osrik" + suffix);
    }
    // The whole cache goes; pictures still on screen keep their own references.
    engine::TextureCache::getInstance()->removeAllTextures();
}

// The sheets come first because the display makes sprites by frame name, and the display comes
// before the world so that its labels exist when GameWorld::create receives this layer.
void FlashFile::loadSpriteSheets(float) {
    trace("loadSpriteSheets");
    unschedule(engine::scheduleSelector(&FlashFile::loadSpriteSheets));
    // A second run would put another display and another world on top of the first.
    if (sheetsLoaded) return;
    // Looks at the width alone, unlike the splash test: a window of 480 by 360 gets the -hd splash
    // but the plain sheets.
    largeSheets = minigame::winSize().width > 480;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string suffix = largeSheets ? "-hd.png" : ".png";
    frames->addSpriteFramesWithFile(texturePlist(largeSheets), "Cannon_images/Cannon/cannonTexture" + suffix);
    frames->addSpriteFramesWithFile(osrikPlist(largeSheets), "Cannon_images/Cannon/cg_osrik" + suffix);
    sheetsLoaded = true;
    setScoreLabel();
    addScoreBoard();
    GameWorld* world = GameWorld::create(this);
    // At z 0 the world lies under the labels and buttons, and under the splash at 15.
    addChild(world, 0);
    setgameRef(world);
}

void FlashFile::setScoreLabel() {
    trace("setScoreLabel");
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    // At 31/32 of the height the caption's box stood above the window's top edge, and the points at
    // 9/10 ran into it: the caption's box is brought down inside the window and the points below it.
    Label* caption = hudLabel("Score", kFontin, w / 22, Point(w / 7 - 2, 31 * h / 32), kGold, true);
    const float captionHeight = caption->getContentSize().height;
    // The lower place wins. With h = 320 and a caption 24 high, min(310, 320 - 1 - 12) gives 307,
    // which leaves its top one point below the window's edge.
    caption->setPositionY(std::min(31 * h / 32, h - 1 - captionHeight / 2));
    addChild(caption, 1);
    scoreLabel = hudLabel("00", kFontin, w / 20, Point(w / 7, 9 * h / 10), kWhite, true);
    const float captionBottom = caption->getPositionY() - captionHeight / 2;
    // Carrying on from there, the caption's bottom is at 295; with points 26 high, min(288, 295 -
    // 13) gives 282, so the two touch without overlapping.
    scoreLabel->setPositionY(std::min(9 * h / 10, captionBottom - scoreLabel->getContentSize().height / 2));
    addChild(scoreLabel, 2);
    addChild(hudLabel("Level", kFontin, 14, Point(w / 15 - 2, h - 5), kGold, false), 1);
    addChild(hudLabel("HighScore", kFontin, 0.03f * w, Point(w / 5 - 1, h - 5), kGold, false), 1);
    // Hidden, but kept in a member so that setScoreValue can still write to it.
    highScoreLabel = hudLabel("0", kFontin, 22, Point(w / 5 + 2, 14 * h / 15), kWhite, false);
    addChild(highScoreLabel, 2);
    visitorLabel = hudLabel("0", kFontin, 23, Point(228, 298), kWhite, false);
    addChild(visitorLabel, 2);
    centreLabel = hudLabel("0", kCooper, w / 20, Point(w / 2, h / 2), kYellow, false);
    addChild(centreLabel, 1);
    clockLabel = hudLabel("00:00", kFontin, w / 20, Point(4 * w / 5 + 6, 19 * h / 20 - 3), kWhite, true);
    addChild(clockLabel, 2);
}

void FlashFile::addScoreBoard() {
    trace("addScoreBoard");
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    engine::MenuItemSprite* pause = engine::MenuItemSprite::create(
        minigame::frameSprite("pause_Btn1.png"), minigame::frameSprite("pause_Btn1.png"),
        [this](engine::Ref* sender) { pauseScreen(sender); });
    // A width of exactly 480 has a fixed place; other widths use shares, so 1024 gives x = 19 *
    // 1024 / 20 - 3 = 969.8.
    pause->setPosition(w == 480 ? Point(453, 19 * h / 20 - 9) : Point(19 * w / 20 - 3, 18 * h / 20));
    pauseButtonMenu = engine::Menu::createWithItem(pause);
    pauseButtonMenu->setPosition(0, 0);
    addChild(pauseButtonMenu, 1);

    offScreenIndicator = minigame::frameSprite("trampolion.png");
    offScreenIndicator->setScale(1.2f);
    offScreenIndicator->setPosition(19 * w / 20 - 3, h / 10 - 2);
    offScreenIndicator->setVisible(false);
    addChild(offScreenIndicator, 3);

    endOfShowLabel = hudLabel("End of Show", kCooper, w / 24, Point(w / 2, h / 2), kYellow, false);
    // Above the end-of-show photo, which comes up at the same place and z 2 and hid the words.
    addChild(endOfShowLabel, 3);
}

void FlashFile::setgameRef(GameWorld* world) {
    trace("setgameRef");
    gameWorld = world;
    // With showOver set, the pause button does nothing until the flag is cleared.
    if (gameWorld) gameWorld->showOver = true;
}

void FlashFile::setScoreValue(int score, int highScore) {
    trace("setScoreValue");
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
    if (highScoreLabel) highScoreLabel->setString(std::to_string(highScore));
}

// Shows the countdown in the middle of the window. A value of 4 reads FIRE! and hides itself after
// a second; other values are shown as numbers and stay until the next call. The end-of-show words
// stand in the same spot, so the countdown gives way while they are visible.
void FlashFile::cannonShootTimer(int value) {
    trace("cannonShootTimer");
    if (!centreLabel) return;
    if (endOfShowLabel && endOfShowLabel->isVisible()) {
        centreLabel->setVisible(false);
        return;
    }
    centreLabel->setVisible(true);
    if (value == 4) {
        centreLabel->setString("FIRE!");
        scheduleOnce(engine::scheduleSelector(&FlashFile::hideShootLabel), 1.0f);
    } else {
        centreLabel->setString(std::to_string(value));
    }
}

void FlashFile::hideShootLabel(float) {
    trace("hideShootLabel");
    if (centreLabel) centreLabel->setVisible(false);
    unschedule(engine::scheduleSelector(&FlashFile::hideShootLabel));
}

// The shared way into the pause, for the button and for createPauseScreen. An earlier menu is
// dropped first, so there is at most one.
void FlashFile::openPauseMenu() {
    engine::Director::getInstance()->pause();
    if (pauseButtonMenu) pauseButtonMenu->setVisible(false);
    dropPauseMenu();
    // Comes back retained; dropPauseMenu hands that reference to the autorelease pool.
    pauseMenu = PauseScreenMenu::createRetained();
    pauseMenu->initView(this, gameWorld);
}

// Toggles on the Director's own state and not on pauseMenu. Nothing happens without a world, after
// the show or during level selection. On the way out the music comes back only if musicOn is set.
void FlashFile::pauseScreen(engine::Ref*) {
    trace("pauseScreen");
    if (!gameWorld || gameWorld->showOver || gameWorld->levelSelection) return;
    minigame::playEffect("Cannon_images/Music/cg_sound_menuSelect.wav");
    engine::Director* director = engine::Director::getInstance();
    if (director->isPaused()) {
        dropPauseMenu();
        if (ScoreAndLevel::sharedGameLayer()->musicOn) engine::SoundEngine::shared().resumeBackgroundMusic();
        director->resume();
        if (pauseButtonMenu) pauseButtonMenu->setVisible(true);
    } else {
        openPauseMenu();
    }
}

// Unlike pauseScreen, this does not close an open menu but leaves it as it is. Once the show is
// over it resumes the Director instead of pausing, so the closing scene does not stay frozen.
void FlashFile::createPauseScreen() {
    trace("createPauseScreen");
    if (!gameWorld) return;
    if (gameWorld->showOver) {
        engine::Director::getInstance()->resume();
        return;
    }
    if (pauseMenu || gameWorld->levelSelection) return;
    openPauseMenu();
}

void FlashFile::dropPauseMenu() {
    if (!pauseMenu) return;
    PauseScreenMenu* menu = pauseMenu;
    // Cleared before the menu is detached, so a call that comes back here during the removal finds
    // nothing to drop.
    pauseMenu = nullptr;
    if (menu->getParent()) menu->removeFromParentAndCleanup(true);
    // Autoreleased, not released: the menu may be running its own button's handler.
    menu->autorelease();
}

void FlashFile::removeSplash() {
    trace("removeSplash");
    if (!splash) return;
    splash->removeFromParentAndCleanup(true);
    engine::safeRelease(splash);
}

// Runs a chain of 2.25 seconds: the white layer fades for 0.75, postCard puts up the photo, and
// 1.5 later removeFlash clears both and lets the world go on. The chain runs on the flash layer
// itself, so removing that layer early would also cancel the step that resumes the world.
void FlashFile::getPerfectPose(void*) {
    trace("getPerfectPose");
    const engine::Size win = minigame::winSize();
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, win.width, win.height);
    addChild(flash, 1, kFlashTag);
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(0.75f), engine::CallFunc::create([this] { postCard(); }),
                                              engine::DelayTime::create(1.5f),
                                              engine::CallFunc::create([this] { removeFlash(); })));
}

void FlashFile::postCard() {
    trace("postCard");
    cameraSoundId = minigame::playEffect("Cannon_images/Music/cg_sound_aftercameraclick.wav");
    const engine::Size win = minigame::winSize();
    // The -hd photos are chosen at these two widths exactly; other windows take the plain ones.
    const bool hd = win.width == 1024 || win.width == 1280;
    // Gives 1 or 2, the number in the photo's name.
    const int n = 1 + std::rand() % 2;
    engine::Sprite* photo = engine::Sprite::create(
        minigame::frameName(hd ? "Cannon_images/poses/photo_%d-hd.png" : "Cannon_images/poses/photo_%d.png", n));
    photo->setPosition(win.width / 2, win.height / 2);
    addChild(photo, 2, kPhotoTag);
    photo->runAction(engine::Spawn::create(engine::RotateBy::create(0.3f, 360), engine::ScaleTo::create(0.3f, 1.0f)));
}

void FlashFile::removeFlash() {
    trace("removeFlash");
    if (gameWorld) gameWorld->resumeTheAction();
    // This call comes from the flash layer's own action sequence, so the layer is removed after
    // the world has been told to go on.
    removeChildByTag(kFlashTag, true);
    removeChildByTag(kPhotoTag, true);
}

void FlashFile::setVisitorCount(int count) {
    trace("setVisitorCount");
    if (visitorLabel) visitorLabel->setString(std::string(" ").append(std::to_string(count)));
}

void FlashFile::setHighScore() {
    trace("setHighScore");
    const engine::Size win = minigame::winSize();
    addChild(hudLabel("0", kCooper, 11, Point(win.width / 2 - 40, win.height / 2 + 132), kWhite, true), 2);
}

void FlashFile::setGameTimerValue(const std::string& text) {
    trace("setGameTimerValue");
    if (!clockLabel) return;
    clockLabel->setString(text);
    // The clock is created white and turns red with the first update.
    clockLabel->setColor(Color3B{255, 0, 0});
}

// The argument is not looked at: either way the Director is resumed, and the timer is reset before
// the replay starts.
void FlashFile::dismissedInApp(bool) {
    trace("dismissedInApp");
    engine::Director::getInstance()->resume();
    minigame::playEffect("Cannon_images/Music/cannongame_screentransition_sound.wav");
    if (gameWorld) {
        gameWorld->resetGameTimer();
        gameWorld->onReplay();
    }
}

// Only 3 has an effect. It pauses the Director without opening the pause menu, so a later press of
// the pause button finds it paused and takes the resuming branch.
void FlashFile::setMode(int mode) {
    trace("setMode");
    if (mode == 3) engine::Director::getInstance()->pause();
}

// Builds the column once; later calls return at once. Only the switch starts visible, and
// showEditorButtons brings up the rest.
void FlashFile::addEditorButtons() {
    trace("addEditorButtons");
    if (editorButtonMenu) return;
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    struct Button {
        const char* title;
        int tag;
        void (FlashFile::*press)(engine::Ref*);
    };
    const Button buttons[] = {
        {"Edit Level", kEditSwitchTag, &FlashFile::editScreenButtonSelected},
        {"Walls", 2, &FlashFile::addBouncyWallOnScren},
        {"Balloons", 3, &FlashFile::editBaloonOnScreen},
        {"Time +", 4, &FlashFile::increaseCannonGameTime},
        {"Time -", 5, &FlashFile::decreaseCannonGameTime},
    };
    // Its size serves as the row number below, which puts the five buttons at 0.7, 0.6, 0.5, 0.4
    // and 0.3 of the height.
    std::vector<engine::MenuItem*> items;
    for (const Button& b : buttons) {
        // Copied so that the handler does not refer to the local table after this method returns.
        auto press = b.press;
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(
            Label::create(b.title, "Arial", w * 0.03125f), [this, press](engine::Ref* sender) { (this->*press)(sender); });
        item->setTag(b.tag);
        // Down the left edge, under the score.
        item->setPosition(0.1f * w, (0.7f - 0.1f * static_cast<float>(items.size())) * h);
        item->setVisible(b.tag == kEditSwitchTag);
        items.push_back(item);
    }
    editorButtonMenu = engine::Menu::createWithItems(items);
    editorButtonMenu->setPosition(0, 0);
    addChild(editorButtonMenu, 4);
}

// One button both enters and leaves the editor, so the same tests hold for saving: more than three
// seconds left, and a performer's body at 1.2 metres or higher.
void FlashFile::editScreenButtonSelected(engine::Ref*) {
    trace("editScreenButtonSelected");
    if (!gameWorld || gameWorld->secondsLeft <= 3) return;
    // Only with the performer in the air: the editor stops the act around it.
    const b2Body* body = gameWorld->getPerformerBody();
    if (!body || body->GetPosition().y < 1.2f) return;
    gameWorld->makeScreenEdit();
    // editMode is read after makeScreenEdit, so the buttons follow the state the world ended up
    // in.
    showEditorButtons(gameWorld->editMode);
}

// Brings the display in line with the given state. On leaving the editor it also closes an open
// menu, whose buttons could otherwise still change the level.
void FlashFile::showEditorButtons(bool editing) {
    if (editorButtonMenu) {
        for (int tag = kFirstEditorButtonTag; tag <= kLastEditorButtonTag; ++tag) {
            if (engine::Node* button = editorButtonMenu->getChildByTag(tag)) button->setVisible(editing);
        }
        // The cast gives null for an absent button as well as for one of another type.
        if (auto* item = dynamic_cast<engine::MenuItemLabel*>(editorButtonMenu->getChildByTag(kEditSwitchTag))) {
            static_cast<Label*>(item->getLabel())->setString(editing ? "Save Level" : "Edit Level");
        }
    }
    if (!editing) {
        closeEditorMenu(wallEditorMenu);
        closeEditorMenu(balloonEditorMenu);
    }
}

// Takes the pointer by reference, so the caller's own member is cleared and one method can serve
// both menus.
void FlashFile::closeEditorMenu(engine::Layer*& menu) {
    if (!menu) return;
    // Its own item may be the one pressing: the pool frees it at the end of the frame.
    menu->removeFromParentAndCleanup(true);
    menu = nullptr;
}

// Works as a toggle within edit mode: a second press closes the wall menu again.
void FlashFile::addBouncyWallOnScren(engine::Ref*) {
    trace("addBouncyWallOnScren");
    if (!gameWorld || !gameWorld->editMode) return;
    if (wallEditorMenu) {
        closeEditorMenu(wallEditorMenu);
        return;
    }
    // Both menus put their buttons at the same height, so the other one has to go first.
    closeEditorMenu(balloonEditorMenu);
    ChangeValueLayer* menu = ChangeValueLayer::create();
    menu->setGameReference(gameWorld);
    menu->createChangeValueMenu();
    addChild(menu, 4);
    // Not retained: the menu lives as a child of this layer, so this pointer is valid only until
    // closeEditorMenu removes it.
    wallEditorMenu = menu;
}

// The counterpart of addBouncyWallOnScren. Since each closes the other's menu before opening its
// own, at most one of the two pointers is set.
void FlashFile::editBaloonOnScreen(engine::Ref*) {
    trace("editBaloonOnScreen");
    if (!gameWorld || !gameWorld->editMode) return;
    if (balloonEditorMenu) {
        closeEditorMenu(balloonEditorMenu);
        return;
    }
    closeEditorMenu(wallEditorMenu);
    ChangeValueLayer* menu = ChangeValueLayer::create();
    menu->setGameReference(gameWorld);
    menu->createBaloonEditingMenu();
    addChild(menu, 4);
    balloonEditorMenu = menu;
}

// Does not test editMode itself; the button that leads here is hidden outside the editor.
void FlashFile::increaseCannonGameTime(engine::Ref*) {
    trace("increaseCannonGameTime");
    if (gameWorld) gameWorld->increaseTimerCount();
}

void FlashFile::decreaseCannonGameTime(engine::Ref*) {
    trace("decreaseCannonGameTime");
    if (gameWorld) gameWorld->decreaseTimerCount();
}
