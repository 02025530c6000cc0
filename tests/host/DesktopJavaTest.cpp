#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/java/DesktopJava.h"
#include "host/java/DeviceIdentity.h"
#include "host/java/FileTools.h"
#include "host/java/LocalNotifications.h"
#include "host/java/SessionCloud.h"
#include "host/jni/JavaEnv.h"
#include "engine/base/Log.h"
#include "host/jni/JavaVm.h"
#include "net/JavaBridge.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so zero bytes and line ends come back unchanged. A file that cannot be
// opened gives an empty string, so a missing file and an empty one look alike here; tests that
// care about the difference use fs::exists.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the missing parent folders and replaces old content. The stream is a temporary that
// closes at the end of the statement, so the data can be read back on the next line. A failed
// write is not reported.
void put(const std::string& path, const std::string& data) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

// A desktop Java side on fresh cache, cloud and package folders, with its log lines captured.
class DesktopJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-java-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
        // buffer; from here on the pattern holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
        cache = root + "cache/";
        cloud = root + "cloud/";
        // The sink captures this fixture, so it must not stay set once the test object is gone;
        // TearDown clears it.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        java.setCacheFolder(root + "cache");  // no trailing slash on purpose
        java.setCloudFolder(cloud);
        java.setPackageFolder(root + "package");
        ASSERT_TRUE(java.install());
        // The Java side is one per process: no spinner or purchase left from a test before.
        dismissSpinningWheel(0);
        java.getStore().reset();
    }
    // The Java side outlives the test, while its listener may refer to locals of the test body and
    // the log sink to this fixture, so both are cleared. Removal takes an error code so that a
    // failure to delete does not throw.
    void TearDown() override {
        java.uninstall();
        java.setNoticeListener(nullptr);
        engine::setLogSink(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Matches a whole line, not a part of one; the level of detail in the expected text therefore
    // has to be exact.
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // One object serves all tests in the process, so a setting changed in a test carries over to
    // the next one unless SetUp, TearDown or the test itself puts it back.
    DesktopJava& java = DesktopJava::getInstance();
    std::string root, cache, cloud;
    std::vector<std::string> lines;
};

// Many of these bridge functions return nothing, so a failed method lookup would go unnoticed at
// the call. The test therefore makes all the calls first and then searches the captured log for
// the lines that tell of a failed lookup or call.
TEST_F(DesktopJavaTest, AnswersEveryMethodTheGameCalls) {
    jni::JavaEnv* env = nullptr;
    ASSERT_EQ(jni::JavaVm::shared().getEnv(&env, jni::kJavaVersion1_4), jni::kJavaOk);
    showTapjoyFeaturedOffer();
    showTapjoyOffersHome();
    validateGameInfoFile();
    // Despite its name this call lowers the flag, as the next check and the reset flag test
    // further down show.
    setResetObjectsFlag();
    EXPECT_FALSE(getResetObjectsFlag());
    showChartBoostAdds("appLaunched");
    setTapjoyDisplayTimer(30);
    setTapjoyRefreshTimer(60);
    EXPECT_EQ(getAdColonyRewards(), 0);
    resetAdColonyRewards();
    EXPECT_EQ(getTapRedeemPoints(), 0);
    resetTapRedeemPoints();
    dismissSpinningWheel(0);
    facebookLoggedEvent(1);
    shareEvent("Facebook", "LevelUp");
    miniGameLevelUpEvent("CannonGame", 1, "Performance", 1);
    miniGameStartEvent("CannonGame", 1);
    miniGameEndEvent("CannonGame", 1, 0);
    QuestCompletedEvent("q", 1);
    purchaseEvent("a", "DecorGameObject", 1, 0, 10);
    SpeedUpEvent("a", "b", 1, 1, 2);
    openSeeTheMovieInBrowser();
    sendSupportMailJNI("n", "e", "t", 1, 2, 3, 4);
    logoutUser();
    setFirstLaunchFlag();
    forceDownloadUserSession();
    downloadUserSession();
    uploadUserSession(1, 2, 3, 4);
    EXPECT_TRUE(enableExitFlag());
    EXPECT_TRUE(showForceUpdateAlert());
    EXPECT_FALSE(checkForceUpdate("2.0"));
    EXPECT_FALSE(getTransactionStatus());
    EXPECT_EQ(getInAppStatus(), "");
    // The details are cleared before the request below because a finished purchase that has not
    // been reset makes the next request fail.
    EXPECT_TRUE(resetInAppDetails());
    EXPECT_TRUE(sendRequestForInApp("pack"));
    EXPECT_TRUE(showSimpleAlertMessage("a"));
    EXPECT_TRUE(showToastMessage("t"));
    EXPECT_TRUE(showDeviceAlert("d"));
    EXPECT_TRUE(downloadImageVersionsJNI("u"));
    EXPECT_FALSE(isUserLogin());
    loginUser();
    EXPECT_TRUE(postImageOnFBWall("f"));  // found, though nothing is posted
    EXPECT_TRUE(postMessageOnFBWall("m"));
    EXPECT_TRUE(postInviteMessageOnFBWall("m", "1"));
    EXPECT_TRUE(loadFriendListFromUserFB());  // logged in by loginUser above
    handleAddBanner(0);
    showTapJoyOfferWall();
    EXPECT_FALSE(getDeviceIDJNI().empty());
    EXPECT_FALSE(getDeviceNameJNI().empty());
    EXPECT_EQ(getExternalPathJNI(), cache);
    // The process goes on running after this call; the request is only recorded, which is what
    // lets the checks below run.
    EXPECT_TRUE(forceCloseProcess());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("java: static call"), std::string::npos) << line;
    }
    // A Java exception still pending would mean that one of the calls above failed without showing
    // it in its return value.
    EXPECT_FALSE(env->exceptionCheck());
    // The calls above leave their effect as flags on the Java object, where the host can read
    // them.
    EXPECT_TRUE(java.isStopRequested());
    EXPECT_TRUE(java.isExitConfirmed());
    EXPECT_TRUE(java.isFirstLaunchDone());
}

TEST_F(DesktopJavaTest, CacheFolderEndsInSlashAndDeviceIdentityIsStableAcrossStarts) {
    // SetUp passed the folder without its last slash, so this shows that the setter adds it; the
    // bridge must then hand out the same form, because callers append file names directly.
    EXPECT_EQ(java.getCacheFolder(), cache);
    EXPECT_EQ(getExternalPathJNI(), cache);
    std::string first = getDeviceIDJNI();
    EXPECT_TRUE(DeviceIdentity::isValid(first));
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(first.rfind("lin", 0), 0u);
    std::istringstream file(slurp(cache + "DeviceId.txt"));
    std::string word;
    file >> word;
    EXPECT_EQ(word, first);

    // Stands for a restart: the identity must come back from DeviceId.txt, and asking through the
    // bridge or through DeviceIdentity must give the same one.
    java.uninstall();
    ASSERT_TRUE(java.install());
    EXPECT_EQ(getDeviceIDJNI(), first);
    EXPECT_EQ(DeviceIdentity::ensure(cache), first);

    // An identity the player's tools wrote stays; one that could climb out of a folder does not.
    put(cache + "DeviceId.txt", "player_7 second-word\n");
    // Only the first word of the file counts: "player_7 second-word" gives "player_7".
    EXPECT_EQ(DeviceIdentity::ensure(cache), "player_7");
    put(cache + "DeviceId.txt", "../../etc\n");
    std::string replaced = DeviceIdentity::ensure(cache);
    EXPECT_TRUE(DeviceIdentity::isValid(replaced));
    // The replacement is also written to the file, otherwise the player would get another identity
    // at the next start.
    EXPECT_EQ(DeviceIdentity::read(cache), replaced);
    EXPECT_NE(DeviceIdentity::generate(), DeviceIdentity::generate());
}

// A missing, empty or refused identity is replaced with a fresh valid one when the game asks for
// it, with one log line saying which it was; the refused text itself is not logged.
TEST_F(DesktopJavaTest, DamagedIdentityIsReplacedWithOneLogLine) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // none: no file
        const char* reason;
    };
    // The reason depends on whether the file holds any word at all. Blank text has none and counts
    // as no identity, while "dev.42" has one that is refused for its dot. The binary case passes
    // its length of 11 explicitly, since a plain literal would end at the zero byte.
    const Case cases[] = {
        {"missing", std::nullopt, "no stored identity"},
        {"empty", std::string(), "no stored identity"},
        {"blank", std::string(" \n\t\n"), "no stored identity"},
        {"climbing", std::string("../../etc\n"), "stored identity refused"},
        {"dotted", std::string("dev.42"), "stored identity refused"},
        {"too long", std::string(65, 'a'), "stored identity refused"},
        {"binary", std::string("\xff\xfe\x00\x01garbage", 11), "stored identity refused"},
        {"query", std::string("a&b=c"), "stored identity refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a file that does not exist is no error, so the first case works on a new cache
        // as well.
        fs::remove(cache + "DeviceId.txt");
        if (c.stored) put(cache + "DeviceId.txt", *c.stored);
        // Drops the lines of the case before, so the count below covers only this one.
        lines.clear();
        const std::string fresh = getDeviceIDJNI();
        EXPECT_TRUE(DeviceIdentity::isValid(fresh)) << fresh;
        EXPECT_EQ(DeviceIdentity::read(cache), fresh);
        // Stops the test here on a wrong count, because the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("device: ") + c.reason + ", new identity " + fresh);
        // Asked again, it is the same player and nothing more is logged.
        EXPECT_EQ(getDeviceIDJNI(), fresh);
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(DesktopJavaTest, ToastsAlertsAndSpinnerAreLoggedAndReachTheListener) {
    std::vector<std::pair<DesktopJava::Notice, std::string>> notices;
    // The listener writes into a local of this test through a reference; TearDown removes it
    // before another test can trigger a notice.
    java.setNoticeListener([&](DesktopJava::Notice n, const std::string& t) { notices.emplace_back(n, t); });
    showToastMessage("Game Continuing in offline mode.");
    showDeviceAlert("Exiting Game, poor network connection.");
    showSimpleAlertMessage("Größe 🎪");
    // An argument of 1 shows the spinner and 0 hides it. The second call with 1 changes nothing
    // and must not send a second notice, which is why five notices are expected from six calls.
    dismissSpinningWheel(1);
    dismissSpinningWheel(1);
    EXPECT_TRUE(java.isSpinnerShown());
    dismissSpinningWheel(0);
    EXPECT_FALSE(java.isSpinnerShown());

    EXPECT_TRUE(logged("toast: Game Continuing in offline mode."));
    EXPECT_TRUE(logged("alert: Exiting Game, poor network connection."));
    EXPECT_TRUE(logged("alert: Größe 🎪"));
    using N = DesktopJava::Notice;
    // The order is part of the check, and spinner notices carry no text.
    std::vector<std::pair<N, std::string>> expected{{N::Toast, "Game Continuing in offline mode."},
                                                    {N::Alert, "Exiting Game, poor network connection."},
                                                    {N::Alert, "Größe 🎪"},
                                                    {N::SpinnerShown, ""},
                                                    {N::SpinnerHidden, ""}};
    EXPECT_EQ(notices, expected);
}

TEST_F(DesktopJavaTest, AnalyticsAreJsonLinesWithTextEscaped) {
    // The text holds a quote, a line break, a backslash and non-ASCII letters, each of which could
    // break a line of JSON if written as it is.
    purchaseEvent("Clown \"Bo\"\n\\ Größe", "ActsGameObject", 4, 3, 25);
    miniGameEndEvent("CannonGame", 2, 0);
    // The control character must survive the round trip, while the byte FF is not valid UTF-8 and
    // has to come back as the replacement character, the bytes EF BF BD.
    shareEvent(std::string("tab\there\x01"), "bad \xFF byte");

    std::istringstream log(slurp(cache + DesktopJava::kAnalyticsFileName));
    std::vector<Json::Value> events;
    // Parsing line by line also proves that the line break inside the first event was escaped; a
    // raw one would split the event in two and fail to parse.
    for (std::string line; std::getline(log, line);) {
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::istringstream in(line);
        ASSERT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << line << " " << errors;
        events.push_back(value);
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["method"].asString(), "apsalarPurchaseEvent");
    const Json::Value& args = events[0]["args"];
    // The five values given to purchaseEvent arrive as six arguments: 4 at index 2, 25 at index 4,
    // and the text "coins" at both 3 and 5.
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0].asString(), "Clown \"Bo\"\n\\ Größe");
    EXPECT_EQ(args[2].asInt(), 4);
    EXPECT_EQ(args[3].asString(), "coins");
    EXPECT_EQ(args[4].asInt(), 25);
    EXPECT_EQ(args[5].asString(), "coins");
    EXPECT_EQ(events[1]["method"].asString(), "apsalarMiniGameEndEvent");
    EXPECT_EQ(events[2]["args"][0].asString(), std::string("tab\there\x01"));
    EXPECT_EQ(events[2]["args"][1].asString(), "bad \xEF\xBF\xBD byte");
}

TEST_F(DesktopJavaTest, SessionRoundTripsThroughTheCloudFolder) {
    std::string session = cache + "OwnerSession/";
    // Asking for the identity first creates it; its text then names the player's folder in the
    // cloud.
    std::string id = getDeviceIDJNI();
    EXPECT_FALSE(downloadUserSession()) << "an empty cloud has nothing for a new player";

    put(session + "SessionInfo.json", "{\"gems\": \"30\", \"city\": \"Größe\"}");
    // The explicit length of 11 keeps the zero byte in the middle and the four letters after it.
    put(session + "romeSession.json", std::string("binary\0data", 11));
    put(session + "TutorialQuest_Rome.json", "{}");
    // A name with a space is not a safe file name, so the upload leaves this file out but still
    // succeeds.
    put(session + "bad name.json", "skipped");
    ASSERT_TRUE(uploadUserSession(3, 120, 500, 30));
    EXPECT_EQ(slurp(cloud + id + "/SessionInfo.json"), slurp(session + "SessionInfo.json"));
    EXPECT_EQ(slurp(cloud + id + "/romeSession.json").size(), 11u);
    EXPECT_FALSE(fs::exists(cloud + id + "/bad name.json"));

    // The tutorial ends and its progress file goes; the next upload must not keep it.
    fs::remove(session + "TutorialQuest_Rome.json");
    // An upload mirrors the session folder: files that no longer exist locally are removed from
    // the cloud copy too. Otherwise a later download would bring the finished tutorial back.
    ASSERT_TRUE(uploadUserSession(3, 130, 500, 30));
    EXPECT_FALSE(fs::exists(cloud + id + "/TutorialQuest_Rome.json"));

    // A new device with the same player gets the files back whole.
    fs::remove_all(session);
    ASSERT_TRUE(downloadUserSession());
    EXPECT_EQ(slurp(session + "SessionInfo.json"), "{\"gems\": \"30\", \"city\": \"Größe\"}");
    EXPECT_EQ(slurp(session + "romeSession.json"), std::string("binary\0data", 11));
    EXPECT_FALSE(fs::exists(session + "TutorialQuest_Rome.json"));
    // Spoils the local copy to show that a forced download overwrites a file that already exists.
    put(session + "romeSession.json", "spoiled");
    ASSERT_TRUE(forceDownloadUserSession());
    EXPECT_EQ(slurp(session + "romeSession.json"), std::string("binary\0data", 11));
    // A leading dot marks a temporary file, so finding one here means that a transfer did not
    // finish its clean-up.
    for (const auto& entry : fs::directory_iterator(session)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary left behind";
    }
}

TEST_F(DesktopJavaTest, SessionTransferRefusesAnUnusableIdentity) {
    put(cache + "OwnerSession/SessionInfo.json", "{}");
    put(cache + "DeviceId.txt", "../escape");
    // Joined to the cloud folder, "../escape" would lead here. The folder exists beforehand so
    // that anything written outside the cloud would show up, and because is_empty throws for a
    // missing path.
    fs::create_directories(root + "escape");
    // The Java side writes a fresh identity instead of using the bad one.
    ASSERT_TRUE(uploadUserSession(1, 1, 1, 1));
    EXPECT_TRUE(fs::is_empty(root + "escape"));
    EXPECT_TRUE(DeviceIdentity::isValid(DeviceIdentity::read(cache)));
    // Called directly, SessionCloud gets no replacement identity and has to refuse the bad one
    // itself.
    EXPECT_FALSE(SessionCloud::upload(cache, cloud, "../escape"));
    EXPECT_FALSE(SessionCloud::download(cache, cloud, ".."));
    EXPECT_FALSE(SessionCloud::download(cache, cloud, ""));
}

TEST_F(DesktopJavaTest, StorePurchaseFinishesAndWaitsForThePoll) {
    std::vector<std::string> screens;
    java.setNoticeListener([&](DesktopJava::Notice n, const std::string& t) {
        if (n == DesktopJava::Notice::StoreScreen) screens.push_back(t);
    });
    EXPECT_FALSE(getTransactionStatus());
    // The purchase is finished by the time the request returns, but its result stays with the
    // store until the game polls for it and resets it.
    ASSERT_TRUE(sendRequestForInApp("com.lanternbay.bananas.small"));
    EXPECT_EQ(screens, std::vector<std::string>{"com.lanternbay.bananas.small"});
    EXPECT_TRUE(getTransactionStatus());
    EXPECT_EQ(getInAppStatus(), "com.lanternbay.bananas.small");
    EXPECT_FALSE(sendRequestForInApp("other")) << "one finished purchase at a time";
    // Reading the status does not use up the purchase; only this reset frees the store for another
    // one.
    EXPECT_TRUE(resetInAppDetails());
    EXPECT_FALSE(getTransactionStatus());
    EXPECT_EQ(getInAppStatus(), "");

    java.getStore().setApproving(false);
    // A declined purchase still counts as a request that was made, so the answer is true, yet no
    // transaction is there to be polled.
    EXPECT_TRUE(sendRequestForInApp("declined"));
    EXPECT_FALSE(getTransactionStatus());
    // The store belongs to the process-wide Java object, so the approval is switched back on for
    // later tests.
    java.getStore().setApproving(true);
}

TEST_F(DesktopJavaTest, PackageFolderCopiesIntoTheCacheAndRefusesClimbing) {
    put(root + "package/DefaultResources/Images/tent.png", "png");
    put(root + "package/DefaultResources/Images/sounds/whistle.mp3", "mp3");
    put(root + "package/secret.txt", "secret");
    // The content of the source folder goes into the target, subfolders included; the source path
    // itself is not repeated below it.
    EXPECT_EQ(copyFilesToSdCardJNI("DefaultResources/Images", "Images"), "success");
    EXPECT_EQ(slurp(cache + "Images/tent.png"), "png");
    EXPECT_EQ(slurp(cache + "Images/sounds/whistle.mp3"), "mp3");

    // The first path would still end inside the package folder, but any ".." is refused by its
    // form alone. An absolute source, a target that climbs and a missing source get the same
    // answer.
    EXPECT_EQ(copyFilesToSdCardJNI("DefaultResources/../", "Images"), "failure");
    EXPECT_EQ(copyFilesToSdCardJNI("/etc", "Images"), "failure");
    EXPECT_EQ(copyFilesToSdCardJNI("DefaultResources", "../outside"), "failure");
    EXPECT_EQ(copyFilesToSdCardJNI("Missing", "Images"), "failure");
    EXPECT_FALSE(fs::exists(root + "outside"));
}

TEST_F(DesktopJavaTest, ExitLogsTheLocalNotificationsOfTheGamesFile) {
    EXPECT_TRUE(enableExitFlag()) << "no file: nothing to schedule, the exit goes on";
    // Filters the captured log afresh at each call, so the result follows lines that were added or
    // cleared in between.
    auto notificationLines = [&] {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            if (line.rfind("notification: ", 0) == 0) out.push_back(line);
        }
        return out;
    };
    EXPECT_TRUE(notificationLines().empty());

    // As the session writer leaves it: every value a text, in its own layout.
    put(cache + LocalNotifications::kFileName,
        "{\"notificationObjects\": [ { \n\"timeStamp\" : \"90000\",\n\"label\" : \"Popcorn Stand\",\n"
        "\"flag\" : \"2\"\n }, \n { \n\"timeStamp\" : \"239500\",\n\"label\" : \"Cotton Candy\",\n"
        "\"flag\" : \"1\"\n }, \n { \n\"timeStamp\" : \"-20\",\n\"label\" : \"Juggler\",\n\"flag\" : \"2\"\n }, \n"
        " { \n\"timeStamp\" : \"soon\",\n\"label\" : \"x\",\n\"flag\" : \"2\"\n }, \n"
        " { \n\"timeStamp\" : \"5\",\n\"label\" : \"y\",\n\"flag\" : \"7\"\n }, \n"
        "\"not a record\"\n] \n } \n");
    EXPECT_TRUE(enableExitFlag());
    // Timestamps are milliseconds printed as rounded seconds: 90000 gives 90, 239500 gives 240,
    // and the negative -20 becomes 0. Flag 2 is a construction and flag 1 a product. The records
    // with the time "soon", with flag 7, and the one that is no object are skipped without
    // stopping the rest.
    EXPECT_EQ(notificationLines(), (std::vector<std::string>{"notification: in 90 s, construction: Popcorn Stand",
                                                             "notification: in 240 s, product: Cotton Candy",
                                                             "notification: in 0 s, construction: Juggler"}));

    // An empty file, cut-off JSON, a list at the top and a text in place of the list must neither
    // schedule anything nor hold up the exit.
    for (const char* bad : {"", "{\"notificationObjects\": ", "[1]", "{\"notificationObjects\": \"none\"}"}) {
        lines.clear();
        put(cache + LocalNotifications::kFileName, bad);
        EXPECT_TRUE(enableExitFlag()) << bad;
        EXPECT_TRUE(notificationLines().empty()) << bad;
    }
}

TEST_F(DesktopJavaTest, ResetFlagFollowsTheJavaSidesRequest) {
    EXPECT_FALSE(getResetObjectsFlag());
    java.requestObjectsReset();
    EXPECT_TRUE(getResetObjectsFlag());
    // The game's call acknowledges the request and lowers the flag, so one request is seen once.
    setResetObjectsFlag();
    EXPECT_FALSE(getResetObjectsFlag());
}

TEST(FileTools, AppendedLinesAndWholeWrites) {
    std::string pattern = (fs::temp_directory_path() / "tembolaria-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::string folder = pattern + "/";
    EXPECT_TRUE(FileTools::appendLine(folder + "log", "one"));
    // The first append created the file; each append adds its own line end.
    EXPECT_TRUE(FileTools::appendLine(folder + "log", "two"));
    EXPECT_EQ(slurp(folder + "log"), "one\ntwo\n");
    EXPECT_TRUE(FileTools::writeWhole(folder + "f", "new"));
    // A whole write does not create missing folders; it reports failure instead.
    EXPECT_FALSE(FileTools::writeWhole(folder + "missing/f", "x"));
    // The names come back sorted, "f" before the older "log", and the exact list shows that the
    // failed and finished writes left no other file.
    EXPECT_EQ(FileTools::filesIn(folder), (std::vector<std::string>{"f", "log"}));
    // The check is on form alone: "a..b" climbs nowhere but is refused for its double dot, and
    // spaces and non-ASCII letters are refused too.
    for (const char* bad : {"", ".", "..", "a..b", "a/b", "a b", "ä"}) EXPECT_FALSE(FileTools::isSafeName(bad)) << bad;
    EXPECT_TRUE(FileTools::isSafeName("romeSession.json"));
    EXPECT_TRUE(FileTools::isSafeRelativePath("DefaultResources/Images/"));
    // A slash at the end of a relative path is accepted, but an empty part in the middle is not.
    EXPECT_FALSE(FileTools::isSafeRelativePath("a//b"));
    fs::remove_all(pattern);
}

}  // namespace
