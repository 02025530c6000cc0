/*
 * Plays a social-network account out of files in the cache folder. The account file alone decides
 * whether the player is logged in: login() and logout() rewrite it, while writeFriendList() and
 * post() read it afresh and refuse when logged out. No login state is held in memory, so it
 * survives a restart. Friends are built by index from fixed tables, which gives the same list on
 * each call.
 */
#include "host/java/DesktopSocial.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "host/java/FileTools.h"
#include "host/java/JsonLine.h"

namespace {

constexpr int kPictureSize = 80;

const char* const kFirstNames[] = {"Ada",  "Bruno", "Clara", "Dario", "Elsa", "Felix", "Greta",
                                   "Hugo", "Ines",  "Jonas", "Kira",  "Luca", "Mira",  "Nils"};
const char* const kLastNames[] = {"Acrobat", "Juggler", "Clown", "Tamer", "Rider", "Flyer", "Mime"};

}  // namespace

// Index 3 gives "sample_friend_103"; the same id names the friend's picture file, so the list and
// the pictures match.
std::string DesktopSocial::friendId(int index) { return "sample_friend_" + std::to_string(100 + index); }

std::string DesktopSocial::friendName(int index) {
    // The index must not be negative. Index 8 gives "Ines Juggler" (8 % 14 = 8, 8 % 7 = 1); names
    // repeat from index 14 on.
    return std::string(kFirstNames[index % 14]) + " " + kLastNames[index % 7];
}

bool DesktopSocial::isLoggedIn() const {
    std::string state;
    // The whole content has to match, newline included, so a missing, empty or altered file counts
    // as logged out.
    return FileTools::readWhole(cacheFolder_ + kAccountFileName, state) && state == "logged in\n";
}

bool DesktopSocial::login(int level) {
    bool ok = FileTools::makeFolders(cacheFolder_) &&
              FileTools::writeWhole(cacheFolder_ + kAccountFileName, "logged in\n");
    engine::log("social network: %s at level %d", ok ? "logged in" : "login not remembered", level);
    return ok;
}

bool DesktopSocial::logout() {
    bool ok = FileTools::writeWhole(cacheFolder_ + kAccountFileName, "logged out\n");
    engine::log("social network: %s", ok ? "logged out" : "logout not remembered");
    return ok;
}

bool DesktopSocial::writePicture(const std::string& path, int index) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureSize, kPictureSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // A face-like badge: a coloured ground and a lighter disc, different for every friend.
    Uint8 r = static_cast<Uint8>(60 + (index * 53) % 180);
    // Each channel stays within 60 to 239: index 4 gives a green of 60 + 388 % 180 = 88.
    Uint8 g = static_cast<Uint8>(60 + (index * 97) % 180);
    Uint8 b = static_cast<Uint8>(60 + (index * 31) % 180);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    Uint32 face = SDL_MapRGBA(s->format, 250, 220, 180, 255);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    // The pitch is in bytes and may include padding, so the step from row to row is the pitch over
    // 4, not the width.
    int pitch = s->pitch / 4;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            int dx = x - kPictureSize / 2, dy = y - kPictureSize / 2;
            if (dx * dx + dy * dy < 28 * 28) pixels[y * pitch + x] = face;
        }
    }
    // Written aside and renamed, so a reader does not find half a picture under the final name.
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool DesktopSocial::writeFriendList() {
    if (!isLoggedIn()) return false;
    std::string folder = cacheFolder_ + kPicturesFolder;
    if (!FileTools::makeFolders(folder)) {
        engine::log("social network: cannot create %s", folder.c_str());
        return false;
    }
    // The game places a friend only once the picture is there, so the pictures go first.
    std::string list = "{\"data\": [";
    for (int i = 0; i < kSampleFriends; ++i) {
        std::string id = friendId(i);
        if (!writePicture(folder + id + ".png", i)) {
            engine::log("social network: cannot write the picture of %s", id.c_str());
            return false;
        }
        if (i) list += ", ";
        list += "{\"id\": " + JsonLine::quote(id) + ", \"name\": " + JsonLine::quote(friendName(i)) + "}";
    }
    list += "]}\n";
    if (!FileTools::writeWhole(cacheFolder_ + kFriendListFileName, list)) {
        engine::log("social network: cannot write the friend list");
        return false;
    }
    engine::log("social network: friend list of %d written", kSampleFriends);
    return true;
}

bool DesktopSocial::post(const std::string& method, const jni::JavaArgs& args) {
    if (!isLoggedIn()) return false;
    bool ok = FileTools::appendLine(cacheFolder_ + kPostsFileName, JsonLine::forCall(method, args));
    engine::log("social network: %s %s", method.c_str(), ok ? "posted" : "not posted");
    return ok;
}
