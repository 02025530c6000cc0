/*
 * Gives the screens a single object for social network actions, created on demand and passing each
 * request to the bridge functions. Apart from that forwarding, it reads a downloaded friend list
 * from disk and filters it, so later code can rely on each remaining friend having a text id and
 * name.
 */
#include "net/FacebookHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "net/JavaBridge.h"
#include "net/SafeName.h"
#include "shell/CustomDictionary.h"
#include "shell/GameScoreDetails.h"

namespace {
FacebookHandler* instance = nullptr;
}

FacebookHandler* FacebookHandler::getInstance() {
    if (!instance) instance = new FacebookHandler();
    return instance;
}

// Calling this without an instance is harmless, and a later getInstance() builds a new one.
// Pointers obtained earlier must not be used afterwards.
void FacebookHandler::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// Lets a caller test for the instance without creating it, which getInstance() would do.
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
    engine::logDebug("inside postInviteMessageOnWall");
    return postInviteMessageOnFBWall(text, friendId);
}

bool FacebookHandler::loadFriendListFromFb() {
    engine::logDebug("FacebookHandler::%s", "loadFriendListFromFb");
    return loadFriendListFromUserFB();
}

// Filters into a new array instead of removing entries from the one being walked, which would
// disturb the loop.
CustomDictionary* FacebookHandler::readFriendList(const std::string& path) {
    CustomDictionary* list = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (!list) return nullptr;
    engine::Array* kept = engine::Array::createRetained();
    if (auto* friends = list->objectForKeyAs<engine::Array>("data")) {
        for (engine::Ref* item : *friends) {
            // Entries that are not dictionaries are skipped without a log line; those with a bad
            // id or name are logged.
            auto* entry = dynamic_cast<engine::Dictionary*>(item);
            if (!entry) continue;
            auto* id = entry->objectForKeyAs<engine::String>("id");
            auto* name = entry->objectForKeyAs<engine::String>("name");
            // The id becomes a picture's file name.
            if (!id || !name || !SafeName::isFileName(id->getString())) {
                engine::log("friend list: a friend without a usable id or name is left out");
                continue;
            }
            kept->addObject(entry);
        }
    }
    // Done even when "data" was absent or not an array, so callers find an array there. The
    // dictionary takes its own reference, and the release below gives up the one from
    // createRetained().
    list->setObject(kept, "data");
    kept->release();
    return list;
}
