/*
 * Passes the start-up loader's server requests on to the shared Network client. The client is
 * fetched afresh on each call and not stored here, and the answers come back as Network gives
 * them.
 */
#include "shell/LoaderNetwork.h"

#include "net/Network.h"

bool LoaderNetwork::isNetworkConnected() { return Network::sharedInstance()->isNetworkConnected(); }

bool LoaderNetwork::isExistedUser(const std::string& user) { return Network::sharedInstance()->isExistedUser(user); }

bool LoaderNetwork::loginUser(const std::string& user, const std::string& displayName, const std::string& platform,
                              const std::string& deviceId) {
    return Network::sharedInstance()->loginUser(user, displayName, platform, deviceId);
}

bool LoaderNetwork::downloadGameInfo(const std::string& user) {
    return Network::sharedInstance()->downloadGameInfo(user);
}

void LoaderNetwork::downloadImageVersions(const std::string& user) {
    Network::sharedInstance()->downloadImageVersions(user);
}
