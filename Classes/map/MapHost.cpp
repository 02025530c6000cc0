#include "map/MapHost.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "net/Network.h"

namespace {
MapHost* installed = nullptr;

MapHost& fallback() {
    static MapHost host;
    return host;
}
}  // namespace

MapHost& MapHost::get() { return installed ? *installed : fallback(); }

void MapHost::install(MapHost* host) { installed = host; }

int MapHost::getState() { return state_; }

void MapHost::setState(int state) { state_ = state; }

float MapHost::getScreenWidth() { return engine::Director::getInstance()->getWinSize().width; }

float MapHost::getScreenHeight() { return engine::Director::getInstance()->getWinSize().height; }

std::string MapHost::getDeviceIdentity() { return {}; }

void MapHost::showAlert(int type, engine::Dictionary*, int) { engine::log("map: dialog %d not shown, no dialog queue", type); }

bool MapHost::getExpansionCost(int, int&, int&) { return false; }

bool MapHost::downloadGameObject(const std::string& code, const std::string& quality) {
    return Network::sharedInstance()->downloadGameObject(getDeviceIdentity(), code, quality);
}
