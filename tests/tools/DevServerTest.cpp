/*
 * Starts a real development server process for each scenario and drives it with the game's own
 * network client over loopback, then compares what the client reports with the files left on disk.
 * The fixture owns a temporary folder holding the client's cache, the server's data folder and its
 * logs, so a test can look at both ends of an exchange. A test calls start() before it uses the
 * client, because that call also gives the client the server's address. Cases that need no client
 * run the server to its end and check the exit status, or send raw bytes through a plain socket.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "net/Network.h"
#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

namespace fs = std::filesystem;

namespace {

// A client with a fresh cache folder, pointed at whichever server the test starts.
class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The .keep files are there to make the four folders exist before any download. They also
        // show up in later listings of those folders.
        for (const char* folder : {"GameData", "DownloadedFiles", "Resources", "Images"}) {
            ASSERT_TRUE(nettest::writeFile(root_ / "cache/" + folder + "/.keep", ""));
        }
        net()->setCachePath(root_ / "cache/");
        net()->setConnectTimeoutMs(2000);
        net()->setStallTimeoutMs(2000);
    }
    void TearDown() override {
        // The server goes first, then the client singleton, so settings made for one test are not
        // carried into the next. Tests may therefore end with the server still running.
        server_.stop();
        Network::destroyInstance();
        engine::AutoreleasePool::shared().drain();
    }
    static Network* net() { return Network::sharedInstance(); }
    bool start(const std::vector<std::string>& args) {
        if (!server_.start(args)) return false;
        // Set on every start, so a test that stops the server and starts it again has its client
        // pointed at the new process.
        net()->setServerAddress(server_.url());
        return true;
    }

    // Declared before server_, so it is destroyed after it: the folder outlives the object that
    // runs the server in it.
    NetTestFolder root_;
    DevServerProcess server_;
};

std::string packageDir() { return std::string(TEMBOLARIA_BINARY_DIR) + "/package"; }

// Sends the bytes as they stand and reads the answer until the server closes.
std::string rawExchange(int port, const std::string& request) {
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A receive that waits 20 seconds fails, which ends the read loop below. A server that never
    // closes cannot hang the test; what had arrived by then is returned.
    timeval limit{20, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // The answer is read only after the whole request has gone out. A failed connect or a short
    // send gives an empty string, which no caller accepts as a pass. MSG_NOSIGNAL turns a write to
    // a closed connection into an error instead of a SIGPIPE that would kill the test program.
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(sock, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(sock);
    return answer;
}

}  // namespace

TEST_F(DevServerTest, RegisteredPlayersSurviveARestart) {
    std::vector<std::string> args{"--content", root_ / "empty", "--data", root_ / "data"};
    ASSERT_TRUE(start(args));
    EXPECT_FALSE(net()->isExistedUser("dev-1"));
    EXPECT_TRUE(net()->loginUser("dev-1", "Tembolaria", "Android", "dev-1"));
    // Unencoded, the & would end the value in a query string, so this name shows that both sides
    // agree on the encoding.
    EXPECT_TRUE(net()->loginUser("name with & and blank", "Tembolaria", "Android", "x"));
    EXPECT_EQ(server_.stop(), 0);

    // The same arguments name the same data folder, which is all that links this process to the
    // previous one.
    ASSERT_TRUE(start(args));
    EXPECT_TRUE(net()->isExistedUser("dev-1"));
    // Guards against a server that says yes to every name.
    EXPECT_FALSE(net()->isExistedUser("dev-2"));
    EXPECT_EQ(server_.stop(), 0);
    // The encoded name came back decoded, and was kept as one line.
    EXPECT_EQ(nettest::readFile(root_ / "data/players.txt"), "dev-1\nname%20with%20%26%20and%20blank\n");

    // Another data folder is another server.
    ASSERT_TRUE(start({"--content", root_ / "empty", "--data", root_ / "other"}));
    EXPECT_FALSE(net()->isExistedUser("dev-1"));
}

TEST_F(DevServerTest, ServesTheBuildsCatalogueAndImagePacks) {
    const std::string log = root_ / "requests.log";
    ASSERT_TRUE(start({"--content", packageDir(), "--data", root_ / "data", "--log", log}));
    EXPECT_TRUE(net()->downloadGameInfo("dev-1"));
    EXPECT_EQ(nettest::readFile(root_ / "cache/GameData/GameInfo.json"),
              nettest::readFile(packageDir() + "/server/GameInfo.json"));

    // Every pack the generator made arrives whole, the city backgrounds in their own quality.
    std::istringstream index(nettest::readFile(packageDir() + "/server/packs/index.txt"));
    int packs = 0;
    // Reads pairs of code and quality, and stops at the end of the index or after eight packs,
    // which bounds the test's running time.
    for (std::string code, quality; index >> code >> quality && packs < 8; ++packs) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(net()->downloadGameObject("dev-1", code, quality));
        for (const std::string& file : nettest::listFiles(packageDir() + "/server/packs/" + code)) {
            EXPECT_EQ(nettest::readFile(root_ / "cache/Images/" + file),
                      nettest::readFile(packageDir() + "/server/packs/" + code + "/" + file));
        }
    }
    // With a missing or empty index the loop body would never run and the checks in it would pass
    // unnoticed.
    EXPECT_GT(packs, 0);
    EXPECT_TRUE(net()->downloadGameObject("dev-1", "o902", "ald"));
    EXPECT_TRUE(nettest::exists(root_ / "cache/Images/o902_10.png"));
    // A code the catalogue does not have gets no pack.
    EXPECT_FALSE(net()->downloadGameObject("dev-1", "o999999", "hd"));

    std::string lines = nettest::readFile(log);
    // The newline in the searched text pins the end of the logged request, so an extra parameter
    // after the name would fail.
    EXPECT_NE(lines.find("/api/v1/tembolaria-dev-sandbox/game-info/download.json?usernaem=dev-1\n"), std::string::npos);
    EXPECT_NE(lines.find("/api/v1/tembolaria-dev-sandbox/sprites/get.plist&username=dev-1&code=o902&quality=ald\n"),
              std::string::npos);
}

TEST_F(DevServerTest, PacksFallBackToFilesNamedAfterTheCode) {
    ASSERT_TRUE(nettest::writeFile(root_ / "content/Images/o7_1.png", "one"));
    ASSERT_TRUE(nettest::writeFile(root_ / "content/sheets/o7_object_sprite.plist", "<plist/>"));
    // Begins with the same characters as o7, so matching on the bare prefix would wrongly add it
    // to the pack.
    ASSERT_TRUE(nettest::writeFile(root_ / "content/o77_1.png", "another object"));
    ASSERT_TRUE(start({"--content", root_ / "content", "--data", root_ / "data"}));
    EXPECT_TRUE(net()->downloadGameObject("dev", "o7", "hd"));
    // The two files lay in different content folders and arrive side by side in Images; .keep
    // comes from SetUp.
    EXPECT_EQ(nettest::listFiles(root_ / "cache/Images"),
              (std::vector<std::string>{".keep", "o7_1.png", "o7_object_sprite.plist"}));
}

TEST_F(DevServerTest, CommandLineAndPortFile) {
    // Exit status 2 stands for a command line the server rejects, 1 further down for a port it
    // cannot take.
    EXPECT_EQ(DevServerProcess::runToEnd({"--content", "x"}), 2);  // no data folder
    EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "d", "--bogus"}), 2);
    // Ports are 16 bits wide, so 65535 is the highest.
    EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "d", "--port", "70000"}), 2);
    EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "d", "--stall"}), 2);
    for (const char* bad : {"0", "-5", "x", ""}) {
        EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "d", "--drip", bad}), 2) << bad;
        EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "d", "--huge", bad}), 2) << bad;
    }

    ASSERT_TRUE(start({"--data", root_ / "data", "--port-file", root_ / "port"}));
    EXPECT_EQ(nettest::readFile(root_ / "port"), std::to_string(server_.port()) + "\n");
    // The port is taken: a second server on it gives up.
    EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "data2", "--port", std::to_string(server_.port())}), 1);
    // The first server still answers after the second one failed to take its port.
    EXPECT_TRUE(net()->isNetworkConnected());
}

// A body is held whole in memory, so one larger than any upload is refused (413), where a small
// body on the same request is answered.
TEST_F(DevServerTest, ABodyPastTheBoundIsRefused) {
    ASSERT_TRUE(start({"--data", root_ / "data"}));
    // Content-Length always equals the body really sent, so the size alone decides the outcome.
    auto post = [&](std::size_t bytes) {
        return rawExchange(server_.port(), "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                               std::to_string(bytes) + "\r\n\r\n" + std::string(bytes, 'a'));
    };
    EXPECT_NE(post(10).find("devserver\n"), std::string::npos);
    // 64 << 20 is 67,108,864, so this body is 67,108,865 bytes. Searching backwards from position
    // 0 can match only at the start, which makes this a test of the status line.
    EXPECT_EQ(post((64u << 20) + 1).rfind("HTTP/1.1 413", 0), 0u);
}

// The closed-port mode holds its port, so nothing else takes it, and refuses every connection.
TEST_F(DevServerTest, ClosedPortIsHeldAndRefusesConnections) {
    // start() must succeed here although no connection will be accepted, so readiness cannot
    // depend on connecting.
    ASSERT_TRUE(start({"--data", root_ / "data", "--closed", "--port-file", root_ / "port"}));
    EXPECT_EQ(nettest::readFile(root_ / "port"), std::to_string(server_.port()) + "\n");
    EXPECT_FALSE(net()->isNetworkConnected());
    EXPECT_TRUE(net()->isServerUnreachable());
    // Exit status 1, as with a listening server, shows that the port is really occupied and not
    // merely unused.
    EXPECT_EQ(DevServerProcess::runToEnd({"--data", root_ / "data2", "--port", std::to_string(server_.port())}), 1);
}
