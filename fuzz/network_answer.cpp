// Every server answer the client parses, served from loopback. The first byte picks the request;
// the rest is the answer's body (and, for the session check, its first line the marker header).

#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "net/Network.h"
#include "support/FuzzSupport.h"
#include "support/LoopbackServer.h"

namespace {

// Started on the first call and kept for the whole run, so inputs share one port and differ only
// in the answer set before each request. The pointer is never deleted.
fuzz::LoopbackServer* server() {
    static fuzz::LoopbackServer* shared = [] {
        auto* s = new fuzz::LoopbackServer();
        fuzz::check(s->start(), "the loopback server starts");
        return s;
    }();
    return shared;
}

// Runs before each request, because every run ends by destroying the client and its addresses and
// time-outs must be set again.
void prepareClient() {
    for (const char* folder : {"GameData", "DownloadedFiles", "Resources", "Images", "OwnerSession", "GuestSession"}) {
        // What one answer unpacked must not meet the next one.
        fuzz::removeTree(fuzz::cacheDir() + folder);
        fuzz::makeFolder(fuzz::cacheDir() + folder);
    }
    Network* net = Network::sharedInstance();
    net->setCachePath(fuzz::cacheDir());
    net->setServerAddress(server()->url());
    net->setProbeAddress(server()->url());
    net->setConnectTimeoutMs(2000);
    net->setStallTimeoutMs(2000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    // An empty input has no byte to pick a request, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0) return 0;
    prepareClient();
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string user = "fuzzer";
    Network* net = Network::sharedInstance();
    // The remainder keeps any byte within the cases 0 to 12: 13 gives 0 and 25 gives 12.
    const int request = data[0] % 13;
    if (request == 12) {
        // Cutting at the first CR or LF keeps the marker on one header line. A body of "7\nabc"
        // gives the marker "7" and is still served whole; without a line break the entire body is
        // the marker.
        const std::string marker = body.substr(0, body.find_first_of("\r\n"));
        server()->answer("sk_manually_modified: " + marker + "\r\n", body);
    } else {
        server()->answer("", body);
    }
    switch (request) {
        case 0: net->isExistedUser(user); break;
        case 1: net->loginUser(user, "Fuzzer", "android", user); break;
        case 2: net->getTimeStamp(); break;
        case 3: net->getGameImageVersionsForUserName(user); break;
        case 4: net->getNeighboursList(user, user); break;
        case 5: net->getFriendsList(user); break;
        case 6: net->receivedMessages(user, "0", "gift", "1", "friend"); break;
        case 7: net->getOfferDetails(user, "1", "0"); break;
        case 8: net->downloadGameInfo(user); break;
        case 9: net->downloadGameObject(user, "o12", "hd"); break;
        case 10: net->downloadServerSession(user, true, user); break;
        case 11: net->isNetworkConnected(); break;
        case 12: net->sendServerSessionRequset(server()->url() + "/session", fuzz::cacheDir() + "OwnerSession/s.plist"); break;
    }
    // The net pointer must not be used after this.
    Network::destroyInstance();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
