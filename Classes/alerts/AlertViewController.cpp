#include "alerts/AlertViewController.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "shell/GameController.h"

AlertViewController* AlertViewController::create() {
    auto* alert = new AlertViewController();
    alert->init();
    alert->setContentSize(engine::Director::getInstance()->getWinSize());
    alert->autorelease();
    return alert;
}

AlertViewController::~AlertViewController() { engine::safeRelease(shownData); }

std::deque<AlertViewController::Request>& AlertViewController::queue() {
    // Kept for the whole process, with the requests still waiting in it.
    static auto* requests = new std::deque<Request>();
    return *requests;
}

bool AlertViewController::isAlertQueueEmpty() { return queue().empty(); }
std::size_t AlertViewController::alertQueueSize() { return queue().size(); }

void AlertViewController::clearQueue() {
    for (Request& request : queue()) {
        if (request.data) request.data->release();
    }
    queue().clear();
}

void AlertViewController::showAlert(int type, engine::Ref* data) {
    if (data) data->retain();
    queue().push_back(Request{type, data});
    if (queue().size() == 1) {
        // In edit mode the request waits for the return to the circus map (the sale
        // confirmation, asked for in edit mode, is the one that shows there).
        if (GameController::getInstance()->getState() == GameStateEditMode && type != 28) {
            removeFromParentAndCleanup(true);
            return;
        }
        GameController::getInstance()->setState(GameStateAlert);
        buildHead();
    }
}

void AlertViewController::checkForAlertsInQueue() {
    if (queue().empty()) {
        removeFromParentAndCleanup(true);
        return;
    }
    GameController::getInstance()->setState(GameStateAlert);
    buildHead();
}

void AlertViewController::buildHead() {
    const Request& head = queue().front();
    shownType = head.type;
    engine::assignRetained(shownData, head.data);
    engine::log("alert %d shown", shownType);
}

void AlertViewController::updateLoadingImages() { ++imageUpdates; }

void AlertViewController::closeAlert() {
    GameController* game = GameController::getInstance();
    // The root scene holds this dialog while its pictures arrive; the dialog is gone now.
    game->clearLoadingImagesAlert(this);
    if (!queue().empty()) {
        if (queue().front().data) queue().front().data->release();
        queue().pop_front();
    }
    shownType = -1;
    engine::safeRelease(shownData);
    if (!queue().empty()) {
        buildHead();
        return;
    }
    removeFromParentAndCleanup(true);
    game->setState(GameStateCircus);
}
