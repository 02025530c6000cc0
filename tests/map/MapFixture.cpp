/*
 * Puts the map's view into a running scene, with a recording host and a recording Java side
 * answering it, and turns tile and map positions into touches. A tile tap passes through
 * tapTile(), tapMap() and tap() to the touch dispatcher, so it takes the same way as a finger.
 * SetUp() drops singletons of earlier tests before installing the recorders and asking for the
 * view; TearDown() destroys the layers while the recorders are still in place.
 */
#include "MapFixture.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/AvatarController.h"
#include "map/MapRandom.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

void RecordingMapHost::showAlert(int type, Dictionary* data, int z) {
    // The texts are copied as strings, so they can be read after the dictionary is gone. Null data
    // leaves them empty.
    Alert alert{type, z, {}};
    if (data)
        for (const std::string& key : data->allKeys()) alert.texts.emplace_back(key, data->stringForKey(key));
    alerts.push_back(alert);
}

std::string RecordingMapHost::Alert::text(const std::string& key) const {
    for (const auto& [k, v] : texts)
        if (k == key) return v;
    // An unknown key gives the same empty string as a key stored with an empty text.
    return {};
}

Array* RecordingMapHost::getCharactersEntityArray() {
    if (!characters) characters = Array::createRetained();
    return characters;
}

Array* RecordingMapHost::getSpecialCharactersEntityArray() {
    if (!specialCharacters) specialCharacters = Array::createRetained();
    return specialCharacters;
}

void MapFixture::SetUp() {
    EngineFixture::SetUp();
    // Cached folder names and frames of earlier tests name files that are gone.
    DeviceHandler::destroyInstance();
    SpriteFrameCache::destroyInstance();
    AvatarController::destroyInstance();
    MapRandom::setSource(nullptr);
    MapHost::install(&host);
    java = RecordingJava::install();
    java->setAnswer("getExternalPath", cacheDir());
    GameScoreDetails::getInstance()->setCurrentLevel(1);
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(view(), 0);
}

void MapFixture::TearDown() {
    // The layers go first, so anything they ask on the way out still finds a host and Java.
    BaseGameLayer::destroyInstance();
    MapLayer::destroyInstance();
    AvatarController::destroyInstance();
    MapRandom::setSource(nullptr);
    MapHost::install(nullptr);
    DeviceHandler::destroyInstance();
    SpriteFrameCache::destroyInstance();
    java->uninstall();
    EngineFixture::TearDown();
}

void MapFixture::touchBegin(int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->touchesBegan({id}, {Point(x, y)});
}

void MapFixture::touchMove(int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->touchesMoved({id}, {Point(x, y)});
}

void MapFixture::touchEnd(int id, float x, float y) {
    Director::getInstance()->getTouchDispatcher()->touchesEnded({id}, {Point(x, y)});
}

void MapFixture::tap(float x, float y) {
    touchBegin(1, x, y);
    touchEnd(1, x, y);
}

void MapFixture::tapMap(float mapX, float mapY) {
    // Applies the layer's pan and zoom; convertToUI() then moves the origin to the top left, where
    // touches are measured.
    const Point world = view()->convertToWorldSpace(Point(mapX, mapY));
    const Point ui = Director::getInstance()->convertToUI(world);
    tap(ui.x, ui.y);
}

void MapFixture::tapTile(int row, int col) {
    const Point p = model()->getXY(row, col);
    // A tile's box is 64 by 32 and getXY() gives its lower left corner, so half of each reaches
    // the centre.
    tapMap(p.x + 32, p.y + 16);
}
