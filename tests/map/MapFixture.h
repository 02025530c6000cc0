/*
 * Supplies the fixture and the recording host that the map tests share. The host answers the map
 * from public fields, which a test sets beforehand, and notes calls in counters and lists, which
 * the test reads afterwards. The fixture installs its host, builds the scene and sends touches
 * through the engine's dispatcher. Since GoogleTest makes a new fixture object per test, the
 * records start empty each time.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Array.h"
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
    // Notes repeated values too, so states shows the whole sequence of calls and not just the
    // changes. Writing the state field directly leaves no entry.
    void setState(int s) override {
        states.push_back(s);
        state = s;
    }
    float getScreenWidth() override { return screenWidth; }
    float getScreenHeight() override { return screenHeight; }
    std::string getDeviceIdentity() override { return "device"; }
    void settingsStopAnimation() override { ++settingsStops; }
    bool hasObjectPanel() override { return objectPanel; }
    // Clearing the flag makes hasObjectPanel() answer false from then on, as if the panel had left
    // the screen.
    void moveDownAnimation() override {
        ++moveDowns;
        objectPanel = false;
    }
    void showUIItems() override { ++uiShows; }
    bool isTrainMoving() override { return trainMoving; }
    void trainMoveBackToscreen() override { ++trainCalls; }
    void updateHud() override { ++hudUpdates; }
    void showAlert(int type, engine::Dictionary* data, int z) override;
    // Prices follow from the index: 2 gives 3000 tickets and 3 bananas. Outside 0 to
    // expansionRecords - 1 it returns false and leaves both outputs untouched.
    bool getExpansionCost(int index, int& tickets, int& bananas) override {
        if (index < 0 || index >= expansionRecords) return false;
        tickets = 1000 * (index + 1);
        bananas = index + 1;
        return true;
    }
    // Ignores the controller; the step comes from the field, so no tutorial has to run.
    int getShipTutorialStep(TutorialController*) override { return shipStep; }
    void endShipTutorialFromShipTap(TutorialController*) override { ++shipTutorialEnds; }
    std::string getTapTargetObjectId(TutorialController*) override { return tapTarget; }
    // Both lists grow together, so one index gives the code and quality of the same request.
    // Without onDownload the request counts as failed.
    bool downloadGameObject(const std::string& code, const std::string& quality) override {
        downloads.push_back(code);
        downloadQualities.push_back(quality);
        return onDownload ? onDownload(code) : false;
    }
    bool isServerUnreachable() override { return serverUnreachable; }

    // What the placed objects and tokens ask.
    void updateScore(int t, int b, int p, int bolts) override { scores.push_back({t, b, p, bolts}); }
    // Kept apart from scores; the fourth number is the level-up flag as 1 or 0, not bolts.
    void updateScoreRestoring(int t, int b, int p, bool levelUp) override {
        restoredScores.push_back({t, b, p, levelUp ? 1 : 0});
    }
    // Tags -99 and -97 have points of their own and all others share the middle one, so the target
    // shows which case was asked for.
    engine::Point getTokenTarget(int kindTag) override {
        return kindTag == -99 ? engine::Point(100, 600) : kindTag == -97 ? engine::Point(800, 600) : engine::Point(480, 600);
    }
    // Joins the values with spaces behind a leading word and then sets state 6, so a call shows in
    // both panels and states. A label may contain spaces, so compare the whole string.
    void constructionProgressTimer(long duration, long start, const std::string& label, int type, int cost) override {
        panels.push_back("construction " + std::to_string(duration) + " " + std::to_string(start) + " " + label + " " +
                         std::to_string(type) + " " + std::to_string(cost));
        setState(6);
    }
    // Shares panels with the construction timer, which keeps the order of calls across the two
    // kinds.
    void showObjectCollectionProgressBar(const std::string& id, long duration, long start, const std::string& label,
                                         const std::string& caption) override {
        panels.push_back("timer " + id + " " + std::to_string(duration) + " " + std::to_string(start) + " " + label +
                         " " + caption);
        setState(6);
    }
    void updateQuests(int action, const std::string& code) override {
        quests.push_back(std::to_string(action) + " " + code);
    }
    // The extra text follows the amount with no space: type 1, amount 50 and extra "x" give "1
    // 50x".
    void showInsufficientMoneyAlert(int type, int amount, const std::string& extra) override {
        moneyAlerts.push_back(std::to_string(type) + " " + std::to_string(amount) + extra);
    }
    void speedUpEvent(const std::string& label, const std::string& kind, int level, int currency, int cost) override {
        speedUps.push_back(label + " " + kind + " " + std::to_string(level) + " " + std::to_string(currency) + " " +
                           std::to_string(cost));
    }
    // Ids count up from 1, so the first name in effects has id 1 and the second id 2. That lets a
    // test match stoppedEffects to names.
    int playEffect(const std::string& name) override {
        effects.push_back(name);
        return ++lastEffectId;
    }
    void stopEffect(int id) override { stoppedEffects.push_back(id); }
    int getConstructionMusicID() override { return constructionMusicId; }
    void setConstructionMusicID(int id) override { constructionMusicId = id; }
    GameObject* getFocusedObject() override { return focusedObject; }
    void setFocusedObject(GameObject* object) override { focusedObject = object; }
    void setTutorialStepDelay(int ticks) override { tutorialStepDelay = ticks; }
    void setDailyRewardDue(int day) override { rewardDays.push_back(day); }
    // One entry per save, holding the upload flag, so the size is the number of saves.
    void saveGameProgress(bool upload) override { saves.push_back(upload); }
    int getTutorialStepCode(TutorialController*) override { return tutorialStepCode; }
    void removeTutorialStep(TutorialController*) override { ++removedTutorialSteps; }

    struct Alert {
        int type;
        int z;
        std::vector<std::pair<std::string, std::string>> texts;
        // Looks a text up by key; a missing key gives an empty string.
        std::string text(const std::string& key) const;
    };

    int state = 2;
    std::vector<int> states;
    float screenWidth = 960;
    float screenHeight = 640;
    bool objectPanel = false;
    bool trainMoving = false;
    int settingsStops = 0, moveDowns = 0, uiShows = 0, trainCalls = 0, hudUpdates = 0, shipTutorialEnds = 0;
    // Indexes 0 to 12 have a price; lower it to test a list that ends early.
    int expansionRecords = 13;
    int shipStep = 0;
    std::string tapTarget;
    std::vector<Alert> alerts;
    std::vector<std::string> downloads;

    std::vector<std::array<int, 4>> scores, restoredScores;
    std::vector<std::string> panels, quests, moneyAlerts, speedUps, effects;
    std::vector<int> stoppedEffects, rewardDays;
    std::vector<bool> saves;
    int lastEffectId = 0;
    // -1 cannot be mistaken for an id from playEffect(), which starts at 1.
    int constructionMusicId = -1;
    // Not retained or released here, so the object must stay alive for as long as a test reads it.
    GameObject* focusedObject = nullptr;
    int tutorialStepDelay = 10;
    int tutorialStepCode = 0;
    int removedTutorialSteps = 0;

    // ---- the catalogue's walking characters, and the packs the server hands out
    ~RecordingMapHost() override {
        // Either pointer is still null if its list was never asked for.
        engine::safeRelease(characters);
        engine::safeRelease(specialCharacters);
    }
    engine::Array* getCharactersEntityArray() override;
    engine::Array* getSpecialCharactersEntityArray() override;
    engine::Array* characters = nullptr;         // made on first use
    engine::Array* specialCharacters = nullptr;  // made on first use
    std::vector<std::string> downloadQualities;
    bool serverUnreachable = false;
    // Runs for each pack request; its answer is the request's.
    std::function<bool(const std::string& code)> onDownload;
};

// MapHost::install() is given the address of the host member, so an override of TearDown() must
// call this one to take the host out before the fixture dies.
class MapFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Touches in view coordinates (origin top-left), through the engine's dispatcher.
    void touchBegin(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchEnd(int id, float x, float y);
    // Begins and ends touch 1 at the same point with no move between; a test that holds another
    // finger down needs a different id for it.
    void tap(float x, float y);
    // A tap on a map point, with the layer at its present pan and zoom.
    void tapMap(float mapX, float mapY);
    // Taps the centre of a tile.
    void tapTile(int row, int col);

    // Asks for the layer on each call, so no pointer is kept past its destruction in TearDown().
    BaseGameLayer* view() { return BaseGameLayer::getLayer(); }
    MapLayer* model() { return MapLayer::getInstance(); }

    RecordingMapHost host;
    std::shared_ptr<RecordingJava> java;
    // Borrowed: the director runs it, and the fixture never releases it.
    engine::Scene* scene = nullptr;
};
