#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"
#include "shell/LoaderNetwork.h"
#include "shell/MapViewLink.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"
#include "support/RecordingSound.h"

// The loader's server with answers set by the test; a successful catalogue download writes the
// small sample catalogue into the cache folder, as the real client would.
class FakeServer : public LoaderNetwork {
public:
    explicit FakeServer(std::string cache) : cache_(std::move(cache)) {}

    bool connected = true;
    bool existed = false;
    bool loginOk = true;
    bool downloadOk = true;
    int probes = 0, checks = 0, logins = 0, downloads = 0, versions = 0;
    // Registrations succeed after this many failures (with loginOk false), -1: never.
    int loginFailuresLeft = -1;

    bool isNetworkConnected() override {
        ++probes;
        return connected;
    }
    bool isExistedUser(const std::string&) override {
        ++checks;
        return existed;
    }
    bool loginUser(const std::string&, const std::string& display, const std::string& platform,
                   const std::string&) override {
        ++logins;
        lastDisplay = display;
        lastPlatform = platform;
        if (loginFailuresLeft > 0) {
            --loginFailuresLeft;
            return false;
        }
        if (loginFailuresLeft == 0) return true;
        return loginOk;
    }
    bool downloadGameInfo(const std::string&) override {
        ++downloads;
        if (!downloadOk) return false;
        writeCatalogue(cache_);
        return true;
    }
    void downloadImageVersions(const std::string&) override { ++versions; }

    static void writeCatalogue(const std::string& cache) {
        std::filesystem::create_directories(cache + "GameData");
        std::filesystem::copy_file(TEMBOLARIA_SOURCE_DIR "/tests/data/GameInfoSmall.json",
                                   cache + "GameData/GameInfo.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::string lastDisplay, lastPlatform;

private:
    std::string cache_;
};

// The map view and model as the root scene sees them, noting every call in one list shared with
// the test (with the state the root scene was in at the time, where it matters).
class RecordingMap : public MapViewLink {
public:
    explicit RecordingMap(std::vector<std::string>& events) : events_(events) {
        view_ = engine::Layer::create();
        view_->retain();
    }
    ~RecordingMap() override {
        engine::safeRelease(tutorial_);
        view_->release();
    }

    bool newObjectSelected = false;
    bool editObjectSelected = false;
    bool previousMoveValid = true;
    bool tempObject = false;
    bool constructing = false;
    bool starterLayout = false;
    bool tutorialFlag = false;
    bool sessionLoaded = false;
    int offlineTickets = 0, offlineBananas = 0, offlinePoints = 0;
    // Set by sellOffline: what a stall would add for the time away.
    int ticketsPerUnit = 0;
    int lastElapsed = -1, lastUnits = -1;
    int updates = 0;

    engine::Node* getMapViewNode() override { return view_; }
    void update() override { ++updates; }
    void render() override { note("render"); }
    bool isNewObjectSelected() override { return newObjectSelected; }
    bool isEditObjectSelected() override { return editObjectSelected; }
    bool isPreviousMoveValid() override { return previousMoveValid; }
    void revertToBackUp() override { note("revertToBackUp"); }
    void respondToSave() override { note("respondToSave"); }
    void respondToRemove() override { note("respondToRemove"); }
    bool hasTempObject() override { return tempObject; }
    void dropGroundSprite() override { note("dropGroundSprite"); }
    void focusAnimationDone(GameObject*) override { note("focusAnimationDone"); }
    TutorialController* getTutorialController() override { return tutorial_; }
    void setTutorialController(TutorialController* controller) override {
        engine::assignRetained(tutorial_, controller);
    }
    bool isAnyObjectInConstructionState() override { return constructing; }
    bool isStarterLayoutLoaded() override { return starterLayout; }
    void setStarterLayoutLoaded(bool value) override { starterLayout = value; }
    bool isTutorialRunning() override { return tutorialFlag; }
    void setTutorialRunning(bool value) override { tutorialFlag = value; }
    bool isSessionLoaded() override { return sessionLoaded; }
    void setSessionLoaded(bool value) override { sessionLoaded = value; }
    void launchTutorial() override { note("launchTutorial"); }
    void continueTutorialSteps() override { note("continueTutorialSteps"); }
    void centreOnTent(float, float) override { note("centreOnTent"); }
    void clearOfflineScores() override { offlineTickets = offlineBananas = offlinePoints = 0; }
    void sellOffline(int elapsed, int units) override {
        lastElapsed = elapsed;
        lastUnits = units;
        offlineTickets += ticketsPerUnit * units;
    }
    int getOfflineTickets() override { return offlineTickets; }
    int getOfflineBananas() override { return offlineBananas; }
    int getOfflinePoints() override { return offlinePoints; }

private:
    void note(const std::string& what) {
        const int state = GameController::hasInstance() ? GameController::getInstance()->getState() : -99;
        events_.push_back(what + "@" + std::to_string(state));
    }
    std::vector<std::string>& events_;
    engine::Layer* view_ = nullptr;
    TutorialController* tutorial_ = nullptr;
};

// A fresh engine, a recording Java side naming the test's cache folder and device identity,
// recording sound, and the root scene wired to the fake server and the recording map.
class RootSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sound = &useRecordingSound();
        java = RecordingJava::install();
        java->setAnswer("getExternalPath", cacheDir());
        std::ofstream(cacheDir() + "DeviceId.txt") << "device-42";
        server = std::make_unique<FakeServer>(cacheDir());
        map = std::make_unique<RecordingMap>(events);
    }
    void TearDown() override {
        if (GameController::hasInstance()) {
            GameController::getInstance()->setMapViewLink(nullptr);
            GameController::getInstance()->setLoaderNetwork(nullptr);
        }
        AlertViewController::clearQueue();
        java->uninstall();
        EngineFixture::TearDown();
    }

    // Makes the root scene (its constructor runs the scene and arms its timers).
    GameController* makeGame(bool withMap = true) {
        game = GameController::getInstance();
        game->setLoaderNetwork(server.get());
        if (withMap) game->setMapViewLink(map.get());
        return game;
    }

    // One game tick: one director step of a second.
    void tick(int count = 1) { stepFrames(count, 1.0f); }

    // Runs the loader to the circus map (state 2).
    void loadToCircus() {
        for (int i = 0; i < 30 && game->getState() != GameStateCircus; ++i) tick();
        ASSERT_EQ(game->getState(), GameStateCircus);
        // The starter layout's day-1 reward would queue its dialog over the test's own.
        game->dailyRewardPending = false;
    }

    // Puts the root scene in a state without running anything, as the states' tests start.
    void forceState(int value) { game->state = value; }

    int countLog(const std::string& text) const {
        int n = 0;
        for (const auto& line : logLines()) n += line.find(text) != std::string::npos;
        return n;
    }

    std::shared_ptr<RecordingJava> java;
    engine::RecordingSoundBackend* sound = nullptr;
    std::unique_ptr<FakeServer> server;
    std::vector<std::string> events;
    std::unique_ptr<RecordingMap> map;
    GameController* game = nullptr;
};
