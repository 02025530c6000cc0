#pragma once

#include <string>

// The game-server requests of the start-up loader. By default each goes to Network's shared
// client; tests hand the root scene their own answers.
class LoaderNetwork {
public:
    virtual ~LoaderNetwork() = default;

    virtual bool isNetworkConnected();
    virtual bool isExistedUser(const std::string& user);
    virtual bool loginUser(const std::string& user, const std::string& displayName, const std::string& platform,
                           const std::string& deviceId);
    virtual bool downloadGameInfo(const std::string& user);
    virtual void downloadImageVersions(const std::string& user);
};
