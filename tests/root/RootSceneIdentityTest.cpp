#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "RootSceneFixture.h"

namespace {

// The fake server, noting every name a request carried.
class NamingServer : public FakeServer {
public:
    using FakeServer::FakeServer;
    bool isExistedUser(const std::string& user) override {
        names.insert(user);
        return FakeServer::isExistedUser(user);
    }
    bool loginUser(const std::string& user, const std::string& display, const std::string& platform,
                   const std::string& deviceId) override {
        names.insert(user);
        names.insert(deviceId);
        return FakeServer::loginUser(user, display, platform, deviceId);
    }
    bool downloadGameInfo(const std::string& user) override {
        names.insert(user);
        return FakeServer::downloadGameInfo(user);
    }
    void downloadImageVersions(const std::string& user) override {
        names.insert(user);
        FakeServer::downloadImageVersions(user);
    }
    std::set<std::string> names;
};

class RootSceneIdentity : public RootSceneFixture {
protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        server = std::make_unique<NamingServer>(cacheDir());
    }
    NamingServer& naming() { return static_cast<NamingServer&>(*server); }
    void storeIdentity(const std::string& text) { std::ofstream(cacheDir() + "DeviceId.txt") << text; }
    // The Java side as the desktop one behaves: asked for the identity, it writes a fresh one.
    void javaWritesFreshIdentity(const std::string& fresh) {
        java->setHandler("getDeviceIDJNI", [this, fresh](const RecordingJava::Call&) -> jni::JavaValue {
            storeIdentity(fresh + "\n");
            return fresh;
        });
    }
};

}  // namespace

class RootSceneDamagedIdentity : public RootSceneIdentity, public ::testing::WithParamInterface<const char*> {};

// A refused or missing identity is read again after the Java side has written a fresh one, and
// the start goes on as a new player's with that identity: no failure counted, no alert.
TEST_P(RootSceneDamagedIdentity, IsReplacedAndTheStartReachesTheCircus) {
    storeIdentity(GetParam());
    javaWritesFreshIdentity("fresh-7");
    makeGame();
    loadToCircus();
    EXPECT_EQ(game->deviceId, "fresh-7");
    EXPECT_EQ(naming().names, std::set<std::string>{"fresh-7"});
    EXPECT_EQ(server->logins, 1);
    EXPECT_EQ(game->loaderFailures, 0);
    EXPECT_EQ(java->countOf("showAlert"), 0);
    EXPECT_EQ(java->countOf("getDeviceIDJNI"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, RootSceneDamagedIdentity, ::testing::Values("../x", "", "bad/name", "a&b"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// When no identity can be had at all, no request is sent, nothing counts as a network failure
// and no alert blames the network; the identity is read again on every tick until it appears.
TEST_F(RootSceneIdentity, WithoutAnyIdentityNoRequestIsSentAndNothingFails) {
    storeIdentity("../x");
    makeGame();
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(game->getState(), GameStateLoading);
    EXPECT_EQ(game->loaderStage, 2);
    EXPECT_EQ(server->probes + server->checks + server->logins + server->downloads + server->versions, 0);
    EXPECT_EQ(game->loaderFailures, 0);
    EXPECT_EQ(java->countOf("showAlert"), 0);
    EXPECT_EQ(countLog("loader: no device identity yet"), 1);

    // The identity turns up: the next tick registers with it.
    storeIdentity("late-1");
    loadToCircus();
    EXPECT_EQ(naming().names, std::set<std::string>{"late-1"});
    EXPECT_EQ(server->logins, 1);
}

// Without an identity but with a catalogue in the cache folder, the game goes on without the server.
TEST_F(RootSceneIdentity, WithoutAnyIdentityAKnownCatalogueStillReachesTheCircus) {
    storeIdentity("");
    FakeServer::writeCatalogue(cacheDir());
    makeGame();
    loadToCircus();
    EXPECT_EQ(server->probes + server->checks + server->logins + server->downloads + server->versions, 0);
    EXPECT_EQ(java->countOf("showAlert"), 0);
}
