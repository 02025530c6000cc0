#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "root/RootSceneFixture.h"
#include "save/GameReset.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"

// The game on the small test catalogue over a fresh root scene, with every singleton a load
// touches reset before and after: what the tests of saving and restoring circuses start from.
class SavedGameFixture : public RootSceneFixture {
protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        resetSavedGameSingletons();
        DeviceHandler::destroyInstance();
        GameScoreDetails::destroyInstance();
        makeGame(false);
        game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/tests/data/GameInfoSmall.json");
    }
    void TearDown() override {
        BaseGameLayer::resetTempObject();
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
        DeviceHandler::destroyInstance();
        RootSceneFixture::TearDown();
        resetSavedGameSingletons();
    }

    // Saved objects come back as saved, not reset, from a save folder that exists.
    void keepSavedObjects() {
        java->setAnswer("getResetGameObjectsFlag", false);
        std::filesystem::create_directories(cacheDir() + "OwnerSession");
    }
    void startInRome() {
        game->currentCityId = 1;
        GameScoreDetails::getInstance()->setCurrentCityID(1);
    }

    MapLayer* model() { return MapLayer::getInstance(); }
    GameObject* object(std::size_t i) { return dynamic_cast<GameObject*>(model()->objectList->objectAtIndex(i)); }
    // The current city's circus read from its files, as a start does.
    void load() {
        BaseGameLayer::getLayer();
        forceState(GameStateLoading);
        model()->loadObjects();
        forceState(GameStateCircus);
    }
    // Drops the map, as a restart does.
    void dropMap() {
        BaseGameLayer::resetTempObject();
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
    }
    // Drops the map and loads it again from the files.
    void reload() {
        dropMap();
        load();
    }
    GameObject* byCode(const std::string& code) {
        for (std::size_t i = 0; i < model()->objectList->count(); ++i)
            if (object(i)->getObjectId() == code) return object(i);
        return nullptr;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};
