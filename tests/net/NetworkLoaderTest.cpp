/*
 * Runs the Network client's requests against a test server and judges them by three things: the
 * returned result, the request targets in the server's log, and the files left in the cache. Tests
 * that send requests call startServer first, since that also points the client at the server.
 * Expected target lists are compared whole and in order, so an extra, missing or reordered request
 * fails the test. Broken servers share one parameterized test, which checks that a failed download
 * leaves earlier files as they were.
 */
#include <gtest/gtest.h>

#include "NetworkServerFixture.h"
#include "net/Network.h"

using Targets = std::vector<std::string>;

namespace {

// Puts the common API root before a path, so expected targets spell out just the part that
// differs. The connectivity probe asks for plain "/" and must not go through this.
std::string api(const std::string& rest) { return std::string("/api/v1/tembolaria-dev-sandbox") + rest; }

}  // namespace

TEST_F(NetworkServerFixture, NewPlayerRegistersAndDownloadsCatalogueAndImagePack) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();

    EXPECT_TRUE(net->isNetworkConnected());
    // The same check runs before and after registration, and its answer must turn from false to
    // true, so the order of these three calls matters.
    EXPECT_FALSE(net->isExistedUser("dev-42.A_b"));
    EXPECT_TRUE(net->loginUser("dev-42.A_b", "Tembolaria", "Android", "dev-42.A_b"));
    EXPECT_TRUE(net->isExistedUser("dev-42.A_b"));
    EXPECT_TRUE(net->downloadGameInfo("dev-42.A_b"));
    EXPECT_TRUE(net->downloadGameObject("dev-42.A_b", "o12", "hd"));

    // One target per call, in call order: the probe, the check, the registration, the second
    // check, the catalogue, then the image pack.
    EXPECT_EQ(newTargets(),
              (Targets{"/",
                       api("/users/check.plist?username=dev-42.A_b"),
                       api("/users/login.plist?username=dev-42.A_b&deviceId=dev-42.A_b&udid=dev-42.A_b"
                           "&name=Tembolaria&platform=Android"),
                       api("/users/check.plist?username=dev-42.A_b"),
                       api("/game-info/download.json?usernaem=dev-42.A_b"),
                       api("/sprites/get.plist&username=dev-42.A_b&code=o12&quality=hd")}));

    EXPECT_EQ(nettest::readFile(cache() + "GameData/GameInfo.json"), kCatalogue);
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_1.png"), "picture one");
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_2.png"), "picture two");
    // The server keeps this list outside its Images folder, yet the client must place it in Images
    // beside the pictures.
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_object_sprite.plist"), "<plist/>");
    // The user check's answer and both zips are gone; the registration's answer stays.
    EXPECT_EQ(filesOutsideServer(), (Targets{"cache/DownloadedFiles/.keep", "cache/DownloadedFiles/ResponceFile.plist",
                                             "cache/GameData/.keep", "cache/GameData/GameInfo.json",
                                             "cache/GuestSession/.keep", "cache/Images/.keep",
                                             "cache/Images/o12_1.png", "cache/Images/o12_2.png",
                                             "cache/Images/o12_object_sprite.plist", "cache/OwnerSession/.keep",
                                             "cache/Resources/.keep"}));
}

TEST_F(NetworkServerFixture, QueryValuesArePercentEncoded) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    // The user name fills deviceId and udid as well as username. The fourth argument must not
    // reach the target, and the word "unused" would show up there if it did.
    EXPECT_TRUE(net->loginUser("ann & bob", "Big Top+", "Android", "unused"));
    // A raw "&" would end the value and start another parameter, and a raw "+" can be read as a
    // space. So "ann & bob" becomes ann%20%26%20bob and "Big Top+" becomes Big%20Top%2B.
    EXPECT_EQ(newTargets(), Targets{api("/users/login.plist?username=ann%20%26%20bob&deviceId=ann%20%26%20bob"
                                        "&udid=ann%20%26%20bob&name=Big%20Top%2B&platform=Android")});
}

TEST_F(NetworkServerFixture, RefusedArgumentsAndUnsafeNamesSendNothing) {
    // The server is up and answering, so a false result below comes from the client's own checks
    // and not from a failed connection. The empty target list near the end confirms it.
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    // One argument is empty at a time, so each check is exercised separately.
    EXPECT_FALSE(net->loginUser("", "Tembolaria", "Android", "d"));
    EXPECT_FALSE(net->loginUser("dev", "", "Android", "d"));
    EXPECT_FALSE(net->loginUser("dev", "Tembolaria", "", "d"));
    EXPECT_FALSE(net->downloadGameInfo(""));
    EXPECT_FALSE(net->downloadGameObject("dev", "o12", ""));
    EXPECT_FALSE(net->downloadGameObject("dev", "", "hd"));
    EXPECT_FALSE(net->downloadGameObject("", "o12", "hd"));
    // Codes with a slash, a parent step or a space are refused before a request is built, and the
    // user names below follow the same rule.
    for (const char* code : {"../o12", "o12/..", "o 12", "..", "o12/x"}) {
        EXPECT_FALSE(net->downloadGameObject("dev", code, "hd")) << code;
    }
    for (const char* user : {"../dev", "dev/x", "", "a b"}) EXPECT_FALSE(net->isExistedUser(user)) << user;
    EXPECT_TRUE(newTargets().empty());
    EXPECT_EQ(nettest::listFiles(cache()).size(), 6u);  // only the layout's placeholders
}

TEST_F(NetworkServerFixture, ServerDownFailsEveryRequest) {
    ASSERT_TRUE(startServer());
    // Starting first gives the client a real address; stopping then leaves that address without a
    // listener.
    server_.stop();  // nothing listens on the port any more
    Network* net = Network::sharedInstance();
    nettest::writeFile(cache() + "GameData/GameInfo.json", "good catalogue");
    EXPECT_FALSE(net->isNetworkConnected());
    EXPECT_FALSE(net->isExistedUser("dev"));
    EXPECT_FALSE(net->loginUser("dev", "Tembolaria", "Android", "dev"));
    EXPECT_FALSE(net->downloadGameInfo("dev"));
    EXPECT_FALSE(net->downloadGameObject("dev", "o12", "hd"));
    EXPECT_EQ(nettest::readFile(cache() + "GameData/GameInfo.json"), "good catalogue");
    // Six placeholders from SetUp plus the catalogue written above. A failed registration must not
    // leave its answer file, which would make eight.
    EXPECT_EQ(nettest::listFiles(cache()).size(), 7u);
}

TEST_F(NetworkServerFixture, ProbeGoesToTheServersHostUnlessSet) {
    Network* net = Network::sharedInstance();
    net->setServerAddress("http://127.0.0.1:4567/");
    EXPECT_EQ(net->getProbeAddress(), "127.0.0.1:4567");
    net->setServerAddress("https://games.example/base");
    EXPECT_EQ(net->getProbeAddress(), "games.example");
    net->setProbeAddress("probe.example");
    EXPECT_EQ(net->getProbeAddress(), "probe.example");
}

// Each broken server: the loader's requests fail, the good catalogue stays, and nothing is left
// behind (no zip, no half-written file, nothing outside the target folders).
struct FaultCase {
    const char* name;
    // Passed to startServer, which adds them after the fixed arguments.
    std::vector<std::string> switches;
    // True where just the archives are bad: the registration's answer is not an archive, so it
    // still arrives whole.
    bool registers;  // the registration itself still succeeds
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the object's raw bytes. It has to stay in the same namespace as FaultCase.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class NetworkFaults : public NetworkServerFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(NetworkFaults, FailCleanlyAndKeepTheGoodCatalogue) {
    const FaultCase& fault = GetParam();
    ASSERT_TRUE(startServer(fault.switches));
    Network* net = Network::sharedInstance();
    nettest::writeFile(cache() + "GameData/GameInfo.json", "good catalogue");
    // Uses the name of a picture in the pack, so a failed download that had already begun
    // replacing files would change its text.
    nettest::writeFile(cache() + "Images/o12_1.png", "old picture");

    EXPECT_EQ(net->loginUser("dev", "Tembolaria", "Android", "dev"), fault.registers);
    EXPECT_FALSE(net->downloadGameInfo("dev"));
    EXPECT_FALSE(net->downloadGameObject("dev", "o12", "hd"));

    EXPECT_EQ(nettest::readFile(cache() + "GameData/GameInfo.json"), "good catalogue");
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_1.png"), "old picture");
    for (const std::string& f : filesOutsideServer()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: whatever lies outside the server's folders must be in the cache.
        EXPECT_EQ(f.rfind("cache/", 0), 0u) << f;
        EXPECT_EQ(f.find("escaped"), std::string::npos) << f;
        EXPECT_EQ(f.find(".zip"), std::string::npos) << f;
        EXPECT_EQ(f.find(".part"), std::string::npos) << f;
    }
    // This picture is in the pack but was not planted above, so finding it would mean that part of
    // a rejected pack was unpacked.
    EXPECT_FALSE(nettest::exists(cache() + "Images/o12_2.png"));
}

// The case name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Server, NetworkFaults,
                         ::testing::Values(FaultCase{"refused", {"--refuse"}, false},
                                           FaultCase{"stalled", {"--stall", "60000"}, false},
                                           FaultCase{"garbage", {"--garbage"}, false},
                                           FaultCase{"truncatedZip", {"--truncated-zip"}, true},
                                           FaultCase{"climbingEntry", {"--climbing-zip"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkServerFixture, StalledServerTripsTheStallTimeOutOnEveryKindOfRequest) {
    ASSERT_TRUE(startServer({"--stall", "60000"}));
    Network* net = Network::sharedInstance();
    EXPECT_FALSE(net->isNetworkConnected());
    EXPECT_FALSE(net->isExistedUser("dev"));
    // The time stamp is a number, so failure is reported as -1 where the other requests return
    // false.
    EXPECT_EQ(net->getTimeStamp(), -1);
    // Every request reached the server and was held there until the client gave up.
    EXPECT_EQ(newTargets(), (Targets{"/", api("/users/check.plist?username=dev"), api("/tembolaria/ts.plist")}));
}
