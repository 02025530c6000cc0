/*
 * Shows the pause screen with its three buttons and two sound switches, and asks before a level is
 * abandoned. After createRetained, initView must be called to build the layer that the other
 * methods work on. Leaving the level takes three steps: a button sets dialogState,
 * showConfirmationScreen turns it into a question, and confirmationAction carries out the answer
 * by the tag of the button pressed. The switches write their state to the shared ScoreAndLevel
 * store and save it at once.
 */
#include "MiniGames/CannonGame/Classes/PauseScreenMenu.h"

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"
#include "shell/GameController.h"

using minigame::kCancelPicture;
using minigame::kYesPicture;

namespace {

constexpr const char* kMenuSelect = "Cannon_images/Music/cg_sound_menuSelect.wav";
constexpr const char* kBubble = "Cannon_images/Music/cg_sound_bubble3.wav";
constexpr const char* kSaddlebag = "Cannon_images/Font/Saddlebag.ttf";
constexpr engine::Color3B kYellow{255, 255, 0};

void trace(const char* method) { miniGameTrace("PauseScreenMenu", method); }

// The order of the two items fixes the meaning of the index throughout this class: 0 is on, 1 is
// off.
engine::MenuItemToggle* switchToggle(std::function<void(engine::Ref*)> action) {
    auto item = [](const char* frame) {
        return engine::MenuItemSprite::create(minigame::frameSprite(frame), minigame::frameSprite(frame));
    };
    return engine::MenuItemToggle::create(std::move(action), {item("on_switch.png"), item("off_switch.png")});
}

engine::Label* yellowLabel(const std::string& text, float size, const engine::Point& at) {
    engine::Label* label = engine::Label::create(text, kSaddlebag, size);
    label->setColor(kYellow);
    label->setPosition(at);
    return label;
}

}  // namespace

// The caller owns the reference from new and must release it; the object is not autoreleased.
PauseScreenMenu* PauseScreenMenu::createRetained() {
    auto* menu = new PauseScreenMenu();
    menu->init();
    return menu;
}

PauseScreenMenu::PauseScreenMenu() {
    trace("PauseScreenMenu");
    // The shared screen number is 3 while this menu exists, until getResume sets 2 or the return
    // to the circus sets 0.
    ScoreAndLevel::sharedGameLayer()->screen = 3;
}

PauseScreenMenu::~PauseScreenMenu() {
    trace("~PauseScreenMenu");
    // The layer is null if initView never ran.
    if (layer) {
        layer->removeFromParentAndCleanup(true);
        engine::safeRelease(layer);
    }
}

void PauseScreenMenu::initView(FlashFile* rootLayer, GameWorld* gameWorld) {
    trace("initView");
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    // Music stops on every pause, whatever the stored setting. No method here starts it again
    // directly.
    sound.stopBackgroundMusic();
    world = gameWorld;
    flashFile = rootLayer;
    layer = minigame::screenLayer(255);
    // Keeps the layer alive for this object whether or not there is a root layer to add it to.
    layer->retain();
    if (flashFile) {
        flashFile->addChild(layer, 3, 40);
        flashFile->setTouchEnabled(true);
    }
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    layer->addChild(yellowLabel("Game Paused", w / 20, {0.2f * w, 0.69f * h}), 4);

    // Positions are shares of the window, so the layout follows its size: at 960 x 640, Back is at
    // about 114, 61.
    engine::Menu* buttons = minigame::labelMenu(
        {{"Back", {0.1188f * w, 0.0955f * h}}, {"Select Level", {0.4438f * w, 0.0891f * h}},
         {"Return \n to Circus", {0.8271f * w, 0.1034f * h}}},
        minigame::buttonFontSize(true), [this](int i, engine::Ref* s) {
            if (i == 0) getResume(s);
            else if (i == 1) GoToLevel(s);
            else GoToSocialGame(s);
        });
    int tag = 1;  // Back 1, Select Level 2, Return to Circus 3
    for (engine::Node* item : buttons->getChildren()) item->setTag(tag++);
    // The menu tags 1000, 2000 and 3000 are all above 999, which is what lets setMenusEnabled find
    // these menus.
    layer->addChild(buttons, 1, 1000);

    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    effectsToggle = switchToggle([this](engine::Ref* s) { sfxONAndOff(s); });
    effectsToggle->setTag(5);
    effectsToggle->setPosition(0.29f * w, 0.5783f * h);
    engine::Menu* effectsMenu = engine::Menu::createWithItem(effectsToggle);
    effectsMenu->setPosition(0, 0);
    layer->addChild(effectsMenu, 1, 2000);
    layer->addChild(yellowLabel("SFX :", w / 28, {0.1438f * w, 0.5813f * h}), 4);
    // A new toggle shows on, so a stored off must be applied to both the switch and the sound
    // engine.
    if (!store->effectsOn) {
        effectsToggle->setSelectedIndex(1);
        sound.setEffectsVolume(0);
    }

    musicToggle = switchToggle([this](engine::Ref* s) { musicONAndOff(s); });
    musicToggle->setTag(6);
    musicToggle->setPosition(0.29f * w, 0.4595f * h);
    engine::Menu* musicMenu = engine::Menu::createWithItem(musicToggle);
    musicMenu->setPosition(0, 0);
    layer->addChild(musicMenu, 1, 3000);
    layer->addChild(yellowLabel("Music :", w / 28, {0.1293f * w, 0.4627f * h}), 4);
    if (!store->musicOn) {
        musicToggle->setSelectedIndex(1);
        sound.stopBackgroundMusic();
    }
}

// The index read here is the one just switched to. Switching on only records the choice and plays
// the bubble, while switching off also stops the music at once.
void PauseScreenMenu::musicONAndOff(engine::Ref* sender) {
    trace("musicONAndOff");
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    if (static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 0) {
        store->musicOn = true;
        minigame::playEffect(kBubble);
    } else {
        engine::SoundEngine::shared().stopBackgroundMusic();
        store->musicOn = false;
    }
    store->formatAndWrite();
}

void PauseScreenMenu::sfxONAndOff(engine::Ref* sender) {
    trace("sfxONAndOff");
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const bool on = static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 0;
    // The volume is set before the bubble is played below, so switching on is heard and switching
    // off is silent.
    engine::SoundEngine::shared().setEffectsVolume(on ? 0.9f : 0.0f);
    store->effectsOn = on;
    store->formatAndWrite();
    minigame::playEffect(kBubble);
}

void PauseScreenMenu::snapShotONAndOff(engine::Ref* sender) {
    trace("snapShotONAndOff");
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->photoOn = static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex() == 0;
    store->formatAndWrite();
    minigame::playEffect(kBubble);
}

void PauseScreenMenu::getResume(engine::Ref*) {
    trace("getResume");
    minigame::playEffect(kMenuSelect);
    ScoreAndLevel::sharedGameLayer()->screen = 2;
    // Releases this menu (at the end of the frame): nothing of it is touched after.
    if (flashFile) flashFile->pauseScreen();
}

void PauseScreenMenu::GoToLevel(engine::Ref*) {
    trace("GoToLevel");
    minigame::playEffect(kMenuSelect);
    // dialogState 105 asks about another level and leads to tag 13; 104 asks about the circus and
    // leads to tag 12.
    dialogState = 105;
    showConfirmationScreen();
}

void PauseScreenMenu::GoToSocialGame(engine::Ref*) {
    trace("GoToSocialGame");
    minigame::playEffect(kMenuSelect);
    // Confirming the return clears isRunning, so a further press does not open the question again.
    if (!ScoreAndLevel::sharedGameLayer()->isRunning) return;
    dialogState = 104;
    showConfirmationScreen();
}

void PauseScreenMenu::showConfirmationScreen() {
    trace("showConfirmationScreen");
    // The screen's menus stay off while the question is open, and only CANCEL turns them on again.
    minigame::setMenusEnabled(layer, false);
    // Removes a question that is still open, so there are never two panels on the layer.
    minigame::closeDialog(dialog);
    const char* message = "Hey, Exiting now would mean losing\nyour progress! Do you want to continue?";
    const bool circus = dialogState == 104;
    dialog = minigame::showDialog(layer, {circus ? "RETURN TO CIRCUS" : "ANOTHER LEVEL", 40, 75, message, 26, 40},
                                  {{"CANCEL", kCancelPicture, 11, 266}, {"YES", kYesPicture, circus ? 12 : 13, 461}},
                                  [this](engine::Ref* s) { confirmationAction(s); });
}

// Only a performance is credited, and the world is needed for its level number.
void PauseScreenMenu::creditPerformance() {
    MiniGameController* c = MiniGameController::getInstance();
    if (c->getIsPerformance() && world) {
        c->updateStaticsDetails(ScoreAndLevel::sharedGameLayer()->getCurrentScore(), world->levelNumber);
    }
}

void PauseScreenMenu::confirmationAction(engine::Ref* sender) {
    trace("confirmationAction");
    // One answer is handled at a time. CANCEL clears the flag, but after a confirmed exit it stays
    // set, so a second tap cannot end the level or credit it twice.
    if (dialogBusy) return;
    dialogBusy = true;
    // The tag must be read first, because closing the dialog removes the button that sent it.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    minigame::closeDialog(dialog);
    minigame::playEffect(kMenuSelect);
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    if (tag == 11) {
        minigame::setMenusEnabled(layer, true);
        dialogBusy = false;
    } else if (tag == 12) {
        store->isRunning = false;
        creditPerformance();
        if (world) {
            // Actions and timers are stopped before the characters and bodies are removed, so none
            // is left to run on them later.
            world->stopAllActions();
            world->unscheduleAllSelectors();
            world->safeLevelEnd();
            world->removeMovieCharacters();
            world->removeTramplineBodies();
        }
        // Ends a director pause before the state changes, so that the circus does not start
        // paused.
        engine::Director::getInstance()->resume();
        store->screen = 0;
        GameController::getInstance()->setState(GameStateCircus);
    } else if (tag == 13) {
        // The calls below go through a local copy, so none of them has to read the member from an
        // object that is on its way out.
        GameWorld* w = world;
        if (!w) return;
        w->safeLevelEndForPauseScreen();
        creditPerformance();
        w->menuSelect();
        // Releases this menu (at the end of the frame): nothing of it is touched after.
        w->removePauseScreen();
    }
}
