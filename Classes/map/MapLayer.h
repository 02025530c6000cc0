#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Point.h"
#include "map/MapGrid.h"

namespace engine {
class Array;
class Dictionary;
class Node;
}  // namespace engine

class ActsGameObject;
class Avatar;
class BusinessGameObject;
class DecorGameObject;
class FoodGameObject;
class FunGameObject;
class GameObject;
class GarbageCollector;
class TutorialController;

// The process-wide model of the circus map: the tile grid and its unlocked area, the placed
// objects, the income tokens, the litter and the running tutorial. Not a scene node: the map view
// layer draws.
class MapLayer {
public:
    static MapLayer* getInstance();
    // Drops the instance (quit, and between tests in one process).
    static void destroyInstance();

    // ---- geometry of the grid and the map picture
    static float getTotalGridWidth() { return MapGrid::getTotalGridWidth(); }
    static float getTotalGridHeight() { return MapGrid::getTotalGridHeight(); }
    static float getOriginalMapWidth() { return MapGrid::getOriginalMapWidth(); }
    static float getOriginalMapHeight() { return MapGrid::getOriginalMapHeight(); }
    static float getScaledMapWidth();
    static float getScaledMapHeight();
    static bool detectGridId(int n, const int* xs, const int* ys, int px, int py) {
        return MapGrid::detectGridId(n, xs, ys, px, py);
    }
    // (row, column) of the tile under the map point, (-1, -1) on no tile.
    engine::Point getGridPoint(float x, float y) const;
    // The lower-left corner of the tile's bounding box; (-1, -1) outside the grid.
    engine::Point getXY(int row, int col) const;
    // The cell, or null outside the grid.
    Grid* getGrid(int row, int col) { return grid.at(row, col); }
    MapGrid& getMapGrid() { return grid; }

    // ---- once-a-second update, draw order and taps
    void update();
    static void quickSortGameObjects(engine::Array* objects, int first, int last);
    static void quickSortAvatars(Avatar** avatars, int first, int last);
    void touchDownUpdate(float x, float y);
    void gameModeTouchEvents(float x, float y);
    bool isObjectTapped(GameObject* object, float x, float y);
    void pushBackAnimation(GameObject* object);
    // The litter collector, made on the first call with its first item moved to p.
    GarbageCollector* createGarbageCollector(const engine::Point& p);
    void setCurrentObject(GameObject* object) { currentObject = object; }
    GameObject* getCurrentObject() const { return currentObject; }
    void prepareGrid() {}
    void prepareExpandLeftright() {}

    // ---- unlocked area
    engine::Point getCurrentExpansion() const { return currentExpansion; }
    void setCurrentExpansion(int e);
    int getExpansionCount(int n) const;
    int getExpansionVal(int e) const;
    int getMapExpansion() const;
    void setMapExpansion(int mask);
    bool decodeMap(int extent, int mask);
    void resetExpansionData();
    void expandLMap();
    void expandMap();
    bool isExpandable(int row, int col);
    bool isExpandable(float x, float y);
    void updateGreenPatch();
    // The record of the catalogue's expansion list that a tap on the tile buys.
    int expansionRecordIndex(int row, int col) const;
    // Shows the expansion offer for the patch under the map point.
    void showExpansionOffer(float x, float y);
    engine::Point getLastTapPoint() const { return lastTapPoint; }

    // ---- tutorial and loading
    TutorialController* getTutorialController() const { return tutorialController; }
    // Keeps one reference to the controller; null ends the tutorial's hold.
    void setTutorialController(TutorialController* controller);
    bool isTutorialRunning() const { return tutorialController != nullptr; }
    // Restores the saved game once per run: balances, city, quests, the daily reward and the
    // current city's circus; the starter layout when there is no usable save (MapLayerLoad.cpp).
    void loadObjects();
    // Tutorial hooks (MapLayerTutorial.cpp): start the city's tutorial from its first open step,
    // resume it from its progress file, flag a city whose progress file exists, and end a city or
    // ship tutorial. The ends keep the controller alive to the end of the frame.
    void launchTutorial();
    void continueTutorialSteps();
    void checkTutorialStatus(const std::string& cityName);
    void tutorialCompleted();
    void shipTutorialCompleted();
    // The dim mask over the map view (tag 6543, z 1609).
    void addMaskLayerToMapLayer();
    // A bouncing pointer arrow on a node (a dialog's button).
    void arrowPointingOnObject(engine::Node* node);
    // The first placed object that is the circus tent, or null.
    GameObject* getTentObject() const;

    // ---- services: daily reward, offline totals, bolts and helpers
    // Advances the login streak (the day argument is not used: the loader set the day).
    void processUserDailyReward(long lastRewardTime, int day);
    // Type 0 tickets, 1 bananas, 2 points; others are ignored.
    void addOfflineScores(int amount, int type);
    void updateBoltsData(GameObject* stall, int costType);
    // Some object is under construction with more than 6 s left.
    bool IsAnyObjectInConstructionState() const;
    // Saves, then redraws the stalls that are open with nothing cooking.
    void updateObjectsBubble();
    void showInsufficientBalanceAlert(int type, int amount);
    static engine::Point getArrowMovementPtsBasedOnAngle(int angle, bool flag);
    // Pays what is still on its way: running collection bars, then every token in the list.
    void creditIncomeInFlight();

    engine::Array* objectList = nullptr;  // GameObject, descending z after each update
    engine::Array* tokenList = nullptr;   // CoinObject
    engine::Array* litterList = nullptr;  // CustomMenu, the litter on the map
    GarbageCollector* garbageCollector = nullptr;  // retained
    engine::Dictionary* offerDictionary = nullptr;

    bool tutorialFlag = false;
    bool starterLayoutFlag = false;
    bool sessionLoadedFlag = false;
    bool loadingFlag = false;
    bool shipTutorialFlag = false;
    int rewardTimeStamp = 0;
    int rewardedDay = 0;
    int ticketProductsCount = 0;
    int offlineTickets = 0;
    int offlineBananas = 0;
    int offlinePoints = 0;
    int highlightObjectZ = 0;
    int highlightMudPatchZ = 0;

    // ---- the saved game: loading a city, restoring objects, starter layouts (MapLayerLoad*.cpp)
    // Builds the city's circus from its file (1..5), then checks its tutorial file.
    void loadCityData(int city, bool resetExpansion);
    void loadObjectsFromFile(std::string fileName, bool resetExpansion);
    // Sets the starter-layout and tutorial flags and lays out the current city.
    void loadTutorialWithCity();
    void loadRomeTutorial();
    void loadParisTutorial();
    void loadMoscowTutorial();
    void loadLondonTutorial();
    void loadNewyorkTutorial();
    // One saved object back from its record, with the time away caught up (or every timer ended
    // when the Java side asks for a reset).
    void updateDecorObjectState(DecorGameObject* object, engine::Dictionary* record);
    void updateFunObjectState(FunGameObject* object, engine::Dictionary* record);
    void updateActsObjectState(ActsGameObject* object, engine::Dictionary* record);
    void updateBusinessObjectState(BusinessGameObject* object, engine::Dictionary* record);
    void updateFoodObjectState(FoodGameObject* object, engine::Dictionary* record);
    void resetDecorObjectState(DecorGameObject* object, engine::Dictionary* record);
    void resetFunObjectState(FunGameObject* object, engine::Dictionary* record);
    void resetActsObjectState(ActsGameObject* object, engine::Dictionary* record);
    void resetBusinessObjectState(BusinessGameObject* object, engine::Dictionary* record);
    void resetFoodObjectState(FoodGameObject* object, engine::Dictionary* record);
    // Every stall sells `seconds` banana steps and `rounds` stock rounds into its pending income.
    void sellStallsForTimeAway(int seconds, int rounds);
    // Cities with a file, counted by the start-up loader (the HUD shows it with the city switch).
    int unlockedCityCount = 0;
    // The start-up loader credited a purchase or rewards while saves were refused.
    bool creditedWhileLoading = false;
    // The wallet came from a save (or the new player's start): a starter layout keeps it.
    bool walletLoaded = false;
    // The file being loaded was saved longer ago than the 32-bit clock spans: every timer in it
    // has ended.
    bool savedLongAgo = false;
    // The lost-progress alert has been shown for this load: one damaged save tells the player once.
    bool lostProgressAlerted = false;
    void alertLostProgress();
    // On the first map tick that may save, saves and uploads what the start-up loader credited.
    void saveLoaderCredits();

private:
    // Builds one object record of a city file; `savedLinkId` for the older one-file layout.
    void rebuildObject(engine::Dictionary* record, bool useSavedLinkId);
    void restoreOlderLayout(engine::Dictionary* session, int32_t saveTime);
    // A new player's balances, level and daily-reward streak (Rome's starter layout).
    void startNewPlayerWallet();
    // At start-up after "SessionInfo.json" could not be read: the city the last save wrote.
    int cityOfNewestFile() const;
    // Seconds away since `saveTime` for a file saved `millisSinceSaved` ago by the wall clock.
    int secondsAway(int32_t saveTime, long long millisSinceSaved) const;
    void handOfflineEarnings();
    void cityClosingSteps();
    // Places an object the loaders built: map view child, list, mud patch, occupancy.
    void placeLoadedObject(GameObject* object, int row, int col, bool mirrored, bool counted);
    void centreOnLoadedTent(GameObject* tent);
    // Every city's tent but Rome's (drawn from the package) waits for its picture first.
    GameObject* layOutTent(const std::string& code, int size, bool waitForItsPicture);
    GameObject* layOutObject(const std::string& code, int category, int row, int col, bool fromCatalogue, int size);

    MapLayer();
    ~MapLayer();
    MapLayer(const MapLayer&) = delete;
    MapLayer& operator=(const MapLayer&) = delete;

    int extent() const { return static_cast<int>(currentExpansion.x); }
    // Frees the tiles of rows r0..r1 across columns c0..c1 that lie on the grid; with keepSquare
    // the tiles of the unlocked square keep their occupancy.
    void freeTiles(int r0, int r1, int c0, int c1, bool keepSquare);
    bool isLocked(int row, int col) const;

    MapGrid grid;
    engine::Point currentExpansion{14, 14};
    engine::Point lastTapPoint{-1, -1};
    GameObject* currentObject = nullptr;  // not retained
    TutorialController* tutorialController = nullptr;
};
