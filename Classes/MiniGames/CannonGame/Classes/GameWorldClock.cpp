// The show cycle's end: the attempt's end, the show clock with its cues, the photo, the score card,
// and the ways on (next level, replay, abandon).
#include <cstdlib>

#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "MiniGames/CannonGame/Classes/Spot_Light.h"
#include "MiniGames/CannonGame/Classes/Tosker.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"

namespace {

// The clock label turns red when five seconds are left. It goes back to white at the first later
// tick that shows more than five seconds.
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kRed{255, 0, 0};

void trace(const char* method) { miniGameTrace("GameWorld", method); }

}  // namespace

// Ends the attempt; the argument is ignored. With the show over it tidies up and goes on to the
// score card through replayTheGame. With the show still on it starts the performer's fall, or asks
// for the next attempt directly when there is no performer. attemptEnded is set before the busy
// check, so the tick leaves the body alone even while this call is only being put off.
void GameWorld::createStoryBoard(bool) {
    trace("createStoryBoard");
    attemptEnded = true;
    if (performer && performer->isBusy()) {
        // The closing cheer is still on: look again later.
        scheduleOnce(engine::scheduleSelector(&GameWorld::createStoryBoardLater), 2.0f);
        return;
    }
    // Reached directly while a delayed look is still pending, this drops the pending one, so the
    // attempt is not ended twice.
    unschedule(engine::scheduleSelector(&GameWorld::createStoryBoardLater));
    if (performer && performer->getSprite()->getParent()) performer->getSprite()->getParent()->reorderChild(performer->getSprite(), 0);
    removeTransientNodes();
    removeObject();
    if (showOver) {
        showJustStarted = true;
        if (rootLayer && rootLayer->getOffScreenIndicator()) rootLayer->getOffScreenIndicator()->setVisible(false);
        stopEveryAction();
        unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
        // Started after stopEveryAction, which leaves the layer's own actions alone, so the slide
        // back to the origin runs to its end.
        runAction(engine::MoveTo::create(0.2f, engine::Point(0, 0)));
        ScoreAndLevel::sharedGameLayer()->showEnded = true;
        replayTheGame(false);
    } else if (performer) {
        // This branch only starts the fall; unlike the other two it does not call replayTheGame
        // itself.
        performer->animatePilko(kFallAnimation, 0);
    } else {
        replayTheGame(false);
    }
}

void GameWorld::createStoryBoardLater(float) { createStoryBoard(false); }

// The step after an attempt, decided by showOver; the argument is ignored. While the show runs,
// onReplay starts the next attempt. Once it is over, the level's completion is recorded and the
// score card is scheduled.
void GameWorld::replayTheGame(bool) {
    trace("replayTheGame");
    runAction(engine::MoveTo::create(0.1f, engine::Point(0, 0)));
    if (!showOver) {
        // The delay equals the length of the move above, so the layer is back at its origin at
        // about the time the new attempt starts.
        scheduleOnce(engine::scheduleSelector(&GameWorld::onReplay), 0.1f);
        return;
    }
    if (rootLayer) {
        if (rootLayer->getCentreLabel()) rootLayer->getCentreLabel()->setVisible(false);
        if (rootLayer->getEndOfShowLabel()) rootLayer->getEndOfShowLabel()->setVisible(true);
    }
    unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->editLevelCompletion(levelNumber + 1);
    // A replay left over from an earlier attempt would otherwise start a new one behind the
    // end-of-show label.
    unschedule(engine::scheduleSelector(&GameWorld::onReplay));
    scheduleOnce(engine::scheduleSelector(&GameWorld::setPageAfterDelay), 1.5f);
    store->livesLost = 0;
}

// One step of the show clock. Each call takes off a second, updates the label and its cues, and at
// zero ends the show exactly once, since showOver and the unschedule both stop later calls.
void GameWorld::gameCountDown(float) {
    if (showOver) {
        unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
        unschedule(engine::scheduleSelector(&GameWorld::onReplay));
        return;
    }
    if (secondsLeft > 0) --secondsLeft;
    // The seconds within the minute: 89 left gives 29, and 65 left gives 5. The red clock and the
    // end test secondsLeft instead, so 1:05 does not set off the final cues.
    const int seconds = secondsLeft % 60;
    engine::Label* clock = rootLayer ? rootLayer->getClockLabel() : nullptr;
    if (clock) clock->setString(clockText(secondsLeft));
    if (seconds <= 45) showJustStarted = false;
    if (clock) {
        if (secondsLeft == 5) {
            clock->setColor(kRed);
            // Half a second down and half a second up makes one pulse for each tick. It is started
            // only at exactly five; from four to one no branch here matches, so the same pulse
            // keeps running.
            clock->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.5f), engine::ScaleTo::create(0.5f, 1.0f))));
        } else if (secondsLeft == 0) {
            clock->stopAllActions();
            // Stopping the pulse can catch the label at any size between half and full, so the
            // scale is set back by hand.
            clock->setScale(1.0f);
        } else if (seconds > 5) {
            // Repeated at each of these ticks, so a label left red or half shrunk by an earlier
            // show recovers as soon as the clock runs again.
            clock->stopAllActions();
            clock->setColor(kWhite);
            clock->setScale(1.0f);
        }
    }
    // The beeps fall at 4, 3 and 2 seconds and the buzzer at 1.
    if (secondsLeft >= 2 && secondsLeft <= 4) minigame::playEffect("Cannon_images/Music/Beep.wav");
    if (secondsLeft == 1) minigame::playEffect("Cannon_images/Music/buzzer_x.wav");
    if (secondsLeft >= 1) return;

    // Set before either way out below, because createStoryBoard and replayTheGame choose the score
    // card over another attempt by this flag.
    showOver = true;
    secondsLeft = 0;
    if (rootLayer) {
        if (rootLayer->getEndOfShowLabel()) rootLayer->getEndOfShowLabel()->setVisible(true);
        if (rootLayer->getCentreLabel()) rootLayer->getCentreLabel()->setVisible(false);
        if (rootLayer->getOffScreenIndicator()) rootLayer->getOffScreenIndicator()->setVisible(false);
    }
    unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
    unschedule(engine::scheduleSelector(&GameWorld::onReplay));
    // With the performer's body still in the world the show ends on a photo, and resumeTheAction
    // later carries on to createStoryBoard. Without a body there is nothing to pose, so the story
    // board follows after half a second.
    if (performerBody) {
        givePose();
    } else {
        scheduleOnce(engine::scheduleSelector(&GameWorld::createStoryBoardLater), 0.5f);
    }
}

// Takes the photo and freezes the playfield. Nothing here ends the freeze: the show goes on only
// when resumeTheAction is called.
void GameWorld::givePose() {
    trace("givePose");
    if (rootLayer) rootLayer->getPerfectPose(this);
    minigame::playEffect("Cannon_images/Music/camera1.wav");
    pauseEveryAction();
}

namespace {

// Calls f on each balloon of the rows, then on each rocket balloon. The walk stops at the first
// row number that gives null, so row numbers must have no gaps. f must not add to or remove from
// these lists, as they are being iterated.
template <class F>
void eachBalloon(GameWorld* world, F f) {
    for (int row = 0; engine::Array* list = world->getBalloonRow(row); ++row) {
        for (engine::Ref* ref : *list) f(static_cast<CannonBaloonSprite*>(ref));
    }
    if (engine::Array* rockets = world->getRocketBalloons()) {
        for (engine::Ref* ref : *rockets) f(static_cast<CannonBaloonSprite*>(ref));
    }
}

}  // namespace

// Freezes the playfield for resumeTheAction. Pausing the layer also holds its scheduled calls,
// such as the clock. The performer's actions are stopped rather than paused, so they cannot be
// picked up again and he gets a fresh animation on resuming.
void GameWorld::pauseEveryAction() {
    trace("pauseEveryAction");
    pauseSchedulerAndActions();
    if (performer) performer->getSprite()->stopAllActions();
    if (spotLight) spotLight->stopTheAnimation();
    if (brunda) brunda->getSprite()->pauseSchedulerAndActions();
    if (osrik) osrik->getSprite()->pauseSchedulerAndActions();
    eachBalloon(this, [](CannonBaloonSprite* b) { b->pauseSchedulerAndActions(); });
}

void GameWorld::resumeTheAction() {
    trace("resumeTheAction");
    if (spotLight) spotLight->startTheAnimation();
    if (brunda) brunda->getSprite()->resumeSchedulerAndActions();
    if (osrik) osrik->getSprite()->resumeSchedulerAndActions();
    resumeSchedulerAndActions();
    // Picks landing animation 1, 2 or 3 at random, in place of the actions that pauseEveryAction
    // stopped.
    if (performer) performer->landingAnimation(1 + std::rand() % 3);
    eachBalloon(this, [](CannonBaloonSprite* b) { b->resumeSchedulerAndActions(); });
    // Comes last, when the layer's scheduler is running again, since the end of the show relies on
    // delayed calls.
    if (showOver) createStoryBoard(true);
}

// The final counterpart of pauseEveryAction: actions are dropped, not held, and balloons waiting
// to reappear no longer do so. The layer's own timers are left alone, so callers unschedule those
// themselves.
void GameWorld::stopEveryAction() {
    trace("stopEveryAction");
    if (performer) performer->getSprite()->stopAllActions();
    if (spotLight) spotLight->stopTheAnimation();
    if (brunda) brunda->getSprite()->stopAllActions();
    if (osrik) osrik->getSprite()->stopAllActions();
    eachBalloon(this, [](CannonBaloonSprite* b) { b->cancelReappearance(); });
}

// Opens the score card, one at a time: while scoreCard is set the call does nothing. The card
// comes with a reference owned here, which releaseAfterDelay gives up.
void GameWorld::setPageAfterDelay(float) {
    trace("setPageAfterDelay");
    unschedule(engine::scheduleSelector(&GameWorld::setPageAfterDelay));
    if (scoreCard) return;
    scoreCard = ScoreCard::createRetained(this, rootLayer);
    scoreCard->createScorePage();
    if (rootLayer) rootLayer->showLife(0);
    ScoreAndLevel::sharedGameLayer()->screen = 4;
    // The save waits 0.8 seconds, which keeps the file write out of the frame that builds the
    // card.
    scheduleOnce(engine::scheduleSelector(&GameWorld::SaveTheDetails), 0.8f);
}

void GameWorld::SaveTheDetails(float) {
    trace("SaveTheDetails");
    ScoreAndLevel::sharedGameLayer()->saveSettingsOfCannonGameIntoFile();
}

void GameWorld::releaseAfterDelay(float) {
    trace("releaseAfterDelay");
    unschedule(engine::scheduleSelector(&GameWorld::releaseAfterDelay));
    if (!scoreCard) return;
    ScoreCard* card = scoreCard;
    // Cleared before the card is taken apart, so setPageAfterDelay can open a new one and nothing
    // reaches the old card through this field.
    scoreCard = nullptr;
    card->removeAllChildrenWithCleanup(true);
    // Often called from the card's own button: it goes at the end of the frame.
    card->autorelease();
    resetGameTimer();
}

// Closes what the last show left open, takes the old level down, moves to the next entry of the
// level list and builds it. The number must be chosen before the label, the timer and changeLevel
// are handled, and the old objects must be gone before the new ones are made.
void GameWorld::nextLevel() {
    trace("nextLevel");
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    if (store->musicOn) {
        sound.rewindBackgroundMusic();
        sound.resumeBackgroundMusic();
    }
    if (rootLayer) {
        if (rootLayer->getOffScreenIndicator()) rootLayer->getOffScreenIndicator()->setVisible(false);
        if (rootLayer->getEndOfShowLabel()) rootLayer->getEndOfShowLabel()->setVisible(false);
    }
    showJustStarted = true;
    releaseAfterDelay();
    closePauseMenuIfPaused();
    engine::Director::getInstance()->resume();
    levelChosen = true;
    const engine::Size win = minigame::winSize();
    if (tosker) {
        // Positions are shares of the window. At 480 by 320 this is about (810, 90), well past the
        // right edge, and Osrik below goes to about (450, 370), above the top edge.
        tosker->getSprite()->setPosition(1.6875f * win.width, 0.2813f * win.height);
        tosker->getSprite()->stopAllActions();
    }
    if (osrik) {
        osrik->getSprite()->setPosition(0.9375f * win.width, 1.1563f * win.height);
        osrik->stopAllAnimations();
    }
    // Removing the timer first makes the countdown start with a full second, whether or not one
    // was already running.
    unschedule(engine::scheduleSelector(&GameWorld::setCountDown));
    schedule(engine::scheduleSelector(&GameWorld::setCountDown), 1.0f);
    if (cannon) cannon->unHideCannon();
    closeLevelSelection();
    removePilko();
    removeTramplineBodies();

    MiniGameController* controller = MiniGameController::getInstance();
    const QzMiniGameEntity* record = controller->getMiniGameEntity();
    engine::Array* list =
        !record ? nullptr : controller->getIsPerformance() ? record->getPerformanceLevels() : record->getPractiseLevels();
    if (list && !list->empty()) {
        // levelIndex is a place in the list, while levelNumber is what the entry there says, so
        // the third entry may well name level 7. Without a record or with an empty list both stay
        // as they are.
        int next = store->levelIndex + 1;
        // Past the end the list starts over: with 10 entries, index 9 leads to 10 and so to 0. The
        // negative test comes before the cast, which would turn a negative number into a huge one.
        if (next < 0 || static_cast<std::size_t>(next) >= list->count()) next = 0;
        store->levelIndex = next;
        if (const auto* entry = list->objectAtIndexAs<engine::String>(static_cast<std::size_t>(next))) {
            levelNumber = entry->intValue();
        }
    }
    showLevelLabel();
    resetGameTimer();
    changeLevel(levelNumber);
    // Cleared only once the new level stands; from here gameCountDown counts again instead of
    // unscheduling itself.
    showOver = false;
    store->nextLevel(0);
    if (spotLight) spotLight->startTheAnimation();
}

// Plays the same level again: unlike nextLevel it leaves levelNumber and levelIndex alone, and it
// calls onReplay at once instead of through a timer.
void GameWorld::replayGameFromScoreScreen() {
    trace("replayGameFromScoreScreen");
    showJustStarted = true;
    showLevelLabel();
    engine::SoundEngine::shared().rewindBackgroundMusic();
    onReplay();
}

// Abandons the show without going through givePose or createStoryBoard. The pause menu is left
// open, which lets the two public versions differ only in whether they drop it.
void GameWorld::safeLevelEndKeepingPauseMenu() {
    secondsLeft = 0;
    if (rootLayer && rootLayer->getClockLabel()) rootLayer->getClockLabel()->stopAllActions();
    // Covers only the layer's own actions. The clock label's pulse, the timers and the other
    // objects' actions each need the separate calls around this one.
    stopAllActions();
    unschedule(engine::scheduleSelector(&GameWorld::gameCountDown));
    unschedule(engine::scheduleSelector(&GameWorld::onReplay));
    if (cannon) cannon->resetPosition();
    removeTransientNodes();
    stopEveryAction();
    removeObject();
    if (rootLayer && rootLayer->getPauseButtonMenu()) rootLayer->getPauseButtonMenu()->setVisible(true);
    showOver = true;
}

void GameWorld::safeLevelEnd() {
    trace("safeLevelEnd");
    safeLevelEndKeepingPauseMenu();
    // Called from the pause menu's own button: it goes at the end of the frame.
    if (rootLayer) rootLayer->dropPauseMenu();
}

// For a caller that still needs the menu on screen; removePauseScreen can drop it later.
void GameWorld::safeLevelEndForPauseScreen() {
    trace("safeLevelEndForPauseScreen");
    safeLevelEndKeepingPauseMenu();
}

void GameWorld::removePauseScreen() {
    trace("removePauseScreen");
    if (rootLayer) rootLayer->dropPauseMenu();
}
