// The saved game at start-up: balances, level, ship, city, quests and the daily reward from
// "SessionInfo.json", then the current city's circus; the starter layout without a usable save.
#include <cstdint>

#include "catalogue/ProductsController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/text/Label.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "net/JavaBridge.h"
#include "progress/LevelsController.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "save/SessionFiles.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Array;
using engine::Dictionary;

namespace {

// A session-info file the loader can use: its scores with the four balances and its completed
// quests. Anything less counts as unreadable.
bool isUsable(const CustomDictionary* tree) {
    // loadObjects uses the scores without a null check and relies on this test. Only the presence
    // of the four balances is checked, not their values.
    if (!tree) return false;
    const auto* scores = tree->objectForKeyAs<Dictionary>("gameScores");
    if (!scores || !tree->objectForKeyAs<Array>("completedQuests")) return false;
    for (const char* key : {"points", "ticketStubs", "gems", "level_id"})
        if (!scores->valueForKey(key)) return false;
    return true;
}

// Tries the local file, then asks for a download and reads the same path again. If both fail, the
// file is moved aside and the player alerted. The caller owns the returned tree and must release
// it; rejected trees are released here.
CustomDictionary* readSessionInfo(const std::string& path) {
    CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (isUsable(tree)) return tree;
    if (tree) tree->release();
    forceDownloadUserSession();
    tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (isUsable(tree)) return tree;
    if (tree) tree->release();
    if (SessionFiles::exists(path)) SessionFiles::moveAside(path, BaseGameLayer::getCurrentTimeinMillis());
    MapLayer::getInstance()->alertLostProgress();
    return nullptr;
}

// The name is taken from the wallet, so its city id must be set first. Without a plate label
// nothing is shown.
void showCityName() {
    if (engine::Label* label = UILayer::getLayer()->getCityPlateLabel())
        label->setString(GameScoreDetails::getInstance()->getCurrentCity());
}
}  // namespace

void MapLayer::restoreOlderLayout(Dictionary* session, int32_t saveTime) {
    offlineTickets = offlineBananas = offlinePoints = 0;
    sessionLoadedFlag = true;
    // The area is replayed before any object is rebuilt, because freeing tiles afterwards would
    // erase the occupancy of objects standing on them.
    if (auto* expansion = session->objectForKeyAs<Dictionary>("expansionData"))
        decodeMap(SessionFiles::integer(expansion, "currentExpansion"),
                  SessionFiles::integer(expansion, "expansionBitValue"));
    const long long millisSinceSaved = SessionFiles::millisSinceSaved(SessionFiles::sessionInfoPath());
    // Half the span is the limit because the signed difference of two readings of a wrapping clock
    // is ambiguous beyond it. The flag stays set while the objects are rebuilt and the seconds
    // computed, and is cleared after that.
    savedLongAgo = millisSinceSaved >= BaseGameLayer::kClockSpanMillis / 2;
    Array* records = session->objectForKeyAs<Array>("gameObjects");
    for (std::size_t i = 0; records && i < records->count(); ++i)
        rebuildObject(dynamic_cast<Dictionary*>(records->objectAtIndex(i)), true);
    const int seconds = secondsAway(saveTime, millisSinceSaved);
    savedLongAgo = false;
    const int interval = GameController::getInstance()->offlineSellingInterval;
    // An interval of 0 or less means no stock rounds and avoids a division by zero. 3700 seconds
    // at an interval of 600 give 6 rounds.
    const int rounds = interval > 0 ? seconds / interval : 0;
    // Selling needs the rebuilt stalls in place, and the earnings are handed over only after it.
    sellStallsForTimeAway(seconds, rounds > 0 ? rounds : 0);
    handOfflineEarnings();
    checkTutorialStatus(GameScoreDetails::getInstance()->getCurrentCity());
}

// Returns 0 when no city file has a time above -1. The strict comparison keeps the lower city
// number on a tie.
int MapLayer::cityOfNewestFile() const {
    int newest = 0;
    long long newestTime = -1;
    for (int city = 1; city <= 5; ++city) {
        const long long saved = SessionFiles::savedAtMillis(SessionFiles::cityFilePath(city));
        if (saved > newestTime) {
            newest = city;
            newestTime = saved;
        }
    }
    return newest;
}

// Restores in a fixed order: wallet and city first, then quests and catalogue entries, then the
// circus, and last the daily reward and credits from outside the save. A missing file leads to the
// starter layout, while an unreadable one first tries the newest city file.
void MapLayer::loadObjects() {
    // The saved game belongs to the root scene: a map shown without one has nothing to restore.
    if (!GameController::hasInstance()) return;
    GameController* root = GameController::getInstance();
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    MapHost& host = MapHost::get();
    loadingFlag = true;
    ticketProductsCount = 0;
    offlineTickets = offlineBananas = offlinePoints = 0;

    walletLoaded = false;
    lostProgressAlerted = false;
    // Comes before the first look at the files, so that the checks below see the outcome of a save
    // that was cut short.
    SessionFiles::finishInterruptedSave();
    const std::string path = SessionFiles::sessionInfoPath();
    CustomDictionary* session = nullptr;
    bool unreadable = false;
    if (SessionFiles::exists(path)) {
        starterLayoutFlag = false;
        sessionLoadedFlag = true;
        session = readSessionInfo(path);
        unreadable = !session;
    }
    if (!session) {
        // The walking characters take their tiles before any placed object exists, as with a save.
        LevelsController::updateAvatars();
        // A file that never existed means a new player, so the city files are searched only after
        // a failed read. City 0 ends in the starter layout.
        const int city = unreadable ? cityOfNewestFile() : 0;
        if (city > 0) {
            // The balances went with the unreadable file, the circus did not: a new player's
            // wallet in the city the last save wrote.
            startNewPlayerWallet();
            // Set before the city is loaded, so that a starter layout reached from there keeps
            // this wallet.
            walletLoaded = true;
            root->currentCityId = city;
            wallet->setCurrentCityID(city);
            showCityName();
            loadCityData(city, false);
        } else {
            starterLayoutFlag = true;
            loadTutorialWithCity();
        }
    }

    if (session) {
        Dictionary* scores = session->objectForKeyAs<Dictionary>("gameScores");
        // The key names differ from the wallet's: "gems" holds the bananas and "ticketStubs" the
        // tickets.
        wallet->setBananas(SessionFiles::integer(scores, "gems"));
        wallet->setTickets(SessionFiles::integer(scores, "ticketStubs"));
        wallet->setPoints(SessionFiles::integer(scores, "points"));
        wallet->setCurrentLevel(SessionFiles::integer(scores, "level_id"));
        LevelsController::getInstance()->updateRequiredScore();
        host.updateScoreRestoring(0, 0, 0, false);
        walletLoaded = true;

        TkShip* ship = TkShip::getInstance();
        ship->setLastPurchasedItemOrderIndex(SessionFiles::integer(session, "lastPurchasedShipItemIndex"));
        ship->updateShipItems();

        // The city id is kept both in the root scene and in the wallet, and the two must agree. A
        // save without the key leaves both as they are.
        if (scores->hasKey("currentCity")) {
            root->currentCityId = SessionFiles::integer(scores, "currentCity");
            wallet->setCurrentCityID(root->currentCityId);
            showCityName();
        }
        if (scores->hasKey("ticketProductsCount"))
            ticketProductsCount = SessionFiles::integer(scores, "ticketProductsCount");
        if (scores->hasKey("bolts")) wallet->setBolts(SessionFiles::integer(scores, "bolts"));
        // The ship tutorial stays owed only for a save that lacks "currentVersion" and has a level
        // of 5 or more.
        if (scores->hasKey("currentVersion") || wallet->getCurrentLevel() <= 4)
            root->shipTutorialOwed = false;

        QuestsController* quests = QuestsController::getInstance();
        quests->updateQuests();
        ProductsController::getInstance()->updateProducts();
        LevelsController::getInstance()->updateEntityObjects();
        const int32_t saveTime = SessionFiles::clock(scores, "timeStamp");

        if (auto* ship = session->objectForKeyAs<Dictionary>("shipTutorialData")) {
            root->shipTutorialCount = SessionFiles::integer(ship, "shipTutorialCount");
            root->shipTutorialProgress = SessionFiles::integer(ship, "shipTutorialProgress");
        }
        Array* completed = session->objectForKeyAs<Array>("completedQuests");
        engine::logDebug("quest is added pCompletedQuestsIDsArray count %zu", completed ? completed->count() : 0);
        quests->restoreQuestsFromSession(session);
        LevelsController::updateAvatars();

        // A "gameObjects" list inside the session marks the older one-file layout. Otherwise the
        // circus is in the city's own file.
        if (!session->objectForKeyAs<Array>("gameObjects")) {
            loadCityData(root->currentCityId, false);
        } else {
            restoreOlderLayout(session, saveTime);
        }

        if (auto* rewards = session->objectForKeyAs<Dictionary>("rewardsData")) {
            rewardTimeStamp = SessionFiles::clock(rewards, "reward_timestamp");
            // The day has to be in the field before the call below, since processUserDailyReward
            // does not use its day argument.
            rewardedDay = SessionFiles::integer(rewards, "rewarded_day");
            // The long-ago flag is computed afresh from the session file for the reward alone, and
            // cleared so that it does not affect later loads.
            savedLongAgo = SessionFiles::millisSinceSaved(path) >= BaseGameLayer::kClockSpanMillis / 2;
            processUserDailyReward(rewardTimeStamp, rewardedDay);
            savedLongAgo = false;
        } else {
            // Without reward data the streak starts now, at day 1, with that day's reward pending.
            rewardTimeStamp = BaseGameLayer::getCurrentTimeinMillis();
            rewardedDay = 1;
            root->dailyRewardPending = true;
            root->dailyRewardDay = 1;
        }
        // The dictionaries and arrays read above belong to this tree, so it is released only after
        // their last use.
        session->release();
    }

    // Closing steps, whatever was loaded. From here on a starter layout keeps the player's wallet.
    walletLoaded = true;
    createGarbageCollector(engine::Point(0, 0));
    // Balances before the outside credits. Comparing them afterwards shows whether purchases,
    // redeemed points or rewards changed the wallet during the load.
    const int ticketsBefore = wallet->getTicketStubs();
    const int bananasBefore = wallet->getBananas();
    root->checkInAppDetails();
    loadingFlag = false;
    host.updateScoreRestoring(0, getTapRedeemPoints(), 0, false);
    // Cleared only after the points have been handed over, so that the next load does not credit
    // them again. The rewards below follow the same order.
    resetTapRedeemPoints();
    host.updateScoreRestoring(getAdColonyRewards(), 0, 0, false);
    UILayer::getLayer()->updateMenuItems();
    resetAdColonyRewards();
    // Saves are refused while loading: what was credited here is saved on the first entry to the map.
    if (wallet->getTicketStubs() != ticketsBefore || wallet->getBananas() != bananasBefore)
        creditedWhileLoading = true;
    root->saveGameProgress(false);
    for (std::size_t i = 0; objectList && i < objectList->count(); ++i)
        if (auto* object = dynamic_cast<GameObject*>(objectList->objectAtIndex(i)))
            object->setNeedsRender(true);
    // Running quests are checked against the placed objects, so this has to wait until the circus
    // is complete.
    QuestsController* quests = QuestsController::getInstance();
    Array* running = quests->getInPrograssQuests();
    for (std::size_t i = 0; running && i < running->count(); ++i)
        quests->updateQuestWithGameObjects(dynamic_cast<Quest*>(running->objectAtIndex(i)));

    static const char* const kCityLogs[] = {
        "unlockCityObjetcs is in rome city = %d", "unlockCityObjetcs is in paris city = %d",
        "unlockCityObjetcs is in moscow city = %d", "unlockCityObjetcs is in london city = %d",
        "unlockCityObjetcs is in nyc city = %d"};
    // Recounted from zero on each load; a city counts as unlocked when its file exists.
    unlockedCityCount = 0;
    for (int city = 1; city <= 5; ++city) {
        if (!SessionFiles::exists(SessionFiles::cityFilePath(city))) continue;
        ++unlockedCityCount;
        engine::logDebug(kCityLogs[city - 1], unlockedCityCount);
    }
    engine::log("session loaded: city %d, level %d, points %d, tickets %d, bananas %d, bolts %d, %zu objects",
                root->currentCityId, wallet->getCurrentLevel(), wallet->getPoints(), wallet->getTicketStubs(),
                wallet->getBananas(), wallet->getBolts(), objectList ? objectList->count() : 0);
}

// While the game is starting, loading or in a mini game it returns with the flag still set, so a
// later call tries again. The flag is cleared just before saving, so one load's credits lead to
// one forced save.
void MapLayer::saveLoaderCredits() {
    if (!creditedWhileLoading || !GameController::hasInstance()) return;
    const int state = GameController::getInstance()->getState();
    if (state == GameStateStart || state == GameStateLoading || state == GameStateMiniGame ||
        state == GameStateMiniGameSplash)
        return;
    creditedWhileLoading = false;
    GameController::getInstance()->saveGameProgress(true);
}
