// The background pictures, the ship and the first showing of the map.
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/render/Animation.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/WorkerAnimation.h"
#include "screens/TkShip.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/ShipItemEntity.h"

using namespace engine;

namespace {
constexpr int kPieces = 10;
constexpr int kPackPasses = 10;
constexpr int kRequestsPerPass = 11;
// In map units: 2.4 window pixels at the farthest zoom (0.4).
constexpr float kBleed = 6;

bool isDownloadedCity(int city) { return city == 3 || city == 4 || city == 5; }
}  // namespace

const char* BaseGameLayer::backgroundBaseName(int cityId, int level) {
    if (level <= 4) return "romebg";
    switch (cityId) {
    case 1: return "romebg_ship";
    case 2: return "parisbg";
    case 3: return "o902";
    case 4: return "o901";
    case 5: return "o900";
    default: return nullptr;  // the city's own name
    }
}

void BaseGameLayer::render() {
    loadBG();
    mapLayer->updateGreenPatch();
    mapLayer->loadObjects();
    loadBackgroundImages();
    MapHost& host = MapHost::get();
    centreOnTent(host.getScreenWidth(), host.getScreenHeight());
}

void BaseGameLayer::centreOnTent(float screenWidth, float screenHeight) {
    // Horizontally centred, a third of the way up the screen; without a tent the view stays.
    GameObject* tent = mapLayer->getTentObject();
    if (!tent) return;
    const float s = scaleFactor;
    const Point p = tent->getPosition();
    const float w = tent->getContentSize().width;
    processSetPosition(screenWidth * 0.5f - p.x * s - w * 0.5f * s, screenHeight / 3 - p.y * s, false);
}

void BaseGameLayer::loadBackgroundImages() {
    for (Ref* ref : *backgroundPieces) {
        if (auto* piece = dynamic_cast<Node*>(ref)) piece->removeFromParentAndCleanup(true);
    }
    backgroundPieces->removeAllObjects();

    GameScoreDetails* score = GameScoreDetails::getInstance();
    const int city = score->getCurrentCityID();
    const int level = score->getCurrentLevel();
    const char* known = backgroundBaseName(city, 5);
    std::string base = known ? known : score->getCurrentCity();

    if (isDownloadedCity(city)) {
        const std::string images = DeviceHandler::getInstance()->getCachePath() + "Images/";
        FileManager* files = FileManager::getInstance();
        const std::string first = images + base + "_1.png";
        MapHost& host = MapHost::get();
        // Each request holds the engine thread; once the server cannot be reached, the rest wait
        // for the next time the background is loaded.
        int sent = 0;
        bool unreachable = false;
        for (int pass = 0; pass < kPackPasses && !unreachable && !files->isFileExist(first); ++pass) {
            for (int request = 0; request < kRequestsPerPass && !files->isFileExist(first); ++request) {
                ++sent;
                if (host.downloadGameObject(base, "ald") || !host.isServerUnreachable()) continue;
                unreachable = true;
                engine::log("map: server unreachable, up to %d further requests for pack %s skipped",
                            kPackPasses * kRequestsPerPass - sent, base.c_str());
                break;
            }
        }
        base = images + base;
    }
    if (level <= 4) base = "romebg";

    Sprite* pieces[kPieces] = {};
    Size sizes[kPieces];
    for (int n = 0; n < kPieces; ++n) {
        pieces[n] = Sprite::create(base + "_" + std::to_string(n + 1) + ".png");
        if (!pieces[n]) pieces[n] = Sprite::create();
        pieces[n]->setAnchorPoint(Point(0, 0));
        sizes[n] = pieces[n]->getContentSize();
    }
    // The first row hangs from the map's top edge; the second row below the height of piece 4.
    const float top = MapLayer::getTotalGridHeight() + 1000;
    const float w1 = sizes[0].width, w2 = sizes[1].width, w3 = sizes[2].width;
    const float w5 = sizes[4].width, w8 = sizes[7].width, w9 = sizes[8].width;
    const float h4 = sizes[3].height;
    const Point at[kPieces] = {
        {0, top - sizes[0].height},
        {w1, top - sizes[1].height},
        {w1 + w2, top - sizes[2].height},
        {w1 + w2 + w3, top - h4},
        {0, top - h4 - sizes[4].height},
        {w5, top - h4 - sizes[4].height},
        {2 * w5, top - h4 - sizes[4].height},
        {w1 + 513, top - h4 - sizes[7].height},
        {w1 + 513 + w8, top - h4 - sizes[8].height},
        {w1 + 513 + w8 + w9, top - h4 - sizes[9].height},
    };
    // Scaled, the pieces' edges fall between window pixels and each one rounds on its own, so a
    // piece placed by its size alone leaves a line of the map's ground between it and the next.
    // Each piece reaches under its right neighbour, and the second row under the first, by a bleed
    // wider than a window pixel at the farthest zoom; drawn later, the neighbour hides it.
    for (int n = 0; n < kPieces; ++n) {
        const bool lastOfRow = n == 3 || n == kPieces - 1;
        const bool secondRow = n >= 4;
        if (sizes[n].width > 0 && !lastOfRow) pieces[n]->setScaleX((sizes[n].width + kBleed) / sizes[n].width);
        if (sizes[n].height > 0 && secondRow) pieces[n]->setScaleY((sizes[n].height + kBleed) / sizes[n].height);
    }
    for (int n = 0; n < kPieces; ++n) {
        pieces[n]->setPosition(at[n]);
        backgroundPieces->addObject(pieces[n]);
        addChild(pieces[n], 2);
    }

    removeChildByTag(kShipTag, true);
    if (level > 4) displayShipObject();
}

void BaseGameLayer::displayShipObject() {
    removeChildByTag(kShipTag, true);

    int stage = 5;
    if (Array* remaining = TkShip::getInstance()->getShipItemsEntitiesArray()) {
        for (Ref* ref : *remaining) {
            auto* item = dynamic_cast<ShipItemEntity*>(ref);
            if (!item || !item->getIsActive()) continue;
            stage = item->getCityID();
            break;
        }
    }
    if (stage < 1 || stage > 5) stage = 5;

    Sprite* ship = Sprite::create("Ship_Images/ship_" + std::to_string(stage) + ".png");
    if (!ship) ship = Sprite::create();
    ship->setPosition(Point(2150, 1200));
    addChild(ship, 2, kShipTag);
    if (stage == 5) return;

    // A monkey works on the unfinished ship.
    Sprite* monkey = WorkerAnimation::createWorker();
    static const Point kMonkeyAt[4] = {{158, 312}, {366, 186}, {276, 332}, {474, 270}};
    monkey->setTag(kMonkeyTag);
    monkey->setPosition(kMonkeyAt[stage - 1]);
    ship->addChild(monkey);
    if (Animate* animate = WorkerAnimation::createAnimate()) monkey->runAction(RepeatForever::create(animate));
}
