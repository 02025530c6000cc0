#pragma once

#include <string>
#include <vector>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Rect.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "layout/PlexaSpriteCache.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "root/RootSceneFixture.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameScoreDetails.h"
#include "support/DialogShots.h"

// The root scene in the circus map with the recording map, and helpers to request, find and
// press dialogs.
class DialogFixture : public RootSceneFixture {
  protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        resetSingletons();
        AlertViewController::resetLoadingTextCounter();
    }
    void TearDown() override {
        if (GameController::hasInstance()) {
            GameController::getInstance()->setMapViewLink(nullptr);
            GameController::getInstance()->setLoaderNetwork(nullptr);
        }
        AlertViewController::clearQueue();
        resetSingletons();
        RootSceneFixture::TearDown();
    }
    // Each test starts with a new root scene, HUD, map and wallet.
    static void resetSingletons() {
        AlertViewController::clearQueue();
        GameController::destroyInstance();
        UILayer::destroyInstance();
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
        QuestsController::destroyInstance();
        LevelsController::destroyInstance();
        GameScoreDetails::destroyInstance();
        DeviceHandler::destroyInstance();
        FileManager::destroyInstance();
        TkShop::destroyInstance();
    }

    void startOnCircusMap() {
        makeGame();
        forceState(GameStateCircus);
        game->tickCounter = -1000;
        // The HUD hangs in the running scene, as on the circus map, so dialogs run their actions.
        if (!game->hud->getParent()) game->addChild(game->hud, 1000);
    }

    static engine::Dictionary* texts(const std::string& title, const std::string& message) {
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString(title, "alertTitle");
        data->setString(message, "message");
        return data;
    }

    // What a requester does: a new layer, the request, the layer on the HUD.
    AlertViewController* request(int type, engine::Ref* data, int z = 0) {
        AlertViewController* dialog = AlertViewController::create();
        dialog->showAlert(type, data);
        game->hud->addChild(dialog, z);
        return dialog;
    }

    // Dialog layers on the HUD (after one frame, so that waiting layers have left).
    std::vector<AlertViewController*> layers() const {
        std::vector<AlertViewController*> found;
        for (engine::Node* child : game->hud->getChildren())
            if (auto* dialog = dynamic_cast<AlertViewController*>(child)) found.push_back(dialog);
        return found;
    }
    AlertViewController* shown() const {
        for (AlertViewController* dialog : layers())
            if (dialog->getShownType() >= 0) return dialog;
        return nullptr;
    }
    static engine::Node* panelOf(AlertViewController* dialog) {
        return dialog ? dialog->getChildByTag(AlertViewController::kPanelTag) : nullptr;
    }
    static int panelCount(AlertViewController* dialog) {
        int n = 0;
        for (engine::Node* child : dialog->getChildren())
            n += dynamic_cast<PlexaCustomSprite*>(child) != nullptr;
        return n;
    }
    // The panel's buttons in the order the builder added them.
    static std::vector<engine::MenuItem*> buttons(AlertViewController* dialog) {
        std::vector<engine::MenuItem*> found;
        engine::Node* panel = panelOf(dialog);
        if (!panel) return found;
        for (engine::Node* child : panel->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : menu->getChildren())
                    if (auto* button = dynamic_cast<engine::MenuItem*>(item)) found.push_back(button);
        return found;
    }
    static std::vector<engine::Label*> labels(AlertViewController* dialog) {
        std::vector<engine::Label*> found;
        if (engine::Node* panel = panelOf(dialog))
            for (engine::Node* child : panel->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
        return found;
    }
    static std::string labelText(AlertViewController* dialog, std::size_t index) {
        auto found = labels(dialog);
        return index < found.size() ? found[index]->getString() : std::string();
    }
    // Presses a button as a tap would.
    static void press(engine::MenuItem* button) {
        ASSERT_NE(button, nullptr);
        button->activate();
    }
    void frame() { stepFrames(1, 0.02f); }

    // The node's content rectangle in window coordinates.
    static engine::Rect worldRect(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace(engine::Point(0, 0));
        const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    static bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
        return inner.origin.x >= outer.origin.x - slack && inner.origin.y >= outer.origin.y - slack &&
               inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + slack &&
               inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + slack;
    }
    // The real map view in a new offscreen window of this size, run until the circus (or a dialog
    // over it) shows. Textures belong to the renderer that made them: a new target starts with
    // empty caches.
    void loadRealMapAt(int width, int height) {
        PlexaSpriteCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(width, height));
        makeGame(false);  // the map's own bridge: the real map view
        for (int i = 0; i < 30 && game->getState() != GameStateCircus && game->getState() != GameStateAlert; ++i)
            tick();
    }

    int clicks() const {
        int n = 0;
        for (const auto& call : sound->calls())
            n += call.op == "playEffect" &&
                 call.path.find("Images/Ticket_Kalimba_01.wav") != std::string::npos;
        return n;
    }
};
