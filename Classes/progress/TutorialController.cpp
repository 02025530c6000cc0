#include "progress/TutorialController.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "screens/UILayer.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

TutorialController* TutorialController::create() {
    auto* controller = new TutorialController();
    controller->init();
    controller->autorelease();
    return controller;
}

TutorialController::~TutorialController() { engine::safeRelease(steps); }

void TutorialController::setSteps(engine::Array* newSteps) { engine::assignRetained(steps, newSteps); }

int TutorialController::getcurrentStep() {
    if (!steps) return 0;
    if (steps->count() == 0) return -1;
    auto* step = dynamic_cast<engine::Dictionary*>(steps->objectAtIndex(0));
    return step ? step->intForKey("code") : 0;
}

void TutorialController::update() { ++updates; }

// The ship tutorial's steps come with the tutorial screens. Until they do it has none to show, so its
// first step is its end: otherwise the map model would hold it for good and keep the map in tutorial
// mode (no pinch, taps filtered) with nothing on the screen to finish it.
void TutorialController::shipTutorialSteps() {
    ++shipSteps;
    if (!steps || steps->count() == 0 || endOnNextStep) endShipTutorial();
}

void TutorialController::launchShipTutorial() {
    ++shipLaunches;
    // As a shown step's Next button would: the step runs on the third tick from here.
    if (!steps) GameController::getInstance()->tutorialStepDelay = 0;
}

void TutorialController::endShipTutorial() {
    GameController* game = GameController::getInstance();
    game->shipTutorialOwed = false;
    game->shipTutorialProgress = 0;
    if (game->hud) {
        game->hud->shipTutorialMode = false;
        game->hud->showUIItems();
    }
    MapViewLink* map = game->getMapViewLink();
    if (map && map->getTutorialController() == this) {
        // The map model lets go of this controller; it lasts until the frame ends.
        retain();
        autorelease();
        map->setTutorialController(nullptr);
        map->setTutorialRunning(false);
    }
}

void TutorialController::removeCurrentStep() {
    if (steps && steps->count() > 0) steps->removeObjectAtIndex(0);
}

void TutorialController::okButtonAction() {
    removeCurrentStep();
    GameController::getInstance()->tutorialStepDelay = 0;
}

// ---- what the shop asks of the tutorial

void TutorialController::arrowPointingAnimationOnBusinessAlert(engine::Node* tab) {
    constexpr int kArrowTag = 100;
    if (!tab || tab->getChildByTag(kArrowTag)) return;
    engine::Sprite* arrow = engine::Sprite::create("Tutorial/tutorial_a1.png");
    arrow->setRotation(90);
    arrow->setScale(0.8f);
    const engine::Size size = tab->getContentSize();
    const engine::Point at(size.width * 4 / 5, size.height / 2);
    arrow->setPosition(at);
    tab->addChild(arrow, 99999, kArrowTag);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Point(at.x + 10, at.y)),
                                 engine::MoveTo::create(0.5f, at))));
}

void TutorialController::saveTutorialdataFile() {}
