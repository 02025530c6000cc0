#include "progress/TutorialController.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "shell/GameController.h"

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

void TutorialController::shipTutorialSteps() { ++shipSteps; }

void TutorialController::launchShipTutorial() { ++shipLaunches; }

void TutorialController::removeCurrentStep() {
    if (steps && steps->count() > 0) steps->removeObjectAtIndex(0);
}

void TutorialController::okButtonAction() {
    removeCurrentStep();
    GameController::getInstance()->tutorialStepDelay = 0;
}
