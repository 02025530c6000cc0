#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/base/Array.h"
#include "net/Network.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"
#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

namespace {

// The map's host asking the real client, which is pointed at a local server.
class ServerMapHost : public RecordingMapHost {
public:
    bool downloadGameObject(const std::string& code, const std::string& quality) override {
        downloads.push_back(code);
        return MapHost::downloadGameObject(code, quality);
    }
    bool isServerUnreachable() override { return MapHost::isServerUnreachable(); }
};

class MapBackgroundServerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        MapHost::install(&serverHost);
        for (const char* folder : {"Resources", "Images"}) ASSERT_TRUE(nettest::writeFile(cacheDir() + folder + "/.keep", ""));
        Network* net = Network::sharedInstance();
        net->setCachePath(cacheDir());
        net->setConnectTimeoutMs(500);
        net->setStallTimeoutMs(200);
        net->setRequestTimeoutMs(2000);
        GameScoreDetails::getInstance()->setCurrentCityID(4);
        GameScoreDetails::getInstance()->setCurrentLevel(6);
    }
    void TearDown() override {
        server.stop();
        Network::destroyInstance();
        // The background asked the device for its cache folder, which it keeps.
        DeviceHandler::destroyInstance();
        MapFixture::TearDown();
    }
    bool startServer(const std::vector<std::string>& switches) {
        std::vector<std::string> args{"--data", data / "server", "--log", data / "requests.log"};
        args.insert(args.end(), switches.begin(), switches.end());
        if (!server.start(args)) return false;
        Network::sharedInstance()->setServerAddress(server.url());
        return true;
    }
    int countLog(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find(text) != std::string::npos;
        return n;
    }
    int requestsLogged() {
        std::istringstream in(nettest::readFile(data / "requests.log"));
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }

    ServerMapHost serverHost;
    NetTestFolder data;
    DevServerProcess server;
};

}  // namespace

// A stalled server costs the background one time-out, not 110: the rest of the requests are
// skipped and logged, and the next showing of the background asks again.
TEST_F(MapBackgroundServerTest, StalledServerCostsOneTimeOutPerShowing) {
    ASSERT_TRUE(startServer({"--stall", "60000"}));
    view()->loadBackgroundImages();
    EXPECT_EQ(serverHost.downloads, std::vector<std::string>{"o901"});
    EXPECT_EQ(requestsLogged(), 1);
    EXPECT_EQ(countLog("map: server unreachable, up to 109 further requests for pack o901 skipped"), 1);
    EXPECT_EQ(view()->backgroundPieces->count(), 10u);

    view()->loadBackgroundImages();
    EXPECT_EQ(serverHost.downloads.size(), 2u);
    EXPECT_EQ(requestsLogged(), 2);
}

TEST_F(MapBackgroundServerTest, ClosedPortCostsOneRefusedRequest) {
    ASSERT_TRUE(startServer({"--closed"}));
    view()->loadBackgroundImages();
    EXPECT_EQ(serverHost.downloads.size(), 1u);
    EXPECT_EQ(countLog("further requests for pack o901 skipped"), 1);
}

// A server that answers, only not with the pack, keeps the full ten passes of eleven requests.
TEST_F(MapBackgroundServerTest, AnsweringServerWithoutThePackIsAskedEveryTime) {
    ASSERT_TRUE(startServer({"--refuse"}));
    view()->loadBackgroundImages();
    EXPECT_EQ(serverHost.downloads.size(), 110u);
    EXPECT_EQ(requestsLogged(), 110);
    EXPECT_EQ(countLog("skipped"), 0);
}
