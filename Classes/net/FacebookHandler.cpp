#include "net/FacebookHandler.h"

#include "engine/base/Log.h"
#include "net/JavaBridge.h"
#include "shell/GameScoreDetails.h"

namespace {
FacebookHandler* instance = nullptr;
}

FacebookHandler* FacebookHandler::getInstance() {
    if (!instance) instance = new FacebookHandler();
    return instance;
}

void FacebookHandler::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool FacebookHandler::exists() { return instance != nullptr; }

void FacebookHandler::login() {
    loginUser();
    facebookLoggedEvent(GameScoreDetails::getInstance()->getCurrentLevel());
}

void FacebookHandler::logout() { logoutUser(); }

bool FacebookHandler::isLogin() { return isUserLogin(); }

bool FacebookHandler::postImageOnWall(const std::string& file) { return postImageOnFBWall(file); }

bool FacebookHandler::postMessageOnWall(const std::string& text) { return postMessageOnFBWall(text); }

bool FacebookHandler::postInviteMessageOnWall(const std::string& text, const std::string& friendId) {
    engine::log("inside postInviteMessageOnWall");
    return postInviteMessageOnFBWall(text, friendId);
}

bool FacebookHandler::loadFriendListFromFb() {
    engine::log("FacebookHandler::%s", "loadFriendListFromFb");
    return loadFriendListFromUserFB();
}
