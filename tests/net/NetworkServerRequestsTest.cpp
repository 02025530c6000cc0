/*
 * Drives the Network singleton against a local devserver and checks both ends of a call: the value
 * it returns and the request target the server logged. The fixture tests call startServer() first,
 * since that points the client at the server, and read newTargets() after the calls. That reading
 * yields just the targets logged since the previous one, so where it is placed decides which calls
 * it covers. Files left in, or missing from, the cache folder show what the client did with an
 * answer. The last test needs no server and checks plain helpers and the clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NetworkServerFixture.h"
#include "engine/base/Dictionary.h"
#include "net/Network.h"
#include "net/ZipArchive.h"

using Targets = std::vector<std::string>;

namespace {

// Holds the same prefix as the fixture's kApi, so the two have to change together.
std::string api(const std::string& rest) { return std::string("/api/v1/tembolaria-dev-sandbox") + rest; }

}  // namespace

// The requests no screen sends yet: each goes out with its exact path and keys (the server's own
// spellings kept, the broken keys mended) and reads the local server's answer.
TEST_F(NetworkServerFixture, DormantRequestsSendTheirExactTargets) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    engine::Dictionary* score = engine::Dictionary::create();
    // Each value is its key plus "V", so the target shows which key filled which parameter:
    // "experienceV" turns up under both score and experience. No appVersion is stored, and that
    // parameter goes out empty.
    for (const char* key : {"name", "experience", "level", "ticketStubs", "gems", "udid", "sessionCount",
                            "localCount", "deviceName"}) {
        score->setString(std::string(key) + "V", key);
    }
    // The call is kept as a function so that it runs inside the loop, right before its own log
    // reading; the target leaves out the prefix that api() adds.
    struct Case {
        std::function<bool()> call;
        std::string target;
    };
    // Calls that return a pointer or a time are reduced to a bool here. The targets also pin down
    // the encoding: "e@x" becomes "e%40x" and "f 2" becomes "f%202", while the comma that joins
    // list items stays a plain comma.
    std::vector<Case> cases = {
        {[&] { return net->sendCrashLogToServer("u", "d", 3, 40, "1.0", "phone", "os", "r", "desc", "Dn", 7, 9); },
         "/game-crash/add.plist?username=u&deviceID=d&level=3&cash=40&appVersion=1.0&deviceType=phone&deviceOs=os"
         "&reason=r&description=desc&displayName=Dn&score=7&coins=9"},
        {[&] { return net->sendSupportMail("u", "id", "n", "e@x", "1", "d", "1.0", "os", "t", "Dn", 1, 2, 3, 4); },
         "/support/send.plist?username=u&udid=id&name=n&email=e%40x&phone=1&description=d&appVersion=1.0"
         "&deviceOS=os&deviceType=t&displayName=Dn&score=1&coins=2&cash=3&level=4"},
        {[&] { return net->updateScoreInfo("u", score); },
         "/users/add-score.plist?username=u&name=nameV&score=experienceV&experience=experienceV&level=levelV"
         "&ticketStubs=ticketStubsV&gems=gemsV&appVersion=&udid=udidV&sessionCount=sessionCountV"
         "&localCount=localCountV&deviceName=deviceNameV"},
        {[&] { return net->updateScoreInfo("u", "n", "fb", "1.0", 5, 6, 7, 8, 9); },
         "/users/add-score.plist?username=u&name=n&score=5&level=6&facebookId=fb&appVersion=1.0&ticketStubs=7"
         "&gems=8&experience=9"},
        {[&] { return net->getTimeStamp() > 0; }, "/tembolaria/ts.plist"},
        {[&] { return net->endSessionWithServer("u"); }, "/users/end-session.plist?username=u"},
        {[&] { return net->updateDeviceTokenToServer("u", "d", "tok", "1.0"); },
         "/users/start-session.plist?username=u&deviceId=d&deviceToken=tok&appVersion=1.0"},
        {[&] { return net->getGameImageVersionsForUserName("u") != nullptr; },
         "/game-info/image-versions.plist?username=u"},
        {[&] { return net->getNeighboursList("u", "d") != nullptr; }, "/neighbours/list.plist?username=u&deviceId=d"},
        {[&] { return net->getShowcaseUsersList("u", "d") != nullptr; }, "/users/random.plist?username=u&deviceId=d"},
        {[&] { return net->getRandomUsersList("u", 5, "d") != nullptr; },
         "/users/random-users.plist?username=u&limit=5&deviceId=d"},
        {[&] { return net->addNeighbour("u", "nb", "d"); },
         "/neighbours/request.plist?username=u&neighbourName=nb&deviceId=d"},
        {[&] { return net->addFriendsList("u", {"f1", "f 2"}); }, "/users/add-friends.plist?username=u&friends=f1,f%202"},
        {[&] { return net->getFriendsList("u") != nullptr; }, "/users/get-friends.plist?username=u"},
        {[&] { return net->getFacebookFriends("u", {"a", "b"}) != nullptr; },
         "/users/get-facebook-friends.plist?username=u&friends=a,b"},
        {[&] { return net->getDetailedInfoOfFriends("u", {"a"}) != nullptr; },
         "/users/get-friends-details.plist?username=u&friends=a"},
        {[&] { return net->getInappPurchasesCash("u", 4) != nullptr; },
         "/users/get-inapp-purchases.plist?username=u&level=4"},
        {[&] { return net->addInappPurchase("u", "d", 99, "pack1", "1", 3, 50, "1.0", "phone", "NZ"); },
         "/users/inapp-purchase.plist?username=u&deviceID=d&amount=99&purchaseType=pack1&sandbox=1&level=3&cash=50"
         "&appVersion=1.0&deviceType=phone&countryName=NZ"},
        {[&] { return net->receivedMessages("u", "s", "t", "st", "snd") != nullptr; },
         "/messages/get.plist?username=u&sync=s&messageType=t&status=st&senderUsername=snd"},
        {[&] { return net->getOfferDetails("u", "o1", "1") != nullptr; }, "/offers/get.plist?username=u&offers=o1&ack=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_TRUE(c.call());
        // Comparing with a one-item list fails on a call that sends nothing as well as on one that
        // sends twice.
        EXPECT_EQ(newTargets(), Targets{api(c.target)});
    }
    // These files come from calls in the table above; the trailing "u" of the first name is the
    // user name passed in.
    EXPECT_TRUE(nettest::exists(cache() + "Resources/NeighboursListForu.plist"));
    EXPECT_TRUE(nettest::exists(cache() + "Resources/TimeStamp.plist"));
    EXPECT_TRUE(nettest::exists(cache() + "DownloadedFiles/ImageVersions.plist"));
}

TEST_F(NetworkServerFixture, DormantRequestsRefuseTheirEmptyArguments) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    EXPECT_FALSE(net->endSessionWithServer(""));
    // The empty argument is the device ID; the user name and token are filled in.
    EXPECT_FALSE(net->updateDeviceTokenToServer("u", "", "t", "1"));
    // A refused quality is a failure, not a success.
    EXPECT_FALSE(net->downloadGameImageVersion("u", "1", ""));
    // A limit of 0 is refused, where the table above sends 5.
    EXPECT_EQ(net->getRandomUsersList("u", 0, "d"), nullptr);
    // The third argument is the amount, the sixth the level: this call has amount 0, the next has
    // amount 1 but level 0.
    EXPECT_FALSE(net->addInappPurchase("u", "d", 0, "p", "1", 1, 1, "1", "t", "c"));
    EXPECT_FALSE(net->addInappPurchase("u", "d", 1, "p", "1", 0, 1, "1", "t", "c"));
    EXPECT_FALSE(net->addFriendsList("u", {}));
    EXPECT_FALSE(net->updateScoreInfo("u", nullptr));
    // A user name that would become part of a file name is checked first.
    EXPECT_EQ(net->getFriendsList("../u"), nullptr);
    // One reading at the end covers all the refusals above: a single request that slipped out
    // would make the list non-empty.
    EXPECT_TRUE(newTargets().empty());
}

TEST_F(NetworkServerFixture, SessionUploadAndDownloadRoundTrip) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    // One file at the top and one in a subfolder, so the round trip also proves that relative
    // paths survive the upload.
    ASSERT_TRUE(nettest::writeFile(root_ / "session/SessionInfo.json", "{\"level\":\"4\"}"));
    ASSERT_TRUE(nettest::writeFile(root_ / "session/cities/romeSession.json", "{\"objects\":[]}"));

    EXPECT_TRUE(net->uploadSessionFiles("u", root_ / "session"));
    EXPECT_EQ(net->getResponceResultCode(), 0);
    // With true the session lands in OwnerSession, which is read back below. The server holds
    // nothing for "nobody", so the next call has to report failure.
    EXPECT_TRUE(net->downloadServerSession("u", true, "d"));
    EXPECT_FALSE(net->downloadServerSession("nobody", false, "d"));
    // The order follows the calls: the upload carries no query, and the failed download still
    // reached the server.
    EXPECT_EQ(newTargets(), (Targets{api("/users/add-static-session.plist"),
                                     api("/users/get-static-session.plist?username=u&deviceId=d"),
                                     api("/users/get-static-session.plist?username=nobody&deviceId=d")}));
    EXPECT_EQ(nettest::readFile(cache() + "OwnerSession/SessionInfo.json"), "{\"level\":\"4\"}");
    EXPECT_EQ(nettest::readFile(cache() + "OwnerSession/cities/romeSession.json"), "{\"objects\":[]}");
    // No intermediate archive may stay behind, neither after the upload and the good download nor
    // after the failed one.
    EXPECT_FALSE(nettest::exists(cache() + "DownloadedFiles/Session.zip"));
    EXPECT_FALSE(nettest::exists(cache() + "DownloadedFiles/OwnerGameSession.zip"));
    EXPECT_FALSE(nettest::exists(cache() + "DownloadedFiles/GuestGameSession.zip"));

    // The server marks the stored session as unmodified, so only its headers are asked for.
    std::string url = server_.url() + api("/users/get-static-session.plist?username=u&deviceId=d");
    EXPECT_TRUE(net->sendServerSessionRequset(url, root_ / "fetched.zip"));
    EXPECT_FALSE(nettest::exists(root_ / "fetched.zip"));
}

TEST_F(NetworkServerFixture, SessionObjectsWithoutPicturesAreDownloaded) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    net->setDeviceID("dev");
    // Three objects, one outcome each: o12 has no picture and is fetched, o123 already has one,
    // and "../o1" is not a plain code and is never requested. Since "o12" is also the start of
    // "o123", the file o123_1.png must not count as a picture of o12.
    ASSERT_TRUE(nettest::writeFile(
        cache() + "OwnerSession/SessionInfo.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>objects</key><array>"
        "<dict><key>objectId</key><string>o12</string></dict>"
        "<dict><key>objectId</key><string>o123</string></dict>"
        "<dict><key>objectId</key><string>../o1</string></dict></array></dict></plist>"));
    ASSERT_TRUE(nettest::writeFile(cache() + "Images/o123_1.png", "already here"));
    net->downloadAllRequiredImagesForTheSessionWithFlag(true);
    // Only o12 is asked for, and the username parameter carries the device ID set above.
    EXPECT_EQ(newTargets(), Targets{api("/sprites/get.plist&username=dev&code=o12&quality=hd")});
    EXPECT_TRUE(nettest::exists(cache() + "Images/o12_1.png"));
}

TEST(NetworkHelpers, NumberTextAndServerClock) {
    EXPECT_EQ(Network::intToString(-42), "-42");
    // Two decimals are written even when one would do.
    EXPECT_EQ(Network::floatToString(2.5f), "2.50");
    Network* net = Network::sharedInstance();
    // The return value tells that the check failed: a false condition gives true, a true one gives
    // false.
    EXPECT_TRUE(net->Assert(false, "refused"));
    EXPECT_FALSE(net->Assert(true, "fine"));
    net->initiateServerTime(1000);
    // The clock runs on from the given second, so the test accepts a range; 60 seconds leave room
    // for a slow machine.
    EXPECT_GE(net->currentServerTime(), 1000);
    EXPECT_LT(net->currentServerTime(), 1000 + 60);
    // Drops the instance, so the clock set here does not carry over into a later test.
    Network::destroyInstance();
}
