/*
 * Brings up the game offscreen for tutorial tests and builds the content they run on. The string
 * builders turn short lists of step codes and texts into plist or JSON, and the write helpers put
 * the result on disk. The static shortcuts look up the current tutorial, its bubble text and the
 * mask anew at each call, so a test sees a null or empty result once a run has ended.
 */
#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"
#include "support/RecordingSound.h"

// The root scene, HUD and map view on an offscreen window with the manual clock, and a small
// tutorial steps file in the cache's Images: Rome "o85" and Moscow "o87".
class TutorialFixture : public EngineFixture {
  protected:
    using Steps = std::vector<std::pair<int, std::string>>;

    void SetUp() override {
        EngineFixture::SetUp();
        useRecordingSound();
        java = RecordingJava::install();
        java->setAnswer("getExternalPath", cacheDir());
        // On failure ASSERT_TRUE returns from this function with game still null; GoogleTest then
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(width(), height()));
        game = GameController::getInstance();
        FileManager::getInstance()->createGameDirectories();
        game->state = GameStateCircus;
        // A HUD that already has a parent is left where it is, so it is not added twice.
        if (!game->hud->getParent()) game->addChild(game->hud, 1000);
        GameScoreDetails::getInstance()->setCurrentLevel(1);
        GameScoreDetails::getInstance()->setCurrentCityID(1);
        game->hud->shipTutorialMode = false;
        game->hud->freshShipTutorial = false;
        game->hud->resumeShipTutorial = false;
    }
    void TearDown() override {
        // The tutorial is detached while the map and the game still exist. Once destroyInstance
        // has run, the game pointer is no longer valid, so a derived TearDown does its own work
        // before calling this one.
        MapLayer::getInstance()->setTutorialController(nullptr);
        AlertViewController::clearQueue();
        GameController::destroyInstance();
        MapLayer::destroyInstance();
        java->uninstall();
        EngineFixture::TearDown();
    }
    virtual int width() const { return 960; }
    virtual int height() const { return 640; }

    // The text goes in unescaped, so it must already be valid XML content: a bare ampersand or
    // less-than sign would break the plist.
    static std::string stepXml(int code, const std::string& text, bool finished = false) {
        return "<dict><key>code</key><string>" + std::to_string(code) +
               "</string><key>description</key><string>" + text +
               "</string><key>isTaskFinished</key><string>" + (finished ? "YES" : "NO") + "</string></dict>";
    }
    // Writes the steps file: Rome's steps, and Moscow's when given.
    void writeSteps(const std::string& romeXml, const std::string& moscowXml = "") {
        // The quests array stays open after Rome's entry so that Moscow's can follow; the closing
        // tags come last in both cases.
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>version</key>"
            "<string>7</string><key>quests</key><array><dict><key>code</key><string>o85</string>"
            "<key>entities</key><array>" +
            romeXml + "</array></dict>";
        if (!moscowXml.empty()) {
            xml += "<dict><key>code</key><string>o87</string><key>entities</key><array>" + moscowXml +
                   "</array></dict>";
        }
        xml += "</array></dict></plist>";
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. It replaces an earlier file but creates no directory.
        std::ofstream(cacheDir() + "Images/TutorialQuest.plist") << xml;
    }
    static std::string stepsXml(const Steps& steps) {
        std::string xml;
        for (const auto& [code, text] : steps) xml += stepXml(code, text);
        return xml;
    }
    // A progress file for the city holding these steps.
    void writeProgress(const std::string& city, const std::string& json) {
        std::ofstream(TutorialController::progressFilePath(city)) << json;
    }
    // Steps {1, "Hi"} and {3, "Bye"} give two entities with the codes "1" and "3" as strings, a
    // comma between them and both unfinished. An empty list gives an empty entities array.
    static std::string progressJson(const Steps& steps) {
        std::string json = "{\"quests\":[{\"entities\":[";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (i) json += ",";
            json += "{\"code\":\"" + std::to_string(steps[i].first) + "\",\"description\":\"" +
                    steps[i].second + "\",\"isTaskFinished\":\"NO\"}";
        }
        return json + "]}]}";
    }
    static bool exists(const std::string& path) { return std::ifstream(path).good(); }

    static MapLayer* model() { return MapLayer::getInstance(); }
    static TutorialController* tutorial() { return model()->getTutorialController(); }
    static std::string text() {
        TutorialController* t = tutorial();
        return t && t->getTextLabel() ? t->getTextLabel()->getString() : "";
    }
    static engine::Node* mask() {
        return BaseGameLayer::getLayer()->getChildByTag(BaseGameLayer::kTutorialMaskTag);
    }
    void tick(int count = 1) { stepFrames(count, 1.0f); }

    GameController* game = nullptr;
    std::shared_ptr<RecordingJava> java;
};
