/*
 * Builds the end-of-show page on a layer of its own, hung on the root layer, and routes its
 * buttons. createScorePage lays out the score and a disabled button menu, then grows the score
 * label; when that action ends, a dialog announces the tickets. Closing that dialog enables the
 * menu, whose buttons hand control back to the world. The number in dialogState picks the dialog
 * that showConfirmationScreen builds, and the tag of the pressed button picks the branch in
 * confirmationAction. Two flags, pageBusy and dialogBusy, keep a second tap from being handled
 * twice.
 */
#include "MiniGames/CannonGame/Classes/ScoreCard.h"

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"
#include "net/JavaBridge.h"
#include "shell/GameController.h"
#include "shell/Utility.h"

using minigame::DialogButton;
using minigame::kBananaPicture;
using minigame::kCancelPicture;
using minigame::kYesPicture;

namespace {

constexpr const char* kMenuSelect = "Cannon_images/Music/cg_sound_menuSelect.wav";
constexpr const char* kSaddlebag = "Cannon_images/Font/Saddlebag.ttf";
constexpr engine::Color3B kYellow{255, 255, 0};

void trace(const char* method) { miniGameTrace("ScoreCard", method); }

MiniGameController* controller() { return MiniGameController::getInstance(); }

}  // namespace

// Nothing is autoreleased here, so the caller owns the reference that new gives and must release
// it. createScorePage has to be called separately to show anything.
ScoreCard* ScoreCard::createRetained(GameWorld* world, FlashFile* rootLayer) {
    auto* card = new ScoreCard(world, rootLayer);
    card->init();
    return card;
}

ScoreCard::ScoreCard(GameWorld* w, FlashFile* root) : world(w), flashFile(root) {
    trace("ScoreCard");
    if (flashFile) engine::SoundEngine::shared().stopEffect(flashFile->getCameraSoundId());
    ScoreAndLevel::sharedGameLayer()->screen = 4;
    controller()->setIsPaidRun(false);
}

// A virtual call in a destructor runs this class's own override, so the page's layer is taken down
// here even if nobody removed the children earlier.
ScoreCard::~ScoreCard() {
    trace("~ScoreCard");
    removeAllChildrenWithCleanup(true);
}

// The page's layer is a child of flashFile, not of this card, so the base call at the end would
// miss it; it is therefore removed by hand. The release pairs with the retain in createScorePage.
// The label, menu and dialog pointers are cleared first because what they point to goes with the
// layer.
void ScoreCard::removeAllChildrenWithCleanup(bool cleanup) {
    unscheduleAllSelectors();
    dialog = minigame::Dialog{};
    pageMenu = nullptr;
    scoreLabel = nullptr;
    if (layer) {
        layer->stopAllActions();
        layer->removeFromParentAndCleanup(true);
        engine::safeRelease(layer);
    }
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

// Expects no page to be up, since layer is overwritten without releasing an earlier one. A null
// world counts as level 0, and without flashFile the layer is built but attached to nothing.
void ScoreCard::createScorePage() {
    trace("createScorePage");
    const int level = world ? world->levelNumber : 0;
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    if (level == 3 || level == 7) openSeeTheMovieInBrowser();
    miniGameLevelUpEvent("CannonGame", store->getCurrentScore(), "Performance", level);
    engine::SoundEngine::shared().pauseBackgroundMusic();
    if (flashFile && flashFile->getEndOfShowLabel()) flashFile->getEndOfShowLabel()->setVisible(false);
    pageBusy = false;
    dialogBusy = false;

    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    layer = minigame::screenLayer(128);
    // Keeps the layer alive independently of its parent, so removeAllChildrenWithCleanup can still
    // use the pointer.
    layer->retain();
    if (flashFile) flashFile->addChild(layer, 3, 40);

    // The sizes were made for the larger windows: at 480 x 320 the box is 54 px high, so the text
    // steps down until it fits whole instead of losing its top and bottom.
    auto fitted = [](int size, const std::string& text, engine::Size box) {
        return static_cast<float>(Utility::sizelabel(size, kSaddlebag, text.c_str(), box));
    };
    const engine::Size headingBox(0.4167f * w, 0.1688f * h);
    engine::Label* heading = engine::Label::create("Score:", kSaddlebag, fitted(53, "Score:", headingBox), headingBox,
                                                   engine::TextHAlignment::Left);
    heading->setColor(kYellow);
    heading->setPosition(0.25f * w, 0.75f * h);
    layer->addChild(heading, 4);

    const std::string score = std::to_string(store->getCurrentScore());
    const engine::Size scoreBox(0.4167f * w, 0.1875f * h);
    scoreLabel = engine::Label::create(score, kSaddlebag, fitted(58, score, scoreBox), scoreBox,
                                       engine::TextHAlignment::Left);
    scoreLabel->setColor(kYellow);
    scoreLabel->setPosition(0.25f * w, 0.55f * h);
    // Starts invisible; showCurrentScore scales it up to full size.
    scoreLabel->setScale(0);
    layer->addChild(scoreLabel, 2);

    // The two lists run in parallel: the index of a button is the index of its handler, so entries
    // must be added to both in the same order. After a performance only "GO Back" exists, at index
    // 0; otherwise it follows the three others at index 3.
    std::vector<std::pair<std::string, engine::Point>> buttons;
    std::vector<void (ScoreCard::*)()> actions;
    if (!controller()->getIsPerformance()) {
        buttons = {{"Replay", {0.1303f * w, 0.0925f * h}},
                   {"Level\nSelection", {0.39687f * w, 0.0891f * h}},
                   {"Next\nLevel", {0.64895f * w, 0.0875f * h}}};
        actions = {&ScoreCard::replayTheGame, &ScoreCard::goToLevelSelection, &ScoreCard::gotToNextLevel};
    }
    buttons.push_back({"GO\nBack", {0.834375f * w, 0.0875f * h}});
    actions.push_back(&ScoreCard::goToSocialGame);
    // The handler list is captured by value because the local vector is gone by the time a button
    // is pressed.
    pageMenu = minigame::labelMenu(buttons, minigame::buttonFontSize(false),
                                   [this, actions](int i, engine::Ref*) { (this->*actions[static_cast<std::size_t>(i)])(); });
    // Stays disabled until the ticket dialog is closed with tag 24, so the page cannot be left
    // before that.
    pageMenu->setEnabled(false);
    layer->addChild(pageMenu, 3, 50);
    showCurrentScore();
}

// The dialog follows 1.1 seconds after the start: 0.1 waiting, 0.5 growing and 0.5 at rest. The
// callback holds a bare pointer to this card, so the action must not outlive it.
void ScoreCard::showCurrentScore() {
    trace("showCurrentScore");
    if (!scoreLabel) return;
    scoreLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.5f, 1.0f),
                                                   engine::DelayTime::create(0.5f),
                                                   engine::CallFunc::create([this] { scoreAnimationCompleted(); })));
}

void ScoreCard::scoreAnimationCompleted() {
    trace("scoreAnimationCompleted");
    dialogState = 108;
    showConfirmationScreen();
}

// Closes the open dialog before building the next, so at most one is up. An unknown dialogState
// leaves none. The third value of each button is the tag that confirmationAction switches on.
void ScoreCard::showConfirmationScreen() {
    trace("showConfirmationScreen");
    if (!layer) return;
    minigame::closeDialog(dialog);
    minigame::DialogText text{"", 60, 82, "", 32, 80};
    std::vector<DialogButton> buttons;
    switch (dialogState) {
        // Opening this dialog also books the result, so showing state 108 twice would book it
        // twice. A performance gets its tickets from the score and level; a practice run gets the
        // entity's fixed reward, or 0 when there is no entity.
        case 108: {
            MiniGameController* c = controller();
            const int score = ScoreAndLevel::sharedGameLayer()->getCurrentScore();
            int tickets = 0;
            if (c->getIsPerformance()) {
                tickets = c->updateStaticsDetails(score, world ? world->levelNumber : 0);
            } else {
                tickets = c->getMiniGameEntity() ? c->getMiniGameEntity()->getPractiseRewards() : 0;
                c->updateGameStatistics(tickets, 0, 0);
            }
            text.title = "CONGRATULATIONS";
            text.message = "You have earned " + std::to_string(tickets) + " Tickets!";
            buttons = {{"END SHOW", kCancelPicture, 24, 364}};
            break;
        }
        // The dialogs below are carried but no path opens them.
        case 101:
            text = {"PERFORMANCE", 40, 75, "Would you like to buy one\nperformance for one banana ", 26, 40};
            buttons = {{"CANCEL", kCancelPicture, 15, 266}, {"PURCHASE", kYesPicture, 16, 461}};
            break;
        case 102:
            text = {"PERFORMANCE", 60, 75, "The better you play\nthe more tickets you earn!", 26, 40};
            buttons = {{"CANCEL", kCancelPicture, 17, 266}, {"PERFORM", kYesPicture, 18, 461}};
            break;
        case 103:
            text = {"MORE BANANAS", 60, 75, "You are out of bananas.\n Please launch the shop to purchase some Bananas.", 26, 40};
            buttons = {{"CANCEL", kCancelPicture, 19, 266}, {"STORE", kBananaPicture, 20, 461}};
            break;
        case 104:
            text = {"RETURN TO CIRCUS", 40, 75, "Are you sure you want to quit\nPilko's Striped Cannonball act?", 26, 40};
            buttons = {{"CANCEL", kCancelPicture, 21, 266}, {"YES", kYesPicture, 22, 461}};
            break;
        case 107:
            text = {"PURCHASE FAILED", 60, 75, "In-app purchase failed.\n Would you like to try again?", 26, 40};
            buttons = {{"CANCEL", kCancelPicture, 21, 266}, {"YES", kYesPicture, 23, 461}};
            break;
        default:
            return;
    }
    dialog = minigame::showDialog(layer, text, buttons, [this](engine::Ref* s) { confirmationAction(s); });
}

// The sender must be a node carrying one of the button tags. dialogBusy blocks further presses
// while one is handled; branches that stay on the page clear it, while tags 18 and 22 leave it set
// because they lead away.
void ScoreCard::confirmationAction(engine::Ref* sender) {
    trace("confirmationAction");
    if (dialogBusy) return;
    dialogBusy = true;
    unscheduleAllSelectors();
    // Read before the dialog is closed, as the sender is one of its buttons and may go with it.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    minigame::closeDialog(dialog);
    minigame::playEffect(kMenuSelect);
    MiniGameController* c = controller();
    switch (tag) {
        // The ticket dialog was dismissed: from here on the page buttons work.
        case 24:
            if (pageMenu) pageMenu->setEnabled(true);
            pageBusy = false;
            dialogBusy = false;
            break;
        case 15:
        case 17:
        case 19:
        case 21: dialogBusy = false; break;
        // With enough bananas the run is marked as paid and dialog 102 offers the performance;
        // otherwise 103 points to the store. dialogBusy is cleared first so the new dialog's
        // buttons respond.
        case 16:
            dialogBusy = false;
            dialogState = c->isBananasSufficientForCurrentMiniGame() ? 102 : 103;
            if (dialogState == 102) c->setIsPaidRun(true);
            showConfirmationScreen();
            break;
        // The mode is switched before the world opens level selection, so the performance flag is
        // already set there.
        case 18:
            c->setIsPerformance(true);
            goToLevelSelection();
            break;
        case 20: c->showInAppPurchaseCategory(); dialogBusy = false; break;
        case 22:
            ScoreAndLevel::sharedGameLayer()->isRunning = false;
            GameController::getInstance()->setState(GameStateCircus);
            break;
        default: dialogBusy = false; break;
    }
}

// Once taken, the guard stays taken: only closing the ticket dialog or building a new page clears
// it. The first accepted button therefore shuts out the rest.
bool ScoreCard::takePage() {
    if (pageBusy) return false;
    pageBusy = true;
    minigame::playEffect(kMenuSelect);
    return true;
}

void ScoreCard::replayTheGame() {
    trace("replayTheGame");
    if (!takePage() || !world) return;
    // Releases this card (at the end of the frame): nothing of it is touched after.
    world->replayGameFromScoreScreen();
    // Goes through the shared store rather than a member, and comes after the world's call so that
    // 2 is the value that remains.
    ScoreAndLevel::sharedGameLayer()->screen = 2;
}

void ScoreCard::gotToNextLevel() {
    trace("gotToNextLevel");
    if (!takePage() || !world) return;
    world->nextLevel();
    ScoreAndLevel::sharedGameLayer()->screen = 2;
}

void ScoreCard::goToLevelSelection() {
    trace("goToLevelSelection");
    if (!takePage() || !world) return;
    world->menuSelect();
}

// Only looks at pageBusy instead of taking it, because goToLevelSelection takes it itself and
// would return at once if it were already set. Screen and mode are stored before the world's menu
// call.
void ScoreCard::goToSocialGame() {
    trace("goToSocialGame");
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    if (pageBusy || !store->isRunning || !world) return;
    store->screen = 1;
    controller()->setIsPerformance(false);
    goToLevelSelection();
}

// Replaces the message of dialog 102 with the controller's seconds, for example "In [12]"; in
// other states it does nothing.
void ScoreCard::updateTimeCount(float) {
    if (dialogState != 102 || !dialog.message) return;
    dialog.message->setString("In [" + std::to_string(controller()->getTimeValuInSec()) + "]");
}

// A failed purchase leads to the retry dialog 107. After a successful one the bananas are checked
// again, since the purchase may still not cover a performance: 102 if it does, 103 if not.
void ScoreCard::inAppPurchaseStatus(bool success) {
    trace("inAppPurchaseStatus");
    dialogState = !success ? 107 : controller()->isBananasSufficientForCurrentMiniGame() ? 102 : 103;
    showConfirmationScreen();
}
