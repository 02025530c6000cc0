/*
 * Checks the walking characters against a server process on this machine that serves the generated
 * packs. The fixture starts the server, points the Network singleton at it and installs a map host
 * that notes each request before passing it to the real download path. The test then updates the
 * registry, reads the server's own log to see what was asked, and places one walker to see that
 * the unpacked frames and sound can be used.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "WalkFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/AvatarSprite.h"
#include "net/Network.h"
#include "shell/DeviceHandler.h"
#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

namespace {

// The map's host asking the real client, pointed at the local server with the generated packs.
class ServerMapHost : public RecordingMapHost {
  public:
    // Notes the code, then calls MapHost's version by its qualified name, so the request really
    // goes out. The quality is not noted here but shows in the server log.
    bool downloadGameObject(const std::string& code, const std::string& quality) override {
        downloads.push_back(code);
        return MapHost::downloadGameObject(code, quality);
    }
    bool isServerUnreachable() override { return MapHost::isServerUnreachable(); }
};

class WalkingCharacterServerTest : public WalkFixture {
  protected:
    void SetUp() override {
        WalkFixture::SetUp();
        MapHost::install(&serverHost);
        ASSERT_TRUE(nettest::writeFile(cacheDir() + "Resources/.keep", ""));
        Network* net = Network::sharedInstance();
        net->setCachePath(cacheDir());
        // A healthy server: the limits only bound a hang, and a loaded machine may take seconds to
        // zip a pack, which a tight stall limit would read as a failure.
        net->setConnectTimeoutMs(10000);
        net->setStallTimeoutMs(20000);
        net->setRequestTimeoutMs(60000);
        ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", data / "server",
                                  "--log", data / "requests.log"}));
        // Read only once start has succeeded, since ASSERT_TRUE leaves SetUp otherwise.
        net->setServerAddress(server.url());
    }
    void TearDown() override {
        server.stop();
        Network::destroyInstance();
        DeviceHandler::destroyInstance();
        MapFixture::TearDown();
    }
    std::vector<std::string> requests() {
        std::istringstream in(nettest::readFile(data / "requests.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    ServerMapHost serverHost;
    NetTestFolder data;
    DevServerProcess server;
};

// The generated packs unpack into sheets the characters walk and greet with.
TEST_F(WalkingCharacterServerTest, EachCharacterAsksOnceForItsPackInHdAndWalksWithItsFrames) {
    walk::addCharacter(serverHost, "o267");
    walk::addSpecial(serverHost, "o254", "o27", 1);
    AvatarController* registry = AvatarController::getInstance();
    registry->update();
    ASSERT_EQ(registry->getFilledCount(), 2);
    const std::vector<std::string> sent = requests();
    // One line per character: a third would mean that one of them asked twice. The check is an
    // assertion because the next ones index both lines.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("/sprites/get.plist&username=device&code=o267&quality=hd"), std::string::npos)
        << sent[0];
    EXPECT_NE(sent[1].find("code=o254&quality=hd"), std::string::npos) << sent[1];
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(registry->getDescriptor(i)->getWalkFrameCount(), 0);
        EXPECT_GT(registry->getDescriptor(i)->getGreetFrameCount(), 0);
    }

    // Draw 3 picks the neighbour at column + 1, (5, 7), whose frames come from the _1_1_ sheet;
    // hence the frame name expected below.
    walk::scriptDraws({3});
    Avatar* walker = walk::place(view(), 0, 5, 6);
    stepFrames(1, 0.05f);
    EXPECT_TRUE(walker->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("o267_1_1_1.png")));
    EXPECT_GT(walker->getFrameWidth(), 0);
    walker->greet();
    EXPECT_TRUE(walker->isGreeting());
    EXPECT_EQ(serverHost.effects, std::vector<std::string>{"o267_sound.wav"});
}

}  // namespace
