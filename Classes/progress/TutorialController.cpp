#include "progress/TutorialController.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "screens/UILayer.h"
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
