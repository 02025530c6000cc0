/*
 * Walks the start-up loader one tick at a time and checks its stage number, failure counter,
 * server calls and alerts along the way. The first tick only puts up the splash, the next two take
 * loaderStage from 0 to 2, and stage 2 does the server work: registering or recognising the player
 * and getting a catalogue. A stage 2 that fails is tried again on a later tick, so the tests
 * depend on exact tick counts. The fake server and the recording Java side share their state with
 * the running game, which lets a test change the conditions between two ticks.
 */
#include <gtest/gtest.h>

#include "RootSceneFixture.h"
#include "engine/app/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

class RootSceneLoader : public RootSceneFixture {
protected:
    // Asks the scheduler whether update is still armed for this game object. The loader gives up
    // by taking that timer away, so false here means that no later tick can retry anything.
    bool tickScheduled() const {
        return engine::Director::getInstance()->getScheduler()->isScheduled(
            engine::scheduleSelector(&GameController::update), game);
    }
    // Leaves a session file for the offline start to find. An empty JSON object is enough to count
    // as a save, and the folder is created first because ofstream does not create missing folders.
    void writeSession() const {
        std::filesystem::create_directories(cacheDir() + "OwnerSession");
        std::ofstream(cacheDir() + "OwnerSession/SessionInfo.json") << "{}";
    }
};

// The trace of a healthy first run: splash, then stages 0 to 1, 1 to 2, 2 to 3 and 3 to -1, one
// tick each, then one more tick until the resources count as loaded.
TEST_F(RootSceneLoader, FirstTickShowsTheSplashAndLaterTicksRunOneStageEach) {
    makeGame();
    // Another city before the loader ends, so that the switch to Rome shows.
    game->currentCityId = 3;
    GameScoreDetails::getInstance()->setCurrentCityID(3);
    tick();
    EXPECT_EQ(game->getState(), GameStateLoading);
    ASSERT_NE(game->splashSprite, nullptr);
    EXPECT_EQ(game->splashSprite->getParent(), game);
    EXPECT_FLOAT_EQ(game->splashSprite->getScaleY(), 0.845f);  // 960 wide
    EXPECT_NE(game->splashSprite->getChildByTag(1), nullptr);  // the bar
    EXPECT_EQ(java->countOf("handleProgressBar"), 1);        // the spinner is dismissed
    // The splash tick runs no stage, so the number is still 0; the tests below count their ticks
    // with this extra one in front.
    EXPECT_EQ(game->loaderStage, 0);

    tick();
    EXPECT_EQ(game->loaderStage, 1);
    tick();
    EXPECT_EQ(game->loaderStage, 2);
    EXPECT_EQ(game->deviceId, "device-42");
    tick();
    EXPECT_EQ(game->loaderStage, 3);
    // Registration, catalogue download and image versions all happen within the single tick that
    // takes stage 2 to 3.
    EXPECT_EQ(server->logins, 1);
    EXPECT_EQ(server->lastDisplay, "Tembolaria");
    EXPECT_EQ(server->lastPlatform, "Android");
    EXPECT_EQ(server->downloads, 1);
    EXPECT_EQ(server->versions, 1);
    tick();
    // -1 marks the end of the stages. The catalogue is loaded by now, but the resource flag
    // follows one tick later.
    EXPECT_EQ(game->loaderStage, -1);
    EXPECT_TRUE(game->isGameInfoLoaded());
    EXPECT_FALSE(isResourceLoadingCompletd);
    tick();
    EXPECT_TRUE(isResourceLoadingCompletd);
    // The switch comes at the end of the running bar loop.
    for (int i = 0; i < 3 && game->getState() != GameStateCircus; ++i) tick();
    EXPECT_EQ(game->getState(), GameStateCircus);

    EXPECT_TRUE(logContains("state 0 -> 1"));
    EXPECT_TRUE(logContains("state 1 -> 2"));
    EXPECT_EQ(game->splashSprite, nullptr);
    // Removing the sprite is not enough: the splash picture must leave the texture cache as well,
    // or its memory stays in use during play.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("LoadingScreen/960X640.png"), nullptr);
    EXPECT_EQ(game->currentCityId, 1);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 1);
    // The circus is built while the state is still 1; one launch offer; first-launch flag.
    EXPECT_EQ(events.front(), "render@1");
    // Which of the two offers appears depends on the clock, so only their sum is fixed.
    EXPECT_EQ(java->countOf("showChartBoosterAdds") + java->countOf("showTapJoyFeaturedOffer"), 1);
    EXPECT_EQ(java->countOf("setFirstLaunchFlag"), 1);
    EXPECT_EQ(game->hud->getParent(), game);
    // A fresh run owes the ship tutorial.
    ASSERT_NE(map->getTutorialController(), nullptr);
    // Below level 5 it shows nothing and ends at its first step.
    EXPECT_TRUE(map->getTutorialController()->endOnNextStep);
    EXPECT_TRUE(game->hud->shipTutorialMode);
    EXPECT_TRUE(map->tutorialFlag);

    // Its first step, on the third tick, ends it and frees the map.
    tick(2);
    // The controller must survive two ticks; without this stop, a tutorial that ended too early
    // would also pass the null check below.
    ASSERT_NE(map->getTutorialController(), nullptr);
    tick();
    EXPECT_TRUE(logContains("launchingShipTutorial"));
    EXPECT_EQ(map->getTutorialController(), nullptr);
    EXPECT_FALSE(map->tutorialFlag);
    EXPECT_FALSE(game->hud->shipTutorialMode);
    EXPECT_FALSE(game->shipTutorialOwed);
    EXPECT_EQ(game->shipTutorialProgress, 0);
}

// Stage 2 is tried once per tick here. Failures 1 to 10 pass without an alert; number 11 raises
// the alert and takes the timer away.
TEST_F(RootSceneLoader, TenFailedRegistrationsRetrySilentlyTheEleventhStopsTheTick) {
    makeGame();
    server->loginOk = false;
    tick(3);  // splash, stages 0 and 1
    tick(10);
    EXPECT_EQ(game->loaderFailures, 10);
    EXPECT_EQ(java->countOf("showAlert"), 0);
    EXPECT_TRUE(tickScheduled());
    tick();
    EXPECT_EQ(game->loaderFailures, 11);
    EXPECT_FALSE(tickScheduled());
    ASSERT_EQ(java->countOf("showAlert"), 1);
    EXPECT_EQ(java->lastCall("showAlert")->text(0), "Exiting Game, poor network connection.");
    // Five more ticks change nothing because update is no longer scheduled, so the login count
    // stays at 11.
    tick(5);
    EXPECT_EQ(server->logins, 11);
    EXPECT_EQ(game->getState(), GameStateLoading);
}

// Downloads are given more patience than registrations: failure 20 still leaves the tick running
// and failure 21 stops it, with the loader left at stage 2.
TEST_F(RootSceneLoader, DownloadFailuresCountOnToTwentyOne) {
    makeGame();
    server->downloadOk = false;
    tick(3);
    tick(20);
    EXPECT_EQ(game->loaderFailures, 20);
    EXPECT_TRUE(tickScheduled());
    tick();
    EXPECT_EQ(game->loaderFailures, 21);
    EXPECT_FALSE(tickScheduled());
    EXPECT_EQ(game->loaderStage, 2);
}

TEST_F(RootSceneLoader, RegistrationAndDownloadFailuresShareOneCounter) {
    makeGame();
    server->loginFailuresLeft = 5;
    server->downloadOk = false;
    tick(3);
    // Five ticks fail at registration and the sixth gets past it but fails at the download, which
    // makes 5 + 1 = 6 on the one counter.
    tick(6);
    EXPECT_EQ(game->loaderFailures, 6);
    server->downloadOk = true;
    tick();
    // A stage 2 that succeeds clears the counter, so earlier failures do not shorten the patience
    // for later ones.
    EXPECT_EQ(game->loaderFailures, 0);
    EXPECT_EQ(game->loaderStage, 3);
}

TEST_F(RootSceneLoader, KnownPlayerFetchesTheSessionAndKeepsAGoodCatalogue) {
    FakeServer::writeCatalogue(cacheDir());
    server->existed = true;
    makeGame();
    // The splash plus stages 0, 1 and 2. A player the server knows skips the login, and a
    // catalogue that is already good skips the download.
    tick(4);
    EXPECT_EQ(game->loaderStage, 3);
    EXPECT_EQ(server->logins, 0);
    EXPECT_EQ(server->downloads, 0);
    EXPECT_EQ(java->countOf("downloadUserSessionJNI"), 1);
    EXPECT_EQ(java->countOf("validateGameInfoFileJNI"), 1);
}

TEST_F(RootSceneLoader, KnownPlayerWithoutACatalogueDownloadsIt) {
    server->existed = true;
    server->downloadOk = false;
    makeGame();
    tick(4);
    EXPECT_EQ(game->loaderStage, 2);
    EXPECT_EQ(game->loaderFailures, 1);
    server->downloadOk = true;
    tick();
    // One failed and one successful attempt; the count includes both.
    EXPECT_EQ(server->downloads, 2);
    EXPECT_EQ(game->loaderStage, 3);

    // A broken file is no catalogue either.
    std::ofstream(cacheDir() + "GameData/GameInfo.json") << "{ not json";
    // Sends the loader back to stage 2 so that it judges the file on disk again, now that it no
    // longer parses.
    game->loaderStage = 2;
    tick();
    EXPECT_EQ(server->downloads, 3);
}

TEST_F(RootSceneLoader, OfflineWithASaveGoesOnWithOneToast) {
    FakeServer::writeCatalogue(cacheDir());
    writeSession();
    server->connected = false;
    makeGame();
    loadToCircus();
    // The counters only go up, so a sum of 0 shows that none of the three requests was sent.
    EXPECT_EQ(server->logins + server->checks + server->downloads, 0);
    int toasts = 0;
    for (const auto& call : java->callsTo("showToastMessageJNI")) {
        EXPECT_EQ(call.text(0), "Game Continuing in offline mode.");
        ++toasts;
    }
    EXPECT_EQ(toasts, 1);
}

TEST_F(RootSceneLoader, OfflineWithoutASaveGoesOnSilently) {
    FakeServer::writeCatalogue(cacheDir());
    server->connected = false;
    makeGame();
    loadToCircus();
    EXPECT_EQ(java->countOf("showToastMessageJNI"), 0);
}

TEST_F(RootSceneLoader, OfflineWithoutACatalogueAlertsOnceAndWaitsForTheNetwork) {
    server->connected = false;
    makeGame();
    // Enough ticks for stage 2 to come round more than once, which is what shows that the alert is
    // not repeated.
    tick(8);
    EXPECT_EQ(game->loaderStage, 2);
    EXPECT_EQ(game->getState(), GameStateLoading);
    ASSERT_EQ(java->countOf("showAlert"), 1);
    EXPECT_EQ(java->lastCall("showAlert")->text(0),
              "Game data could not be loaded. Please check your network connection.");
    server->connected = true;
    // The same loader picks up from stage 2 once the network is back; the alert did not stop its
    // tick.
    loadToCircus();
}

TEST_F(RootSceneLoader, ForcedUpdateAlertsOnceAndHoldsTheSplash) {
    java->setAnswer("checkForceUpdateJNI", jni::JavaValue(true));
    makeGame();
    // More ticks than a normal start needs. The loader parks at stage 5 and the resource flag
    // stays false, which keeps the circus from opening.
    tick(12);
    EXPECT_EQ(game->loaderStage, 5);
    EXPECT_EQ(game->getState(), GameStateLoading);
    EXPECT_EQ(java->countOf("showForceUpdateAlertJNI"), 1);
    EXPECT_FALSE(isResourceLoadingCompletd);
    EXPECT_NE(game->splashSprite, nullptr);
}

TEST_F(RootSceneLoader, SplashScaleFollowsTheWindowWidth) {
    engine::Director::getInstance()->setDesignResolutionSize(1024, 768);
    makeGame();
    tick();
    ASSERT_NE(game->splashSprite, nullptr);
    // 1024 / 960 = 1.0667. The height does not follow that ratio, since 0.845 * 1.0667 would give
    // 0.901, so a change to one scale does not carry over to the other.
    EXPECT_FLOAT_EQ(game->splashSprite->getScaleX(), 1.0667f);
    EXPECT_FLOAT_EQ(game->splashSprite->getScaleY(), 0.907f);
}

TEST_F(RootSceneLoader, WithoutAServerTheLoaderAsksAgainLessAndLessOften) {
    server->connected = false;
    makeGame();
    std::vector<int> asked;
    // The gaps below add up to 129 ticks, so 140 ticks hold nine probes, and a tenth would come 31
    // ticks after the last, outside the loop.
    for (int t = 0; t < 140; ++t) {
        const int before = server->probes;
        tick();
        if (server->probes != before) asked.push_back(t);
    }
    std::vector<int> gaps;
    for (std::size_t i = 1; i < asked.size(); ++i) gaps.push_back(asked[i] - asked[i - 1]);
    // Doubling waits up to half a minute; the tick keeps running, so the splash stays live.
    EXPECT_EQ(gaps, (std::vector<int>{2, 3, 5, 9, 17, 31, 31, 31}));
    EXPECT_TRUE(tickScheduled());
    EXPECT_EQ(java->countOf("showAlert"), 1);
    server->connected = true;
    // Longer than the widest gap of 31 ticks, so a probe is sure to fall inside it with ticks left
    // for the remaining stages.
    for (int i = 0; i < 40 && game->getState() != GameStateCircus; ++i) tick();
    EXPECT_EQ(game->getState(), GameStateCircus);
}

TEST_F(RootSceneLoader, ACacheFolderThatCannotBeWrittenIsNamedInTheAlertAndNothingIsLoaded) {
    // A folder below a plain file can never be written, whoever runs the test.
    const std::string blocked = cacheDir() + "plain-file";
    std::ofstream(blocked) << "x";
    java->setAnswer("getExternalPath", blocked + "/cache/");
    makeGame();
    // These ticks would normally pass stage 0. The folder is checked there, before the first
    // server probe, and a failure stops the timer at once without retries.
    tick(6);
    EXPECT_EQ(game->loaderStage, 0);
    EXPECT_FALSE(tickScheduled());
    ASSERT_EQ(java->countOf("showAlert"), 1);
    EXPECT_EQ(java->lastCall("showAlert")->text(0),
              "Your progress cannot be saved: the folder " + blocked +
                  "/cache/ cannot be written. Please make it writable and start the game again.");
    EXPECT_EQ(server->probes, 0);
}
