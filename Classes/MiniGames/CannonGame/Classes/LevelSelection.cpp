/*
 * Runs the act's opening screen as a small state machine: a dialog number selects text and
 * buttons, and the tag of the pressed button selects the next dialog, the level grid or the way
 * back to the circus. Performance and paid flags live in the shared controller, so the grid and
 * the level start read the choice made in the dialogs. Everything visible hangs on one retained
 * layer, which also carries the timers. The timers and buttons call back into this object, so the
 * layer must come down before the object dies.
 */
#include "MiniGames/CannonGame/Classes/LevelSelection.h"

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"
#include "shell/GameController.h"

using minigame::DialogButton;
using minigame::kBananaPicture;
using minigame::kCancelPicture;
using minigame::kYesPicture;

namespace {

constexpr const char* kMenuSelect = "Cannon_images/Music/cg_sound_menuSelect.wav";
constexpr const char* kSaddlebag = "Cannon_images/Font/Saddlebag.ttf";

void trace(const char* method) { miniGameTrace("LevelSelection", method); }

MiniGameController* controller() { return MiniGameController::getInstance(); }

// Gives the list for the mode chosen in the dialogs, or null while the controller has no record;
// createView and levelValue both treat null as having no levels.
engine::Array* modeLevels() {
    const QzMiniGameEntity* record = controller()->getMiniGameEntity();
    if (!record) return nullptr;
    return controller()->getIsPerformance() ? record->getPerformanceLevels() : record->getPractiseLevels();
}

}  // namespace

LevelSelection* LevelSelection::createRetained() {
    // There is no autorelease, so the caller owns the reference and has to release it.
    auto* selection = new LevelSelection();
    selection->init();
    engine::Director::getInstance()->resume();
    return selection;
}

LevelSelection::~LevelSelection() {
    trace("~LevelSelection");
    // Inside a destructor the call resolves to this class's own override, which stops the timers
    // and drops the layer.
    removeAllChildrenWithCleanup(true);
}

void LevelSelection::removeAllChildrenWithCleanup(bool cleanup) {
    // Timers go first because their callbacks capture this object. The dialog's pointers are
    // cleared next, since its nodes hang on the layer about to be removed.
    stopTimers();
    dialog = minigame::Dialog{};
    // GoToSocialGame runs this once and the destructor runs it again, so the second pass has to
    // find the layer pointer cleared.
    if (layer) {
        layer->removeFromParentAndCleanup(true);
        engine::safeRelease(layer);
    }
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

void LevelSelection::initView(FlashFile* rootLayer, GameWorld* gameWorld, int screenType) {
    trace("initView");
    world = gameWorld;
    type = screenType;
    engine::SoundEngine::shared().pauseBackgroundMusic();
    layer = minigame::screenLayer(255);
    // Balanced by the release in removeAllChildrenWithCleanup; the layer stays usable even when no
    // root layer is given to hold it.
    layer->retain();
    if (rootLayer) rootLayer->addChild(layer, 3, 40);
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    // Screen 4 goes straight to the grid and keeps the mode already set in the controller.
    // Otherwise a paid run goes to the performance dialog, and an unpaid one depends on whether
    // the free performance is due.
    if (store->screen == 4) {
        createView();
    } else if (controller()->getIsPaidRun()) {
        openDialog(102);
    } else {
        openDialog(controller()->checkForPerformanceAvailable() ? 106 : 100);
    }
    // Written only after the test above has read it, so a value of 4 skips the dialogs for one
    // opening.
    store->screen = 1;
    if (world) {
        world->levelChosen = true;
        world->showJustStarted = true;
        world->removeMovieCharacters();
        world->setPosition(0, 0);
    }
}

void LevelSelection::createView() {
    trace("createView");
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    engine::Label* back = engine::Label::create("GO\nBACK", "AboutUs/CooperBlackStd.ttf", w > 480 ? 25 : 13);
    engine::MenuItemSprite* backItem = engine::MenuItemSprite::create(back, nullptr, [this](engine::Ref* s) { GoToSocialGame(s); });
    backItem->setTag(3);
    backItem->setPosition(0.81f * w, 0.09f * h);
    engine::Menu* backMenu = engine::Menu::createWithItem(backItem);
    backMenu->setPosition(0, 0);
    layer->addChild(backMenu, 1);
    if (type == 0) {
        if (engine::Node* root = layer->getParent()) {
            if (auto* touchable = dynamic_cast<engine::Layer*>(root)) touchable->setTouchEnabled(true);
        }
    }

    engine::Array* list = modeLevels();
    const int count = list ? static_cast<int>(list->count()) : 0;
    // A performance opens only the unlocked levels, while practice opens them all: with ten levels
    // and an unlock value of 3, cells 1 to 3 are buttons and 4 to 10 are crossed out. Asking for
    // the unlock value can itself raise it once a day has passed.
    const int open = controller()->getIsPerformance() ? std::min(count, controller()->getUnlockValue()) : count;

    const float titleSize = (w == 1280 || w == 1024) ? 34 : w > 480 ? 30 : 18;
    engine::Label* title = engine::Label::create("Select Level", "Saddlebag", titleSize);
    title->setColor(engine::Color3B{255, 255, 0});
    title->setPosition(0.25f * w, 0.7969f * h);
    layer->addChild(title, 1);

    // Start positions are cut to whole points. A 480 by 320 window starts at 60, 210, with columns
    // about 67 points apart and rows about 57.
    const float left = static_cast<float>(static_cast<int>(0.125f * w));
    float x = left;
    float y = static_cast<float>(static_cast<int>(0.65625f * h));
    for (int i = 1; i <= count; ++i) {
        engine::Label* number = engine::Label::create(std::to_string(i), kSaddlebag, w / 20);
        // The circles are one picture from 960 up: at W / 20 a "10" ran past both sides of its
        // circle at 1280, so a number wider than the circle's middle is drawn smaller.
        auto fitNumber = [number](float circle) {
            const float wide = number->getContentSize().width;
            // With a circle 50 wide the limit is 40, so a number 60 wide is scaled to two thirds.
            // The test for a positive width leaves the scale alone if the picture has no size.
            if (wide > 0.8f * circle && circle > 0) number->setScale(0.8f * circle / wide);
        };
        // A locked cell is made of plain sprites with no menu item, so it cannot be pressed; the
        // faded number is drawn above the cross.
        if (i > open) {
            engine::Sprite* cross = minigame::frameSprite("circle_cross.png");
            fitNumber(cross->getContentSize().width);
            cross->setPosition(x, y);
            layer->addChild(cross, 4);
            number->setOpacity(128);
            number->setPosition(x, y);
            layer->addChild(number, 5);
        } else {
            // The list cannot be null here, because a missing list makes the count 0 and the loop
            // does not run. Cells count from 1, the array from 0.
            const auto* entry = list->objectAtIndexAs<engine::String>(static_cast<std::size_t>(i - 1));
            engine::MenuItemSprite* button =
                engine::MenuItemSprite::create(minigame::frameSprite("circle.png"), minigame::frameSprite("circle_hover.png"),
                                               [this](engine::Ref* s) { levelValue(s); });
            // The tag carries the level number stored in the list, not the cell's position, and
            // levelValue reads it back.
            button->setTag(entry ? entry->intValue() : 0);
            const engine::Size size = button->getContentSize();
            fitNumber(size.width);
            number->setPosition(size.width / 2, size.height / 2);
            button->addChild(number, 1);
            engine::Menu* cell = engine::Menu::createWithItem(button);
            cell->setPosition(x, y);
            layer->addChild(cell, 4, i * 1000);
        }
        x += 0.13958f * w;
        // Three cells fill a row. After the ninth, x moves one column further, so at a width of
        // 480 the tenth stands at about 127 instead of 60.
        if (i % 3 == 0) {
            y -= 0.17812f * h;
            x = left;
            // The tenth cell sits in the middle column.
            if (i == 9) x += 0.13958f * w;
        }
    }
}

bool LevelSelection::canProceed() {
    if (!pressAllowed) return false;
    // Accepting a press shuts the lock for half a second, so a quick second tap is refused. The
    // timer is what opens it again.
    pressAllowed = false;
    // Timers run on the layer: this node itself is never in the scene.
    if (layer) layer->schedule([this](float dt) { releaseLock(dt); }, "releaseLock", 0.5f);
    return true;
}

void LevelSelection::releaseLock(float) {
    pressAllowed = true;
    // The timer would repeat every half second, so it removes itself after its first run.
    if (layer) layer->unschedule("releaseLock");
}

void LevelSelection::stopTimers() {
    if (!layer) return;
    layer->unschedule("releaseLock");
    layer->unschedule("updateTimeCount");
}

void LevelSelection::levelValue(engine::Ref* sender) {
    trace("levelValue");
    if (GameController::getInstance()->getState() != GameStateMiniGame) return;
    FlashFile* root = world ? world->getRootLayer() : nullptr;
    // These refusals come before canProceed, so an ignored press does not shut the lock.
    if (!world || (root && root->getSplash()) || world->showOver || type != 0) return;
    if (!canProceed()) return;
    auto* button = static_cast<engine::Node*>(sender);
    world->levelChosen = true;
    world->levelNumber = button->getTag();
    minigame::playEffect(kMenuSelect);
    world->resetGameTimer();
    // The performance is charged here, when a level is picked, not when the dialog is confirmed: a
    // paid run costs bananas, and a free one stamps the time that starts the next day's wait.
    // Practice costs nothing.
    if (controller()->getIsPerformance()) {
        if (controller()->getIsPaidRun()) controller()->deductBanana();
        else controller()->setNewTime();
    }
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    // Turns the level number back into its position in the list. For entries 2, 5 and 9, choosing
    // 5 stores index 1 and the label reads "Level 2". If nothing matches, the earlier index stays.
    if (engine::Array* list = modeLevels()) {
        const std::string wanted = std::to_string(world->levelNumber);
        for (std::size_t i = 0; i < list->count(); ++i) {
            const auto* entry = list->objectAtIndexAs<engine::String>(i);
            if (entry && entry->getCString() == wanted) {
                store->levelIndex = static_cast<int>(i);
                break;
            }
        }
    }
    if (engine::Label* label = root ? root->getCentreLabel() : nullptr) {
        label->setString("Level " + std::to_string(store->levelIndex + 1));
        label->setVisible(true);
    }
    world->showJustStarted = true;
    world->removeMovieCharacters();
    if (store->musicOn) engine::SoundEngine::shared().rewindBackgroundMusic();
    // Closes this selection (at the end of the frame): nothing of it is touched after.
    world->onReplay();
}

void LevelSelection::GoToSocialGame(engine::Ref*) {
    trace("GoToSocialGame");
    if (GameController::getInstance()->getState() != GameStateMiniGame) return;
    if (!pressAllowed || !ScoreAndLevel::sharedGameLayer()->isRunning || !world) return;
    // Stays shut from here, since taking the layer down also stops the timer that would reopen it.
    pressAllowed = false;
    removeAllChildrenWithCleanup(true);
    // Replaces this selection (at the end of the frame): nothing of it is touched after.
    world->menuSelect();
}

void LevelSelection::openDialog(int state) {
    // Must be set first, because the screen built next takes its text, sizes and buttons from this
    // state.
    dialogState = state;
    showConformationScreen();
}

void LevelSelection::showConformationScreen() {
    trace("showConformationScreen");
    minigame::playClick();
    // Takes down the previous dialog, so moving between states does not stack one on another.
    minigame::closeDialog(dialog);
    // Sizes depend on the state and are fixed here; the cases below replace only the wording and
    // the buttons.
    minigame::DialogText text{"REHEARSAL", dialogState == 106 ? 30.0f : (dialogState == 101 || dialogState == 104) ? 40.0f : 60.0f,
                              dialogState == 100 ? 82.0f : 75.0f,
                              "Let's practice! Or you can spend Bananas\n to unlock a Performance!",
                              dialogState == 100 ? 32.0f : 26.0f, dialogState == 100 ? 80.0f : 40.0f};
    std::vector<DialogButton> buttons;
    // The third value of each button is the tag that confirmationAction switches on: in state 100,
    // "PLAY NOW" carries 6, which leads to state 101.
    switch (dialogState) {
        case 100:
            text.title = "NEXT SHOW";
            buttons = {{"PLAY NOW", kBananaPicture, 6, 170}, {"GO HOME", kCancelPicture, 11, 390}, {"PRACTICE", kYesPicture, 4, 585}};
            break;
        case 101:
            text.title = "";
            text.message = "Would you like to purchase a performance\nfor one banana?";
            buttons = {{"CANCEL", kCancelPicture, 1, 266}, {"PURCHASE", kYesPicture, 8, 461}};
            break;
        case 102:
            text.title = "PERFORMANCE";
            text.message = "The better you play\nthe more tickets you earn!";
            buttons = {{"CANCEL", kCancelPicture, 1, 266}, {"PERFORM", kYesPicture, 3, 461}};
            break;
        case 103:
            text.title = "MORE BANANAS";
            text.message = "You are out of bananas.\n Please launch the shop to purchase some Bananas.";
            buttons = {{"CANCEL", kCancelPicture, 1, 364}};
            break;
        case 104:
            // The menus under the quit question are switched off while it is open; its cancel
            // button, tag 10, switches them on again.
            minigame::setMenusEnabled(layer, false);
            text.title = "RETURN TO CIRCUS";
            text.message = "Are you sure you want to quit\nPilko's Striped Cannonball act?";
            buttons = {{"CANCEL", kCancelPicture, 10, 266}, {"YES", kYesPicture, 5, 461}};
            break;
        case 106:
            text.title = "THE AUDIENCE IS WAITING!";
            text.message = "Put on a good Performance to\nearn extra Tickets!";
            buttons = {{"PERFORMANCE", kYesPicture, 9, 160}, {"GO HOME", kCancelPicture, 11, 370}, {"PRACTICE", kYesPicture, 4, 575}};
            break;
        case 107:
            text.title = "PURCHASE FAILED";
            text.message = "In-app purchase failed.\n Would you like to try again?";
            buttons = {{"CANCEL", kCancelPicture, 1, 266}, {"YES", kYesPicture, 7, 461}};
            break;
        default:
            break;
    }
    dialog = minigame::showDialog(layer, text, buttons, [this](engine::Ref* s) { confirmationAction(s); });
    if (dialogState == 100) {
        // Fills in the countdown at once instead of leaving the default message up for the first
        // second.
        updateTimeCount();
        // The state is tested again because the call above may already have moved on to state 106,
        // which needs no countdown timer.
        if (dialogState == 100 && layer) layer->schedule([this](float dt) { updateTimeCount(dt); }, "updateTimeCount", 1.0f);
    }
}

void LevelSelection::confirmationAction(engine::Ref* sender) {
    trace("confirmationAction");
    // The tag is read before the dialog closes, because the sender is one of the buttons that
    // closing takes down.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    minigame::closeDialog(dialog);
    minigame::playEffect(kMenuSelect);
    MiniGameController* c = controller();
    switch (tag) {
        // Cancelling goes back to the opening choice, worked out afresh, as the free performance
        // may have become due meanwhile.
        case 1: openDialog(c->checkForPerformanceAvailable() ? 106 : 100); break;
        case 3:
        case 4:
            // Tag 3 confirms a performance and tag 4 chooses practice; the mode must be set before
            // createView, which picks its level list by it.
            c->setIsPerformance(tag == 3);
            createView();
            if (layer) layer->unschedule("updateTimeCount");
            break;
        case 5:
            returnToCircus();
            ScoreAndLevel::sharedGameLayer()->screen = 0;
            break;
        case 6: openDialog(101); break;
        case 8:
            // Only the balance is checked and the run marked as paid; the bananas are taken later,
            // in levelValue.
            if (c->isBananasSufficientForCurrentMiniGame()) {
                c->setIsPaidRun(true);
                c->setIsPerformance(true);
                openDialog(102);
            } else {
                openDialog(103);
            }
            break;
        case 9: openDialog(102); break;
        case 10:
            minigame::setMenusEnabled(layer, true);
            pressAllowed = true;
            break;
        case 11:
            if (layer) layer->unschedule("updateTimeCount");
            returnToCircus();
            break;
        default: break;
    }
}

void LevelSelection::returnToCircus() {
    trace("returnToCircus");
    // With this flag off, GoToSocialGame ignores further presses. The world is wound down before
    // the state changes to the circus.
    ScoreAndLevel::sharedGameLayer()->isRunning = false;
    if (world) {
        world->safeLevelEnd();
        world->removeMovieCharacters();
        world->removeTramplineBodies();
        world->stopAllActions();
        world->unscheduleAllSelectors();
    }
    engine::Director::getInstance()->resume();
    GameController::getInstance()->setState(GameStateCircus);
}

std::string LevelSelection::countdownText(int secondsSince) {
    int left = 86400 - secondsSince;
    // Keeps the remainder between 0 and 86399 seconds, so a negative count reads "In [23:59:59]"
    // and a full day or more reads "In [0:00:0]".
    if (left > 86399) left = 86399;
    if (left < 0) left = 0;
    // Only the minutes are padded. For 67971 seconds since the stamp, 18429 remain, which gives 5
    // hours, 7 minutes and 9 seconds: "In [5:07:9]".
    const int hours = left / 3600, minutes = left % 3600 / 60, seconds = left % 60;
    return "In [" + std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" +
           std::to_string(seconds) + "]";
}

void LevelSelection::updateTimeCount(float) {
    if (dialogState != 100) return;
    MiniGameController* c = controller();
    int since = c->getTimeValuInSec();
    // True when the elapsed time is zero or negative: -10 gives 86410 / 3600 = 24, while 1 gives
    // 23.
    if ((86400 - since) / 3600 > 23) {
        // The clock went back: the free performance is stamped again.
        c->resetTime(0);
        since = c->getTimeValuInSec();
    }
    // Availability counts whole minutes from the stamp, so the switch comes once 1440 have passed,
    // just as the countdown reaches zero. Returning afterwards keeps the countdown from
    // overwriting the new dialog's message.
    if (86400 - since < 60 && c->checkForPerformanceAvailable()) {
        if (layer) layer->unschedule("updateTimeCount");
        openDialog(106);
        return;
    }
    if (dialog.message) dialog.message->setString(countdownText(since));
}

void LevelSelection::inAppPurchaseStatus(bool success) {
    trace("inAppPurchaseStatus");
    if (!success) {
        openDialog(107);
    } else if (controller()->isBananasSufficientForCurrentMiniGame()) {
        controller()->setIsPaidRun(true);
        controller()->setIsPerformance(true);
        openDialog(102);
    } else {
        openDialog(103);
    }
}
