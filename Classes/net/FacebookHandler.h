#pragma once

#include <string>

class CustomDictionary;

// The screens' one way to the social network run by the Java side. It keeps no state: every
// operation forwards to the bridge and answers what the bridge answers. Made on first use,
// deleted with the root scene.
class FacebookHandler {
public:
    static FacebookHandler* getInstance();
    static void destroyInstance();
    static bool exists();

    // Asks Java to log in with the current level, then sends the login analytics event (even when
    // the Java login is missing).
    void login();
    void logout();
    // False when the Java method is missing.
    bool isLogin();
    // True whenever the Java method exists, whatever the post's outcome.
    bool postImageOnWall(const std::string& file);
    bool postMessageOnWall(const std::string& text);
    bool postInviteMessageOnWall(const std::string& text, const std::string& friendId);
    // Java shows the spinner after its lookup; the caller hides it again on false.
    bool loadFriendListFromFb();

    // Reads the friend list the Java side wrote (a dictionary whose "data" is an array of friends
    // with "id" and "name"); null when the file is missing or does not parse. Friends without a
    // text "id" and "name", or whose id could not name a picture file, are left out, and a list
    // without a "data" array reads as empty. The caller owns the one reference.
    static CustomDictionary* readFriendList(const std::string& path);

private:
    FacebookHandler() = default;
    ~FacebookHandler() = default;
};
