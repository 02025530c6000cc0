#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Point.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"

// Stands in for the root scene, HUD, dialog queue and catalogue, and records what the map asks.
class RecordingMapHost : public MapHost {
public:
    int getState() override { return state; }
    void setState(int s) override {
        states.push_back(s);
        state = s;
    }
    float getScreenWidth() override { return screenWidth; }
    float getScreenHeight() override { return screenHeight; }
    std::string getDeviceIdentity() override { return "device"; }
    void settingsStopAnimation() override { ++settingsStops; }
    bool hasObjectPanel() override { return objectPanel; }
    void moveDownAnimation() override {
        ++moveDowns;
        objectPanel = false;
    }
    void showUIItems() override { ++uiShows; }
    bool isTrainMoving() override { return trainMoving; }
    void trainMoveBackToscreen() override { ++trainCalls; }
    void updateHud() override { ++hudUpdates; }
    void showAlert(int type, engine::Dictionary* data, int z) override;
    bool getExpansionCost(int index, int& tickets, int& bananas) override {
        if (index < 0 || index >= expansionRecords) return false;
        tickets = 1000 * (index + 1);
        bananas = index + 1;
        return true;
    }
    int getShipTutorialStep(TutorialController*) override { return shipStep; }
    void endShipTutorialFromShipTap(TutorialController*) override { ++shipTutorialEnds; }
    std::string getTapTargetObjectId(TutorialController*) override { return tapTarget; }
    bool downloadGameObject(const std::string& code, const std::string&) override {
        downloads.push_back(code);
        return false;
    }
    bool isServerUnreachable() override { return false; }

    struct Alert {
        int type;
        int z;
        std::vector<std::pair<std::string, std::string>> texts;
        std::string text(const std::string& key) const;
    };

    int state = 2;
    std::vector<int> states;
    float screenWidth = 960;
    float screenHeight = 640;
    bool objectPanel = false;
    bool trainMoving = false;
    int settingsStops = 0, moveDowns = 0, uiShows = 0, trainCalls = 0, hudUpdates = 0, shipTutorialEnds = 0;
    int expansionRecords = 13;
    int shipStep = 0;
    std::string tapTarget;
    std::vector<Alert> alerts;
    std::vector<std::string> downloads;
};

class MapFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Touches in view coordinates (origin top-left), through the engine's dispatcher.
    void touchBegin(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchEnd(int id, float x, float y);
    void tap(float x, float y);
    // A tap on a map point, with the layer at its present pan and zoom.
    void tapMap(float mapX, float mapY);
    // Taps the centre of a tile.
    void tapTile(int row, int col);

    BaseGameLayer* view() { return BaseGameLayer::getLayer(); }
    MapLayer* model() { return MapLayer::getInstance(); }

    RecordingMapHost host;
    std::shared_ptr<RecordingJava> java;
    engine::Scene* scene = nullptr;
};
