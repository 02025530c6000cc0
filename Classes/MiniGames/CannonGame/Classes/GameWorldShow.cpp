// The show cycle as far as it runs so far: the first opening, the shot and the launch. The rest of
// the cycle (countdown, clock, attempts, score card) answers with least bodies.
#include <cmath>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/LaunchPad.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/Tosker.h"
#include "engine/nodes/Sprite.h"
#include "shell/GameController.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

void trace(const char* method) { miniGameTrace("GameWorld", method); }

}  // namespace

void GameWorld::flashScreen(float) {
    trace("flashScreen");
    menuSelect();
    unschedule(engine::scheduleSelector(&GameWorld::flashScreen));
    schedule(engine::scheduleSelector(&GameWorld::tick));
    showOver = false;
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
    engine::safeRelease(levelSelection);
    levelSelection = LevelSelection::createRetained();
    levelSelection->initView(rootLayer, this, 0);
}

void GameWorld::resetGameTimer() {
    trace("resetGameTimer");
    ScoreAndLevel::sharedGameLayer()->resetScore();
    countdown = 4;
}

void GameWorld::onReplay(float) { trace("onReplay"); }
void GameWorld::nextLevel() { trace("nextLevel"); }
void GameWorld::replayGameFromScoreScreen() { trace("replayGameFromScoreScreen"); }
void GameWorld::safeLevelEnd() { trace("safeLevelEnd"); }
void GameWorld::safeLevelEndForPauseScreen() { trace("safeLevelEndForPauseScreen"); }
void GameWorld::resumeTheAction() { trace("resumeTheAction"); }
void GameWorld::replayTheGame(bool) { trace("replayTheGame"); }

void GameWorld::removePauseScreen() {
    trace("removePauseScreen");
    if (rootLayer) rootLayer->dropPauseMenu();
}

void GameWorld::createStoryBoard(bool) {
    trace("createStoryBoard");
    attemptEnded = true;
    removeObject();
}

void GameWorld::shootThePilko() {
    trace("shootThePilko");
    removeObject();
    if (secondsLeft <= 2) return;
    minigame::playEffect("Cannon_images/Music/Exp_Close_Cannon_2.wav");
    addNewSpriteWithCoords(engine::Point(80, 119));
}

void GameWorld::addNewSpriteWithCoords(const engine::Point& point) {
    trace("addNewSpriteWithCoords");
    removeObject();
    if (performer) performer->getSprite()->removeFromParentAndCleanup(true);
    engine::safeRelease(performer);
    performer = Pilko::create(world, this, point);
    performer->retain();
    if (cannon) cannon->createSmoke(this);
}

void GameWorld::resetTime() {
    trace("resetTime");
    if (!cannon) return;
    if (osrik) osrik->startStepAnimation();
    if (tosker) tosker->startStepAnimation();
    if (performer) {
        removeObject();
        performerBody = performer->createBodyToPilko(world, this);
        // The barrel's node rotation as a body angle: -57 degrees fires 57 degrees above the horizon.
        const float theta = cannon->getBarrel()->getRotation() * -kDegreesToRadians;
        performerBody->ApplyLinearImpulse(launchImpulse * b2Vec2(std::cos(theta), std::sin(theta)),
                                          performerBody->GetPosition(), true);
        performerBody->SetAwake(true);
    }
    cannon->hideCannon();
}

void GameWorld::removePilko() {
    trace("removePilko");
    removeObject();
}

void GameWorld::createTosker(const engine::Point& point) {
    trace("createTosker");
    if (tosker) return;
    tosker = Tosker::create(this, point);
    tosker->retain();
    tosker->createBodyToTosker(world, this);
}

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

void GameWorld::lauchSetAnimation() {
    trace("lauchSetAnimation");
    removeObject();
    if (launchPad) launchPad->animateLaunchPad();
    if (performer) performer->getSprite()->stopAllActions();
}
