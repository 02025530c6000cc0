#include "progress/QuestsController.h"

#include "engine/base/Array.h"

using engine::Array;

namespace {
QuestsController* sharedQuests = nullptr;
}

QuestsController* QuestsController::getInstance() {
    if (!sharedQuests) sharedQuests = new QuestsController();
    return sharedQuests;
}

void QuestsController::destroyInstance() { engine::safeRelease(sharedQuests); }

QuestsController::QuestsController()
    : inActiveQuests(Array::createRetained()),
      activeQuests(Array::createRetained()),
      completedQuests(Array::createRetained()),
      inPrograssQuests(Array::createRetained()) {}

QuestsController::~QuestsController() {
    engine::safeRelease(inActiveQuests);
    engine::safeRelease(activeQuests);
    engine::safeRelease(completedQuests);
    engine::safeRelease(inPrograssQuests);
}

void QuestsController::updateQuests() {}

void QuestsController::updateQuests(int, std::string) {}
