/*
 * Runs the session sync between a cache folder and a cloud folder on real files in a temporary
 * directory. The cloud is a plain folder with one subfolder per device id, so a test can set up
 * either side by hand, call download, upload or forceDownload, and read the files back.
 * Modification times decide which side is newer, which is why the tests set them explicitly and do
 * not rely on the clock. Log lines are collected as well, because they tell for which reason a
 * side was chosen.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/java/FileTools.h"
#include "host/java/SessionCloud.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kSecond = 1000000000LL;
// In nanoseconds this is 1.8e18, which still fits a signed 64-bit value (about 9.2e18).
constexpr long long kSaved = 1800000000LL * kSecond;  // some moment of a play session
const char* const kId = "device-1";

// Answers an empty string for a file that cannot be opened, so a missing file and an empty one
// look the same to the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cache's "OwnerSession" and the cloud's copy for one device, each file written with the
// modification time of the save it stands for.
class SessionCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-cloud-XXXXXX").string();
        // mkdtemp writes the real name over the six X's, so pattern must be a writable string and
        // names the new folder from here on.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
        cache = root + "cache/";
        cloud = root + "cloud/";
        local = cache + "OwnerSession/";
        copy = cloud + kId + "/";
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this, so it must be removed before the fixture is destroyed.
        engine::setLogSink(nullptr);
        // With an error code remove_all does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void put(const std::string& path, const std::string& data, long long savedAt) {
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of this statement. The time must be set after
        // that, since a later flush would replace it with the current time.
        std::ofstream(path, std::ios::binary) << data;
        ASSERT_TRUE(FileTools::setModifiedNanos(path, savedAt));
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string root, cache, cloud, local, copy;
    std::vector<std::string> lines;
};

TEST_F(SessionCloudTest, TheStartUpSyncNeverRollsASaveBack) {
    struct Case {
        const char* name;
        long long localAt;  // -1: no local save
        long long cloudAt;
        bool cloudWins;
        const char* why;
    } cases[] = {
        {"saved locally after the last upload", kSaved + 60 * kSecond, kSaved, false, "kept the local save"},
        {"the same save on both sides", kSaved, kSaved, false, "kept the local save"},
        {"another device saved later", kSaved, kSaved + 60 * kSecond, true, "newer than every local save"},
        {"a new device", -1, kSaved, true, "there is no local save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes both sides, root included; put creates the folders again as it needs them.
        fs::remove_all(root);
        lines.clear();
        put(copy + "SessionInfo.json", R"({"cloud":"1"})", c.cloudAt);
        put(copy + "romeSession.json", R"({"cloud":"rome"})", c.cloudAt);
        if (c.localAt >= 0) {
            put(local + "SessionInfo.json", R"({"local":"1"})", c.localAt);
            // One second older than SessionInfo, so the two local files disagree. In the case with
            // equal saves the cloud's rome file is newer than this one and still loses: the newest
            // local save decides for the whole set.
            put(local + "romeSession.json", R"({"local":"rome"})", c.localAt - kSecond);
            // A city that was played but never uploaded.
            put(local + "parisSession.json", R"({"local":"paris"})", c.localAt - 2 * kSecond);
        }
        ASSERT_TRUE(SessionCloud::download(cache, cloud, kId));
        EXPECT_EQ(slurp(local + "SessionInfo.json"), c.cloudWins ? R"({"cloud":"1"})" : R"({"local":"1"})");
        EXPECT_EQ(slurp(local + "romeSession.json"), c.cloudWins ? R"({"cloud":"rome"})" : R"({"local":"rome"})");
        // The cloud has no paris file. Even when the cloud wins, a download must leave local files
        // alone that it has no copy of.
        if (c.localAt >= 0) {
            EXPECT_EQ(slurp(local + "parisSession.json"), R"({"local":"paris"})");
        }
        EXPECT_TRUE(logged(c.why));
        // A copy keeps the time of the save it holds, so the next start decides the same way.
        if (c.cloudWins) {
            EXPECT_EQ(FileTools::modifiedNanos(local + "SessionInfo.json"), c.cloudAt);
        }
    }
}

TEST_F(SessionCloudTest, AnUploadSwapsInAWholeCopyAndAStopBetweenItsRenamesKeepsTheOldOne) {
    put(local + "SessionInfo.json", R"({"n":"1"})", kSaved);
    put(local + "romeSession.json", R"({"n":"1"})", kSaved);
    // A half-written pending file must not reach the cloud; the listing below expects just the two
    // finished saves.
    put(local + ".pending-romeSession.json", "half", kSaved);
    ASSERT_TRUE(SessionCloud::upload(cache, cloud, kId));
    EXPECT_EQ(FileTools::filesIn(copy), (std::vector<std::string>{"SessionInfo.json", "romeSession.json"}));
    // The copy must carry the save's own time, because a later download compares it with the local
    // saves.
    EXPECT_EQ(FileTools::modifiedNanos(copy + "romeSession.json"), kSaved);
    EXPECT_EQ(FileTools::foldersIn(cloud), std::vector<std::string>{kId}) << "no leftover copy";

    // Stopped after the old copy moved aside and before the new one moved in.
    fs::rename(cloud + kId, cloud + kId + ".old");
    put(cloud + kId + ".next/SessionInfo.json", R"({"n":"2"})", kSaved + kSecond);
    // With no local save left, whatever the download brings must come from the cloud folders.
    fs::remove_all(local);
    // There is no device-1 folder now, only .old with n 1 and .next with n 2. The old copy must be
    // used, since .next was not moved into place.
    ASSERT_TRUE(SessionCloud::download(cache, cloud, kId));
    EXPECT_EQ(slurp(local + "SessionInfo.json"), R"({"n":"1"})");
    EXPECT_EQ(slurp(local + "romeSession.json"), R"({"n":"1"})");

    // The next upload cleans up after it; an empty folder never wipes the cloud.
    put(local + "SessionInfo.json", R"({"n":"3"})", kSaved + 2 * kSecond);
    ASSERT_TRUE(SessionCloud::upload(cache, cloud, kId));
    EXPECT_EQ(slurp(copy + "SessionInfo.json"), R"({"n":"3"})");
    EXPECT_EQ(FileTools::foldersIn(cloud), std::vector<std::string>{kId});
    fs::remove_all(local);
    fs::create_directories(local);
    // The folder exists but holds no save. The upload must report failure and leave n 3 in the
    // cloud.
    EXPECT_FALSE(SessionCloud::upload(cache, cloud, kId));
    EXPECT_EQ(slurp(copy + "SessionInfo.json"), R"({"n":"3"})");
}

TEST_F(SessionCloudTest, TheForcedSyncReplacesOnlyFilesThatDoNotRead) {
    put(copy + "SessionInfo.json", R"({"cloud":"info"})", kSaved);
    put(copy + "romeSession.json", R"({"cloud":"rome"})", kSaved);
    put(copy + "parisSession.json", R"({"cloud":"paris"})", kSaved);
    put(copy + "londonSession.json", R"({"cloud":"london"})", kSaved);
    put(copy + "moscowSession.json", R"({"cloud":"moscow"})", kSaved);
    // Newer than the cloud: one readable, the others cut short, empty, not JSON, not an object.
    put(local + "SessionInfo.json", R"({"local":"info"})", kSaved + kSecond);
    put(local + "romeSession.json", R"({"local":"ro)", kSaved + kSecond);
    put(local + "parisSession.json", "", kSaved + kSecond);
    put(local + "londonSession.json", "<html>", kSaved + kSecond);
    put(local + "moscowSession.json", "[1]", kSaved + kSecond);
    // The local files are all one second newer, so time alone would keep them. Here readability
    // decides file by file: SessionInfo stays, and the four others are replaced, which is the
    // count the log line gives.
    ASSERT_TRUE(SessionCloud::forceDownload(cache, cloud, kId));
    EXPECT_EQ(slurp(local + "SessionInfo.json"), R"({"local":"info"})");
    EXPECT_EQ(slurp(local + "romeSession.json"), R"({"cloud":"rome"})");
    EXPECT_EQ(slurp(local + "parisSession.json"), R"({"cloud":"paris"})");
    EXPECT_EQ(slurp(local + "londonSession.json"), R"({"cloud":"london"})");
    EXPECT_EQ(slurp(local + "moscowSession.json"), R"({"cloud":"moscow"})");
    EXPECT_TRUE(logged("took the cloud copy of 4 unreadable files"));
}

}  // namespace
