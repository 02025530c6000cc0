#pragma once

#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "map/AvatarController.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "progress/Level.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "root/RootSceneFixture.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

// The real root scene with its HUD at a window size of the test's choosing, the recording map
// and Java side, and every singleton the HUD and the level rule touch reset on both ends.
class HudFixture : public RootSceneFixture {
protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        resetSingletons();
    }
    void TearDown() override {
        if (GameController::hasInstance()) {
            GameController::getInstance()->setMapViewLink(nullptr);
            GameController::getInstance()->setLoaderNetwork(nullptr);
        }
        resetSingletons();
        RootSceneFixture::TearDown();
    }

    static void resetSingletons() {
        GameController::destroyInstance();
        UILayer::destroyInstance();
        LevelsController::destroyInstance();
        AvatarController::destroyInstance();
        MapLayer::destroyInstance();
        BaseGameLayer::destroyInstance();
        QuestsController::destroyInstance();
        GameScoreDetails::destroyInstance();
        AlertViewController::clearQueue();
    }

    // The root scene (which builds the HUD) in a window of w x h, on the circus map.
    UILayer* makeHud(float w = 960, float h = 640, int state = GameStateCircus) {
        engine::Director::getInstance()->setDesignResolutionSize(w, h);
        map->setTutorialController(nullptr);
        map->newObjectSelected = false;
        makeGame();
        forceState(state);
        game->tickCounter = -100000;
        return game->hud;
    }

    // A level of the table: {"id", "points", "income": {"points", "gems", "ticketStubs"}}.
    static void addLevel(int id, int points, int incomePoints = 0, int bananas = 0, int tickets = 0,
                         bool income = true) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(std::to_string(id), "id");
        entry->setString(std::to_string(points), "points");
        if (income) {
            engine::Dictionary* pay = engine::Dictionary::create();
            pay->setString(std::to_string(incomePoints), "points");
            pay->setString(std::to_string(bananas), "gems");
            pay->setString(std::to_string(tickets), "ticketStubs");
            entry->setObject(pay, "income");
        }
        Level* level = new Level(entry);
        LevelsController::getInstance()->getLevelsArray()->addObject(level);
        level->release();
    }

    static void setWallet(int level, int points, int required, int tickets = 0, int bananas = 0, int bolts = 0) {
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        wallet->setCurrentLevel(level);
        wallet->setPoints(points);
        wallet->setRequiredPoints(required);
        wallet->setTickets(tickets);
        wallet->setBananas(bananas);
        wallet->setBolts(bolts);
    }

    // The dialog layer the queue shows, when one is on the HUD.
    AlertViewController* shownDialog() const {
        for (engine::Node* child : game->hud->getChildren()) {
            auto* dialog = dynamic_cast<AlertViewController*>(child);
            if (dialog && dialog->getShownType() >= 0) return dialog;
        }
        return nullptr;
    }
};
