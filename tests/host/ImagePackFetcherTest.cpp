#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "host/java/ImagePackFetcher.h"
#include "net/Network.h"
#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

namespace {

using Codes = std::vector<std::string>;

// A catalogue with one object of each pictured kind, one of a group without pictures, a quest
// whose tasks name a product and the litter, and codes that must never reach a path.
const char* kCatalogue = R"({
 "entityGroups": [
  {"code": "oc2", "entities": [{"code": "o4"}, {"code": "../o4"}, {"code": "o4"}]},
  {"code": "oc5", "entities": [{"code": "o20"}, {"code": "o999"}]},
  {"code": "oc28", "entities": [{"code": "o109"}]},
  {"code": "oc42", "entities": [{"code": "o400"}]},
  {"code": "oc29", "entities": [{"code": "o300"}]},
  {"code": "oc5", "entities": 7},
  12
 ],
 "quests": [{"code": "o953", "entities": [{"code": "o110", "catCode": "oc28"}, {"code": "o251", "catCode": ""}]}]
})";

class ImagePackFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(nettest::writeFile(root / "cache/GameData/GameInfo.json", kCatalogue));
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    bool startServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data",
                                      root / "data", "--log", root / "requests.log"};
        args.insert(args.end(), extra.begin(), extra.end());
        return server.start(args);
    }
    ImagePackFetcher::Settings settings() const {
        ImagePackFetcher::Settings s;
        s.serverAddress = server.url();
        s.apiPath = Network::kApiPath;
        s.cacheFolder = root / "cache/";
        s.user = "player one";
        s.connectTimeoutMs = 5000;
        s.stallTimeoutMs = 5000;
        s.requestTimeoutMs = 10000;
        s.maxAnswerBytes = 16 << 20;
        s.maxUnpackedBytes = 64 << 20;
        s.maxArchiveEntries = 100;
        return s;
    }
    Codes requestedCodes() const {
        Codes out;
        std::string log = nettest::readFile(root / "requests.log");
        for (std::string::size_type at = log.find("&code="); at != std::string::npos; at = log.find("&code=", at + 1))
            out.push_back(log.substr(at + 6, log.find('&', at + 6) - at - 6));
        return out;
    }

    NetTestFolder root;
    DevServerProcess server;
    std::vector<std::string> lines;
};

TEST_F(ImagePackFetcherTest, ObjectCodesArePicturedGroupsAndQuestTasksOnceEach) {
    EXPECT_EQ(ImagePackFetcher::objectCodes(kCatalogue), (Codes{"o4", "o20", "o999", "o109", "o400", "o110"}));
    for (const char* broken : {"", "[]", "{\"entityGroups\": 3}", "{\"entityGroups\": [{\"code\": \"oc2\""})
        EXPECT_TRUE(ImagePackFetcher::objectCodes(broken).empty()) << broken;
}

// A new player's pass: every pictured object whose first picture is missing is asked for once,
// in catalogue order; a pack on disk is not; one the server lacks is counted failed. Each pack
// lands whole in "Images" and nothing is left aside.
TEST_F(ImagePackFetcherTest, APassFetchesEveryMissingPackOnce) {
    ASSERT_TRUE(nettest::writeFile(root / "cache/Images/o20_1.png", "already here"));
    ASSERT_TRUE(startServer());
    ImagePackFetcher fetcher;
    const ImagePackFetcher::Pass pass = fetcher.runPass(settings());
    EXPECT_EQ(pass.fetched, 4);  // o4, o109, o400, o110
    EXPECT_EQ(pass.failed, 1);   // o999
    EXPECT_EQ(pass.left, 0);
    EXPECT_EQ(ImagePackFetcher::describe(pass), "image packs: 4 fetched, 1 failed, 0 left");
    EXPECT_EQ(requestedCodes(), (Codes{"o4", "o999", "o109", "o400", "o110"}));
    EXPECT_NE(nettest::readFile(root / "requests.log").find("/sprites/get.plist?username=player%20one&code=o4"),
              std::string::npos);
    for (const char* picture : {"o4_0.png", "o4_1.png", "o4_2.png", "o109_1.png", "o400_1.png", "o110_1.png"})
        EXPECT_TRUE(nettest::exists(root / "cache/Images/" + picture)) << picture;
    EXPECT_EQ(nettest::readFile(root / "cache/Images/o20_1.png"), "already here");
    EXPECT_EQ(nettest::listFiles(root / "cache/Resources"), Codes{});

    // The next pass finds only the pack the server lacks.
    ASSERT_TRUE(nettest::writeFile(root / "requests.log", ""));
    const ImagePackFetcher::Pass again = fetcher.runPass(settings());
    EXPECT_EQ(again.fetched + again.failed, 1);
    EXPECT_EQ(requestedCodes(), Codes{"o999"});
}

// Bounded: a pass stops at its pack count and leaves the rest to the next start; a broken or
// oversized archive fails whole and leaves "Images" as it was.
TEST_F(ImagePackFetcherTest, BoundsAndBadArchivesLeaveTheRestForTheNextPass) {
    {
        ASSERT_TRUE(startServer());
        ImagePackFetcher::Settings s = settings();
        s.maxPacks = 2;
        ImagePackFetcher fetcher;
        const ImagePackFetcher::Pass pass = fetcher.runPass(s);
        EXPECT_EQ(pass.fetched + pass.failed, 2);
        EXPECT_EQ(pass.left, 4);
        s.maxPacks = 400;
        s.maxArchiveEntries = 1;  // every pack holds more than one picture
        const ImagePackFetcher::Pass capped = fetcher.runPass(s);
        EXPECT_EQ(capped.fetched, 0);
        EXPECT_EQ(capped.failed, 4);
        server.stop();
    }
    for (const char* fault : {"--garbage", "--truncated-zip", "--climbing-zip"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(startServer({fault}));
        ImagePackFetcher fetcher;
        const ImagePackFetcher::Pass pass = fetcher.runPass(settings());
        EXPECT_EQ(pass.fetched, 0);
        EXPECT_EQ(pass.failed, 4);
        server.stop();
    }
    EXPECT_EQ(nettest::listFiles(root / "cache/Images"),
              (Codes{"o20_0.png", "o20_1.png", "o20_2.png", "o4_0.png", "o4_1.png", "o4_2.png"}));
    EXPECT_EQ(nettest::listFiles(root / "cache/Resources"), Codes{});
}

// In the background: start() returns at once and the pass ends with its one log line; stop()
// ends a pass between two packs, silently (the program is ending).
TEST_F(ImagePackFetcherTest, ABackgroundPassLogsOneLine) {
    ASSERT_TRUE(startServer());
    ImagePackFetcher fetcher;
    ASSERT_TRUE(fetcher.start(settings()));
    fetcher.wait();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "image packs: 5 fetched, 1 failed, 0 left"), 1);
    EXPECT_TRUE(nettest::exists(root / "cache/Images/o4_1.png"));
    // A stopped pass has ended: the next one starts; whether the stopped one got to its line
    // depends on how far it was.
    ASSERT_TRUE(fetcher.start(settings()));
    fetcher.stop();
    ASSERT_TRUE(fetcher.start(settings()));
    fetcher.wait();
    const auto passLines = std::count_if(lines.begin(), lines.end(),
                                         [](const std::string& line) { return line.rfind("image packs: ", 0) == 0; });
    EXPECT_GE(passLines, 2);
    EXPECT_LE(passLines, 3);
    EXPECT_EQ(lines.back(), "image packs: 0 fetched, 1 failed, 0 left");
}

}  // namespace
