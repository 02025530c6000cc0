// The show cycle's start: the first opening, the level selection, each attempt with its countdown,
// the shot and the launch, and the tutorial card.
#include <cmath>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/LaunchPad.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/Spot_Light.h"
#include "MiniGames/CannonGame/Classes/Tosker.h"
#include "MiniGames/CannonGame/Classes/TutorialCard.h"
#include "engine/actions/MoveTo.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"
#include "shell/GameController.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

void trace(const char* method) { miniGameTrace("GameWorld", method); }

}  // namespace

// Runs once as a scheduled callback, taking itself off the scheduler, and turns the opening into a
// running game: the level selection goes up, the frame tick starts, the splash goes and the score
// store is marked as running.
void GameWorld::flashScreen(float) {
    trace("flashScreen");
    menuSelect();
    unschedule(engine::scheduleSelector(&GameWorld::flashScreen));
    // The tick goes in before any clock, so within a frame it runs first.
    schedule(engine::scheduleSelector(&GameWorld::tick));
    showOver = false;
    // ccTouchBegan refuses touches for as long as the root layer still has a splash, so the
    // playfield takes no input before this.
    if (rootLayer) rootLayer->removeSplash();
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->isRunning = true;
    store->setValueForSet();
    GameController* game = GameController::getInstance();
    if (game->getState() != GameStateMiniGame) game->setState(GameStateMiniGame);
}

void GameWorld::menuSelect() {
    trace("menuSelect");
    showOver = false;
    // A previous selection goes first: two would stack, and the world would forget one.
    closeLevelSelection();
    // The world owns this reference and gives it up through the autorelease in
    // closeLevelSelection.
    levelSelection = LevelSelection::createRetained();
    levelSelection->initView(rootLayer, this, 0);
}

void GameWorld::closeLevelSelection() {
    if (!levelSelection) return;
    LevelSelection* selection = levelSelection;
    // The member is cleared before the children go, so a nested call finds null and returns at
    // once.
    levelSelection = nullptr;
    selection->removeAllChildrenWithCleanup(true);
    // Often called from the selection's own button: it goes at the end of the frame.
    selection->autorelease();
}

void GameWorld::resetGameTimer() {
    trace("resetGameTimer");
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->resetScore();
    MiniGameController* controller = MiniGameController::getInstance();
    const QzMiniGameEntity* record = controller->getMiniGameEntity();
    // Without a record the attempt gets 0 seconds, and shootThePilko then refuses to fire.
    secondsLeft = !record ? 0 : controller->getIsPerformance() ? record->getPerformanceTimer() : record->getPractiseTimer();
    if (rootLayer) rootLayer->setScoreValue(store->getCurrentScore(), store->getCannonHighestScoreForLevel(levelKey()));
    // setCountDown lowers this before showing it, so a start at 4 makes 3 the first number shown.
    countdown = 4;
    if (engine::Label* clock = rootLayer ? rootLayer->getClockLabel() : nullptr) {
        clock->stopAllActions();
        clock->setScale(1.0f);
        clock->setString(clockText(secondsLeft));
        clock->setColor(engine::Color3B{255, 255, 255});
    }
}

// Both halves are padded to two digits and the minutes are not capped: 125 gives "02:05", 600
// gives "10:00" and 6000 gives "100:00". Expects a value of zero or more.
std::string GameWorld::clockText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string text(minutes < 10 ? "0" : "");
    return text.append(std::to_string(minutes)).append(rest < 10 ? ":0" : ":").append(std::to_string(rest));
}

void GameWorld::showLevelLabel() {
    engine::Label* label = rootLayer ? rootLayer->getCentreLabel() : nullptr;
    if (!label) return;
    // levelIndex counts from zero, so index 0 reads "Level 1".
    label->setString("Level " + std::to_string(ScoreAndLevel::sharedGameLayer()->levelIndex + 1));
    label->setVisible(true);
}

// Does nothing unless the director is paused, so onReplay can call it on a first start as well as
// on a restart from the pause menu.
void GameWorld::closePauseMenuIfPaused() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->isPaused()) return;
    if (rootLayer) {
        rootLayer->dropPauseMenu();
        if (engine::Menu* button = rootLayer->getPauseButtonMenu()) button->setVisible(true);
    }
    director->resume();
    removeTransientNodes();
    // Brings the world back to its origin, undoing the vertical scroll that followPerformer
    // applied during the flight.
    runAction(engine::MoveTo::create(0.1f, engine::Point(0, 0)));
    removeObject();
}

// Starts an attempt, in two passes when the tutorial is pending. The first pass puts up the card
// and returns; dismissTutorial then clears the flag and calls this again for the full start. It
// therefore has to work both as a scheduled callback and as a direct call.
void GameWorld::onReplay(float) {
    trace("onReplay");
    // Taken off before the tutorial's early return, or the scheduler would call this again while
    // the card is up.
    unschedule(engine::scheduleSelector(&GameWorld::onReplay));
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->screen = 2;
    MiniGameController::getInstance()->setIsPaidRun(false);
    if (tutorialPending == 1) {
        loadTutorialScene(1);
        return;
    }
    if (store->musicOn) engine::SoundEngine::shared().resumeBackgroundMusic();
    if (rootLayer) {
        if (engine::Sprite* indicator = rootLayer->getOffScreenIndicator()) indicator->setVisible(false);
        if (engine::Label* end = rootLayer->getEndOfShowLabel()) end->setVisible(false);
    }
    releaseAfterDelay();
    closePauseMenuIfPaused();
    levelChosen = true;
    if (tosker) {
        const engine::Size win = minigame::winSize();
        // At 480 by 320 this is about (810, 90), beyond the right edge of an unscrolled window.
        tosker->getSprite()->setPosition(1.6875f * win.width, 0.2813f * win.height);
        tosker->getSprite()->stopAllActions();
    }
    // Removing the timer before adding it restarts the one-second interval, so the first count
    // lasts its full second even if a countdown was already running.
    unschedule(engine::scheduleSelector(&GameWorld::setCountDown));
    schedule(engine::scheduleSelector(&GameWorld::setCountDown), 1.0f);
    if (cannon) cannon->unHideCannon();
    closeLevelSelection();
    removePilko();
    removeTramplineBodies();
    showOver = false;
    // Runs after the selection, the old performer and the trampoline bodies are cleared, so the
    // level does not start with leftovers of the last attempt.
    changeLevel(levelNumber);
    if (spotLight) spotLight->startTheAnimation();
}

// Called once a second. From 4, three calls show 3, 2 and 1; the fourth finds 1, puts the counter
// back to 4 for the next attempt, shows the firing text, stops this timer and starts the game
// clock.
void GameWorld::setCountDown(float) {
    if (countdown == 1) {
        countdown = 4;
        if (rootLayer) rootLayer->cannonShootTimer(4);
        unschedule(engine::scheduleSelector(&GameWorld::setCountDown));
        // "FIRE!" restarts the clock, and with it its phase.
        unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
        schedule(engine::scheduleSelector(&GameWorld::gameCountDown), 1.0f);
        return;
    }
    --countdown;
    if (countdown >= 1 && rootLayer) rootLayer->cannonShootTimer(countdown);
}

// Places the performer at the muzzle with smoke but gives it no body; the physical launch happens
// in resetTime.
void GameWorld::shootThePilko() {
    trace("shootThePilko");
    removeObject();
    // The launch needs the cannon too; nothing fires without one.
    if (secondsLeft <= 2 || !cannon) return;
    minigame::playEffect("Cannon_images/Music/Exp_Close_Cannon_2.wav");
    // The performer leaves from the barrel's mouth, wherever the window's layout puts it.
    addNewSpriteWithCoords(cannon->muzzle());
}

void GameWorld::addNewSpriteWithCoords(const engine::Point& point) {
    trace("addNewSpriteWithCoords");
    removeObject();
    if (performer) performer->getSprite()->removeFromParentAndCleanup(true);
    engine::safeRelease(performer);
    performer = Pilko::create(world, this, point);
    // The world keeps a raw pointer across frames, so it takes its own reference. The safeRelease
    // above or the autorelease in removePilko balances it.
    performer->retain();
    if (cannon) cannon->createSmoke(this);
}

// The launch itself: it swaps any old body for a new one on the waiting performer, pushes it along
// the barrel and hides the cannon. Without a cannon there is no angle to fire at, so nothing
// happens.
void GameWorld::resetTime() {
    trace("resetTime");
    if (!cannon) return;
    if (osrik) osrik->startStepAnimation();
    if (tosker) tosker->startStepAnimation();
    if (performer) {
        removeObject();
        performer->getSprite()->setVisible(true);
        performerBody = performer->createBodyToPilko(world, this);
        // The barrel's node rotation as a body angle: -57 degrees fires 57 degrees above the horizon.
        const float theta = cannon->getBarrel()->getRotation() * -kDegreesToRadians;
        // At a barrel rotation of -57, theta is about 0.995 radians, which sends 0.54 of
        // launchImpulse sideways and 0.84 upwards. An impulse changes speed in inverse proportion
        // to mass, so altering the performer's shape or density alters the launch. followPerformer
        // caps the resulting speed on the next tick.
        performerBody->ApplyLinearImpulse(launchImpulse * b2Vec2(std::cos(theta), std::sin(theta)),
                                          performerBody->GetPosition(), true);
        performerBody->SetAwake(true);
    }
    cannon->hideCannon();
}

void GameWorld::removePilko() {
    trace("removePilko");
    removeObject();
    if (!performer) return;
    performer->getSprite()->stopAllActions();
    performer->getSprite()->removeFromParentAndCleanup(true);
    // The shadow is a separate node that followPerformer creates on the first frame of flight, so
    // a performer that never flew may have none.
    if (engine::Sprite* shadow = performer->getShadow()) shadow->removeFromParentAndCleanup(true);
    // An action of the performer's own may be what ends the attempt.
    performer->autorelease();
    performer = nullptr;
}

void GameWorld::loadTutorialScene(int card) {
    trace("loadTutorialScene");
    // One card at a time: a second request while a card is up is dropped.
    if (tutorialOverlay || !rootLayer) return;
    TutorialCard* overlay = TutorialCard::create(this, card);
    // The card hangs on the root layer, not on the world, so the flight camera does not scroll it.
    // The parent holds the card; tutorialOverlay is a plain pointer.
    rootLayer->addChild(overlay, 7);
    tutorialOverlay = overlay;
}

void GameWorld::dismissTutorial() {
    trace("dismissTutorial");
    if (!tutorialOverlay) return;
    engine::Node* card = tutorialOverlay;
    // Cleared first, so a repeated dismissal returns at the check above.
    tutorialOverlay = nullptr;
    // The card is running its own touch handler.
    card->retain();
    card->removeFromParentAndCleanup(true);
    card->autorelease();
    // Must be 0 before onReplay runs, which would otherwise open the card again instead of
    // starting the attempt.
    tutorialPending = 0;
    ScoreAndLevel::sharedGameLayer()->completedTutorial();
    onReplay();
}

void GameWorld::createTosker(const engine::Point& point) {
    trace("createTosker");
    // An existing one is kept and the point is ignored; onReplay moves it back to its start.
    if (tosker) return;
    tosker = Tosker::create(this, point);
    tosker->retain();
    tosker->createBodyToTosker(world, this);
}

// The pad is created once and then reused: later calls move its sprite. The body is made after the
// sprite has its new place, on both paths.
void GameWorld::createLaunchPoint(const engine::Point& point, bool moving) {
    trace("createLaunchPoint");
    if (!launchPad) {
        launchPad = LaunchPad::create(this, point);
        launchPad->retain();
    } else {
        launchPad->getSprite()->setPosition(point);
    }
    if (moving) launchPad->moveUpAndDown();
    launchPad->createBody(world);
}

// Leaves the performer's sprite in the world, with its actions stopped, while the pad plays its
// animation.
void GameWorld::lauchSetAnimation() {
    trace("lauchSetAnimation");
    removeObject();
    if (launchPad) launchPad->animateLaunchPad();
    if (performer) performer->getSprite()->stopAllActions();
}
