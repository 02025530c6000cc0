#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "NetworkServerFixture.h"
#include "net/Network.h"

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Slack for the time a request takes beyond its limit: process start-up, a loaded machine.
constexpr long kSlackMs = 1500;

struct LimitCase {
    const char* name;
    std::vector<std::string> switches;
    long connectMs;
    long stallMs;
    long requestMs;
    long long maxAnswerBytes;
    long limitMs;      // the setting that should end each request
    bool unreachable;  // a time-out or connection failure, rather than a bad answer
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class NetworkLimits : public NetworkServerFixture, public ::testing::WithParamInterface<LimitCase> {};

}  // namespace

// Each broken server ends every request within the setting that guards against it, with nothing
// written: the good catalogue and pictures stay, and no zip or partial file is left.
TEST_P(NetworkLimits, EachBrokenServerEndsWithinItsSettingWithNothingWritten) {
    const LimitCase& c = GetParam();
    ASSERT_TRUE(startServer(c.switches));
    Network* net = Network::sharedInstance();
    net->setConnectTimeoutMs(c.connectMs);
    net->setStallTimeoutMs(c.stallMs);
    net->setRequestTimeoutMs(c.requestMs);
    net->setMaxAnswerBytes(c.maxAnswerBytes);
    nettest::writeFile(cache() + "GameData/GameInfo.json", "good catalogue");
    nettest::writeFile(cache() + "Images/o12_1.png", "old picture");
    const std::vector<std::string> before = filesOutsideServer();

    struct Request {
        const char* what;
        std::function<bool()> send;
    };
    const Request requests[] = {
        {"probe", [&] { return net->isNetworkConnected(); }},
        {"user check", [&] { return net->isExistedUser("dev"); }},
        {"registration", [&] { return net->loginUser("dev", "Tembolaria", "Android", "dev"); }},
        {"catalogue", [&] { return net->downloadGameInfo("dev"); }},
        {"image pack", [&] { return net->downloadGameObject("dev", "o12", "hd"); }},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.what);
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(r.send());
        EXPECT_LT(msSince(start), c.limitMs + kSlackMs);
        EXPECT_EQ(net->isServerUnreachable(), c.unreachable);
    }
    EXPECT_EQ(nettest::readFile(cache() + "GameData/GameInfo.json"), "good catalogue");
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_1.png"), "old picture");
    // The registration's answer file may be the only newcomer, and only when it came whole.
    std::vector<std::string> after = filesOutsideServer();
    std::erase(after, "cache/DownloadedFiles/ResponceFile.plist");
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Server, NetworkLimits,
    ::testing::Values(
        // An answer of one byte every 100 ms never stalls, so only the overall deadline ends it.
        LimitCase{"dripping", {"--drip", "100"}, 500, 250, 400, 0, 400, true},
        // Endless filler without a declared length: the answer cap ends it long before the deadline.
        LimitCase{"huge", {"--huge", "2000000000"}, 500, 300, 60000, 1 << 20, 0, false},
        // A server that accepts and says nothing: the stall limit.
        LimitCase{"stalled", {"--stall", "60000"}, 500, 250, 60000, 0, 250, true},
        // A connection that is never completed: the connect limit.
        LimitCase{"unaccepting", {"--unaccepting"}, 250, 60000, 60000, 0, 250, true},
        // Nothing listens: refused at once.
        LimitCase{"closedPort", {"--closed"}, 500, 300, 60000, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits bound a broken server, not a slow one: an answer that keeps coming in small pieces
// completes, and a request that reached the server clears the unreachable mark.
TEST_F(NetworkServerFixture, SlowButSteadyAnswerCompletesWithinTheLimits) {
    ASSERT_TRUE(startServer({"--drip", "2"}));
    Network* net = Network::sharedInstance();
    net->setStallTimeoutMs(300);
    net->setRequestTimeoutMs(20000);
    net->setMaxAnswerBytes(4096);
    net->setServerAddress("http://127.0.0.1:1");
    EXPECT_FALSE(net->isExistedUser("dev"));
    EXPECT_TRUE(net->isServerUnreachable());
    net->setServerAddress(server_.url());
    EXPECT_TRUE(net->loginUser("dev", "Tembolaria", "Android", "dev"));
    EXPECT_FALSE(net->isServerUnreachable());
    // An answer larger than the cap is refused even though it arrives steadily.
    net->setMaxAnswerBytes(16);
    EXPECT_FALSE(net->isExistedUser("dev"));
    EXPECT_FALSE(net->isServerUnreachable());
}

// A server that drips one byte at a time never stalls: below the minimum rate every request ends
// within the rate's window, and property lists have a short deadline even at a rate above it.
TEST_F(NetworkServerFixture, ADrippingServerCostsSecondsNotTheOverallDeadline) {
    ASSERT_TRUE(startServer({"--drip", "200"}));
    Network* net = Network::sharedInstance();
    net->setStallTimeoutMs(60000);
    net->setRequestTimeoutMs(60000);
    net->setSmallAnswerTimeoutMs(60000);
    net->setMinTransferRate(64, 1000);
    struct Request {
        const char* what;
        std::function<bool()> send;
    };
    const Request requests[] = {
        {"probe", [&] { return net->isNetworkConnected(); }},
        {"user check", [&] { return net->isExistedUser("dev"); }},
        {"catalogue", [&] { return net->downloadGameInfo("dev"); }},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.what);
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(r.send());
        EXPECT_LT(msSince(start), 1000 + kSlackMs);
        EXPECT_TRUE(net->isServerUnreachable());
    }

    // No minimum rate: the property lists still end at their own deadline.
    net->setMinTransferRate(0, 0);
    net->setSmallAnswerTimeoutMs(400);
    for (const Request& r : {requests[0], requests[1]}) {
        SCOPED_TRACE(r.what);
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(r.send());
        EXPECT_LT(msSince(start), 400 + kSlackMs);
        EXPECT_TRUE(net->isServerUnreachable());
    }
}

// The archive caps are settings of the client, applied to every archive it unpacks.
TEST_F(NetworkServerFixture, ArchiveCapsComeFromTheClientsSettings) {
    ASSERT_TRUE(startServer());
    Network* net = Network::sharedInstance();
    nettest::writeFile(cache() + "Images/o12_1.png", "old picture");
    net->setMaxArchiveEntries(2);  // the pack of o12 holds three files
    EXPECT_FALSE(net->downloadGameObject("dev", "o12", "hd"));
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_1.png"), "old picture");
    net->setMaxArchiveEntries(3);
    net->setMaxUnpackedBytes(10);  // "picture one" alone is 11 bytes
    EXPECT_FALSE(net->downloadGameObject("dev", "o12", "hd"));
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_1.png"), "old picture");
    net->setMaxUnpackedBytes(1000);
    EXPECT_TRUE(net->downloadGameObject("dev", "o12", "hd"));
    EXPECT_EQ(nettest::readFile(cache() + "Images/o12_1.png"), "picture one");
    EXPECT_FALSE(nettest::exists(cache() + "Resources/o12.zip"));
}
