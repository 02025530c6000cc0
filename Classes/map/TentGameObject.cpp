/*
 * Runs the tent's small life cycle: state 1 is under construction and state 2 is built. The tick
 * moves it from one to the other once the construction time has passed, and both drawing and
 * tapping do nothing until then. A tap on the built tent raises the mini-game alert through the
 * map host.
 */
#include "map/TentGameObject.h"

#include "engine/base/Dictionary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"

using namespace engine;

TentGameObject::TentGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId)
    : GameObject(rows, cols, objectId, linkId) {}

void TentGameObject::update() {
    if (objectState == 1 && elapsedSince(startTime) > constructionDuration) {
        objectState = 2;
        render();
    }
    // The flag is cleared after one redraw, even if render() returned early because the tent is
    // not built yet.
    if (needsRender) {
        render();
        needsRender = false;
    }
}

void TentGameObject::render() {
    if (objectState != 2) return;
    const std::string file = DeviceHandler::getInstance()->getCachePath() + "Images/" + objectId + "_2.png";
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) {
        // The origin is read before the texture is swapped and then combined with the new image's
        // size, so the rectangle keeps its corner but fits the new picture.
        const Point origin = getTextureRect().origin;
        setTexture(texture);
        const Size s = texture->getContentSize();
        setTextureRect(Rect(origin.x, origin.y, s.width, s.height));
    }
    // Outside the texture test, so the tent is placed on its tile even when the image fails to
    // load.
    setPosition(rowId, colId);
}

void TentGameObject::touchUpdate() {
    MapHost& host = MapHost::get();
    const int state = host.getState();
    const bool taken = (state == GameStateCircus && !BaseGameLayer::getLayer()->isNewObjectSelected()) ||
                       state == GameStateProgressPanel;
    if (!taken || objectState != 2) return;
    Dictionary* data = Dictionary::create();
    data->setString("Are you ready to perform \nPilko's Striped Cannonball act?", "message");
    data->setString("It's Showtime!", "alertTitle");
    host.showAlert(kAlertTypeMiniGame, data, 0);
}
