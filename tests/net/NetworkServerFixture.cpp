/*
 * Prepares the cache folders, the server's content and short client limits for each test, and
 * offers helpers that show what the requests did. SetUp leaves the server stopped; a test that
 * needs it calls startServer with the switches it wants. The count in seenTargets_ links
 * startServer, which resets it, to newTargets, which moves it forward.
 */
#include "NetworkServerFixture.h"

#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "net/Network.h"

void NetworkServerFixture::SetUp() {
    for (const char* folder : {"GameData", "DownloadedFiles", "Resources", "Images", "OwnerSession", "GuestSession"}) {
        ASSERT_TRUE(nettest::writeFile(cache() + folder + "/.keep", ""));
    }
    ASSERT_TRUE(nettest::writeFile(root_ / "package/server/GameInfo.json", kCatalogue));
    ASSERT_TRUE(nettest::writeFile(root_ / "package/Images/o12_1.png", "picture one"));
    ASSERT_TRUE(nettest::writeFile(root_ / "package/Images/o12_2.png", "picture two"));
    ASSERT_TRUE(nettest::writeFile(root_ / "package/o12_object_sprite.plist", "<plist/>"));
    // Shares the prefix "o12" with the wanted object, so a pack chosen by bare prefix would
    // wrongly include it.
    ASSERT_TRUE(nettest::writeFile(root_ / "package/Images/o123_1.png", "another object"));
    Network* net = Network::sharedInstance();
    net->setCachePath(cache());
    net->setConnectTimeoutMs(500);
    net->setStallTimeoutMs(300);
    net->setRequestTimeoutMs(3000);
}

void NetworkServerFixture::TearDown() {
    server_.stop();
    // The client is shared across tests, so dropping it keeps one test's address and limits from
    // reaching the next.
    Network::destroyInstance();
    engine::AutoreleasePool::shared().drain();
}

bool NetworkServerFixture::startServer(const std::vector<std::string>& switches) {
    std::vector<std::string> args{"--content", root_ / "package", "--data", root_ / "server-data", "--log",
                                  root_ / "server-data/requests.log"};
    // The log is emptied and the count reset together, before the start, so old lines are never
    // taken for new requests.
    nettest::writeFile(root_ / "server-data/requests.log", "");
    seenTargets_ = 0;
    args.insert(args.end(), switches.begin(), switches.end());
    if (!server_.start(args)) return false;
    // The address is read only after a successful start; on failure the client keeps its former
    // one.
    Network::sharedInstance()->setServerAddress(server_.url());
    return true;
}

std::vector<std::string> NetworkServerFixture::newTargets() {
    std::istringstream in(nettest::readFile(root_ / "server-data/requests.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // With six lines already seen and eight in the log, the last two are returned. The minimum
    // keeps the start within the list if the log is shorter than the count.
    std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(std::min(seenTargets_, lines.size())),
                                   lines.end());
    seenTargets_ = lines.size();
    return fresh;
}

std::vector<std::string> NetworkServerFixture::filesOutsideServer() const {
    std::vector<std::string> files;
    for (const std::string& f : nettest::listFiles(root_.path())) {
        if (f.rfind("server-data/", 0) != 0 && f.rfind("package/", 0) != 0) files.push_back(f);
    }
    return files;
}
