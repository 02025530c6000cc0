#pragma once

#include <string>

#include "host/jni/JavaTypes.h"

// A simulated social-network account for the desktop: logged out until the player logs in; login
// and logout act at once and are remembered in the cache folder. Logged in, the friend request
// writes a list of sample friends with their pictures, and posts go as JSON lines to a log.
class DesktopSocial {
public:
    static constexpr const char* kAccountFileName = "social-account.txt";
    static constexpr const char* kPostsFileName = "social-posts.log";
    static constexpr const char* kFriendListFileName = "FbFriendList.json";
    static constexpr const char* kPicturesFolder = "FBImages/";
    static constexpr int kSampleFriends = 14;
    static constexpr const char* kLoggedOutToast = "Log in from Settings to use the social network.";

    void setCacheFolder(const std::string& folder) { cacheFolder_ = folder; }

    bool isLoggedIn() const;
    bool login(int level);
    bool logout();
    // Pictures first, then the list, each file whole; false when logged out or a write fails.
    bool writeFriendList();
    // One JSON line in the posts log; false when logged out or the line cannot be written.
    bool post(const std::string& method, const jni::JavaArgs& args);

    // The sample friends' ids and names.
    static std::string friendId(int index);
    static std::string friendName(int index);

private:
    bool writePicture(const std::string& path, int index) const;

    std::string cacheFolder_;
};
