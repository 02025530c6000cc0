// The requests of the game server that the game's own flow does not send, with the helpers that
// only they use. Split from Network.cpp along that seam.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include <curl/curl.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "net/Network.h"
#include "net/SafeName.h"
#include "net/UrlCodec.h"
#include "net/ZipArchive.h"

namespace {

// Joins the ids with commas, encoding one id at a time. {"a", "b"} gives "a,b"; an empty list
// gives an empty string, so a caller that appends the result to "&friends=" then sends a parameter
// with no value.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += UrlCodec::encode(ids[i]);
    }
    return out;
}

int nowSeconds() { return static_cast<int>(std::time(nullptr)); }

// Every "objectId" anywhere in the tree.
void collectObjectIds(const engine::Ref* node, std::vector<std::string>& out) {
    // A null node fails both casts and adds nothing, so callers need no null check of their own.
    // Values that are neither a dictionary nor an array end the descent.
    if (auto* dict = dynamic_cast<const engine::Dictionary*>(node)) {
        for (const std::string& key : dict->allKeys()) {
            const engine::Ref* child = dict->objectForKey(key);
            if (key == "objectId") {
                // A value under "objectId" is taken only when it is a string, and it is never
                // descended into. Duplicates are kept: a dictionary with objectId "a" whose list
                // holds objects "b" and "a" yields "a" twice.
                if (auto* s = dynamic_cast<const engine::String*>(child)) out.push_back(s->getString());
            } else {
                collectObjectIds(child, out);
            }
        }
    } else if (auto* array = dynamic_cast<const engine::Array*>(node)) {
        for (std::size_t i = 0; i < array->count(); ++i) collectObjectIds(array->objectAtIndex(i), out);
    }
}

}  // namespace

// The result is inverted: true means the condition failed. That lets a caller write if
// (Assert(...)) return, so a new check must state what has to hold, not what is wrong.
bool Network::Assert(bool condition, const char* message) const {
    (void)message;  // the builders' refusals are silent
    return !condition;
}

std::string Network::intToString(int value) {
    // 32 bytes leave ample room: the longest 32-bit value, -2147483648, takes 11 characters and
    // the terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

std::string Network::floatToString(float value) {
    char buf[64];
    // Rounds to two decimals, so 3.14159 becomes "3.14". The largest float has 39 digits before
    // the point; with a sign, two decimals and the terminator it still fits in 64 bytes.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

engine::String* Network::stringToCCString(const std::string& text) { return engine::String::create(text); }
engine::String* Network::intToCCString(int value) { return engine::String::create(intToString(value)); }
engine::String* Network::floatToCCString(float value) { return engine::String::create(floatToString(value)); }

// Header callback for libcurl, called with one piece of the answer's headers at a time. The stream
// pointer must be the address of a std::ostringstream, since the cast from void* checks nothing.
// It returns the full byte count because libcurl treats any other number as an error and ends the
// transfer.
size_t Network::writerHeader(char* data, size_t size, size_t count, void* stream) {
    static_cast<std::ostringstream*>(stream)->write(data, static_cast<std::streamsize>(size * count));
    return size * count;
}

// Stores a pair of readings, local and server, taken at the same moment; currentServerTime() works
// from the two together, so they must be replaced together.
void Network::initiateServerTime(int serverSeconds) {
    localClockAtSync_ = nowSeconds();
    // Zero stands for no server time. The local reading is then used for both clocks, the offset
    // is nil and currentServerTime() simply follows the device.
    serverClockAtSync_ = serverSeconds != 0 ? serverSeconds : localClockAtSync_;
    serverClockSynced_ = true;
}

int Network::currentServerTime() const {
    if (!serverClockSynced_) return nowSeconds();
    // Adds the local time elapsed since the sync to the server's reading. With local 1000 and
    // server 1300 at the sync, a local clock of 1010 gives 1310. A device clock that was wrong
    // from the start cancels out, but one changed after the sync shifts the result until the next
    // initiateServerTime().
    return serverClockAtSync_ + (nowSeconds() - localClockAtSync_);
}

// Only the user name is required here. The other values are handed to buildUrl() whatever they
// hold, so a report with gaps is still sent.
bool Network::sendCrashLogToServer(const std::string& user, const std::string& deviceId, int level, int cash,
                                   const std::string& appVersion, const std::string& deviceType,
                                   const std::string& deviceOs, const std::string& reason,
                                   const std::string& description, const std::string& displayName, int score,
                                   int coins) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    // The keys carry their own separators: the first begins with "?" and the later ones with "&".
    // A new parameter therefore goes after the user name and brings its own "&".
    return fetchStatus(buildUrl("/game-crash/add.plist", {{"?username=", user},
                                                          {"&deviceID=", deviceId},
                                                          {"&level=", intToString(level)},
                                                          {"&cash=", intToString(cash)},
                                                          {"&appVersion=", appVersion},
                                                          {"&deviceType=", deviceType},
                                                          {"&deviceOs=", deviceOs},
                                                          {"&reason=", reason},
                                                          {"&description=", description},
                                                          {"&displayName=", displayName},
                                                          {"&score=", intToString(score)},
                                                          {"&coins=", intToString(coins)}}));
}

// Follows the same pattern as sendCrashLogToServer(): an empty user name is refused before any
// request, and the contact fields are not checked, so an empty email or phone does not stop the
// mail.
bool Network::sendSupportMail(const std::string& user, const std::string& udid, const std::string& name,
                              const std::string& email, const std::string& phone, const std::string& description,
                              const std::string& appVersion, const std::string& deviceOS,
                              const std::string& deviceType, const std::string& displayName, int score, int coins,
                              int cash, int level) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    return fetchStatus(buildUrl("/support/send.plist", {{"?username=", user},
                                                        {"&udid=", udid},
                                                        {"&name=", name},
                                                        {"&email=", email},
                                                        {"&phone=", phone},
                                                        {"&description=", description},
                                                        {"&appVersion=", appVersion},
                                                        {"&deviceOS=", deviceOS},
                                                        {"&deviceType=", deviceType},
                                                        {"&displayName=", displayName},
                                                        {"&score=", intToString(score)},
                                                        {"&coins=", intToString(coins)},
                                                        {"&cash=", intToString(cash)},
                                                        {"&level=", intToString(level)}}));
}

// Takes the player's figures from a dictionary and refuses a null one. The checks test that a key
// is present, not what its value is. sessionCount, localCount and deviceName are read without a
// check, so a dictionary may lack them and the request still goes out.
bool Network::updateScoreInfo(const std::string& user, engine::Dictionary* info) {
    if (!info) return false;
    if (Assert(info->hasKey("name"), "name key cannot be NIL")) return false;
    if (Assert(info->hasKey("experience"), "score key cannot be NIL")) return false;
    if (Assert(info->hasKey("level"), "level key cannot be NIL")) return false;
    if (Assert(info->hasKey("gems"), "coins key cannot be NIL")) return false;
    if (Assert(info->hasKey("ticketStubs"), "cash key cannot be NIL")) return false;
    if (Assert(info->hasKey("udid"), "[[UIDevice currentDevice] uniqueIdentifier] value cannot be NIL")) return false;
    // The "experience" entry feeds both the score and the experience parameter, which is why the
    // check on that key speaks of a score. The udid entry's key text also carries an appVersion
    // parameter with no value.
    return fetchStatus(buildUrl("/users/add-score.plist", {{"?username=", user},
                                                           {"&name=", info->stringForKey("name")},
                                                           {"&score=", info->stringForKey("experience")},
                                                           {"&experience=", info->stringForKey("experience")},
                                                           {"&level=", info->stringForKey("level")},
                                                           {"&ticketStubs=", info->stringForKey("ticketStubs")},
                                                           {"&gems=", info->stringForKey("gems")},
                                                           {"&appVersion=&udid=", info->stringForKey("udid")},
                                                           {"&sessionCount=", info->stringForKey("sessionCount")},
                                                           {"&localCount=", info->stringForKey("localCount")},
                                                           {"&deviceName=", info->stringForKey("deviceName")}}));
}

// Posts to the same address as the dictionary overload, but here score and experience are separate
// arguments and may differ, and a Facebook id and a version are sent as well.
bool Network::updateScoreInfo(const std::string& user, const std::string& name, const std::string& facebookId,
                              const std::string& version, int score, int level, int ticketStubs, int gems,
                              int experience) {
    if (Assert(!user.empty(), "Username cannot be Empty")) return false;
    return fetchStatus(buildUrl("/users/add-score.plist", {{"?username=", user},
                                                           {"&name=", name},
                                                           {"&score=", intToString(score)},
                                                           {"&level=", intToString(level)},
                                                           {"&facebookId=", facebookId},
                                                           {"&appVersion=", version},
                                                           {"&ticketStubs=", intToString(ticketStubs)},
                                                           {"&gems=", intToString(gems)},
                                                           {"&experience=", intToString(experience)}}));
}

// Fetches the server's time into a file and reads "cts" back from it. A failed fetch, an
// unreadable file and a missing key all give -1. Test for that before passing the result to
// initiateServerTime(), which replaces only 0 with the local clock and would take -1 as a real
// time.
int Network::getTimeStamp() {
    std::string path = cacheFile("Resources", "/TimeStamp.plist");
    if (!fetchToFile(buildUrl("/tembolaria/ts.plist", {}), path, true)) return -1;
    engine::Dictionary* answer = engine::PropertyList::dictionaryWithContentsOfFile(path);
    return answer && answer->hasKey("cts") ? answer->intForKey("cts") : -1;
}

bool Network::endSessionWithServer(const std::string& user) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    return fetchStatus(buildUrl("/users/end-session.plist", {{"?username=", user}}));
}

// The token travels with the start-session request; there is no separate address for it. The user
// and device id must be filled, while an empty token is still sent.
bool Network::updateDeviceTokenToServer(const std::string& user, const std::string& deviceId,
                                        const std::string& deviceToken, const std::string& appVersion) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    if (Assert(!deviceId.empty(), "deviceId cannot be NIL")) return false;
    return fetchStatus(buildUrl("/users/start-session.plist", {{"?username=", user},
                                                               {"&deviceId=", deviceId},
                                                               {"&deviceToken=", deviceToken},
                                                               {"&appVersion=", appVersion}}));
}

// The cache file has one fixed name for all users, so an answer held there may belong to another
// user. The user name is not part of the path, so it needs no SafeName check here.
engine::Dictionary* Network::getGameImageVersionsForUserName(const std::string& user) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return nullptr;
    return fetchDictionary(buildUrl("/game-info/image-versions.plist", {{"?username=", user}}), "DownloadedFiles",
                           "/ImageVersions.plist");
}

// The version may be empty, the quality may not. The target is the same Images folder in which
// downloadAllRequiredImagesForTheSessionWithFlag() looks for pictures.
bool Network::downloadGameImageVersion(const std::string& user, const std::string& version,
                                       const std::string& quality) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    if (Assert(!quality.empty(), "quality cannot be NIL")) return false;
    return fetchAndUnzip(buildUrl("/game-info/download-images.plist",
                                  {{"?username=", user}, {"&version=", version}, {"&quality=", quality}}),
                         cacheFile("Resources", "/Images.zip"), cacheFile("Images", "/"));
}

// The owner flag picks both the archive name and the target folder, so a guest's session does not
// replace the player's own. Use the same flag afterwards for
// downloadAllRequiredImagesForTheSessionWithFlag(), which reads SessionInfo.plist from that
// folder.
bool Network::downloadServerSession(const std::string& user, bool owner, const std::string& deviceId) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    std::string zip = owner ? "/OwnerGameSession.zip" : "/GuestGameSession.zip";
    return fetchAndUnzip(buildUrl("/users/get-static-session.plist", {{"?username=", user}, {"&deviceId=", deviceId}}),
                         cacheFile("DownloadedFiles", zip), cacheFile(owner ? "OwnerSession" : "GuestSession", "/"));
}

// Asks for the headers first and downloads the body only when they do not rule it out. True can
// therefore mean that nothing was written: if the marker's value starts with "0", the file at path
// is left as it was.
bool Network::sendServerSessionRequset(const std::string& url, const std::string& path) {
    // str("") drops the text of the previous request and clear() resets the stream's error state;
    // neither does the other's work. uploadSessionFiles() fills the same stream, so without this
    // an old marker could be found below.
    headerStream_.str("");
    headerStream_.clear();
    bool done = false;
    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Turns the request into a HEAD, so the server sends headers and no body. That is why
        // transfer() gets no file to write to.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Network::writerHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headerStream_);
        done = transfer(curl, nullptr);
        curl_easy_cleanup(curl);
    }
    static const std::string kMarker = "sk_manually_modified: ";
    std::string headers = headerStream_.str();
    // Headers from a failed transfer are ignored. Failure and a missing marker both end in npos
    // and so fall through to the full download.
    std::string::size_type at = done ? headers.find(kMarker) : std::string::npos;
    // Compares just the one character after the marker: "sk_manually_modified: 0" skips the
    // download, "sk_manually_modified: 1" does not. The search is exact, down to letter case and
    // the single space after the colon.
    if (at != std::string::npos && headers.compare(at + kMarker.size(), 1, "0") == 0) return true;
    return sendGetRequestAndStoreResponceToFile(url, path);
}

// Needs zipPacker_ to be open already; uploadSessionFiles() sees to that. Each level of folders
// extends the prefix, so with folder "/s" and an empty prefix the file "/s/a/b.txt" is stored as
// "a/b.txt". Folders get no entry of their own, so an empty one leaves no trace in the archive.
bool Network::addFilesToZip(const std::string& folder, const std::string& prefixInZip) {
    if (!zipPacker_) return false;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool ok = true;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // Without this the walk would enter the folder itself and its parent and recurse without
        // end.
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        struct stat st;
        // An entry that cannot be examined is passed over and does not turn the result to false.
        // stat() follows links, so a linked file or folder is treated like a real one.
        if (::stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // The call stands to the left of && so that it runs even after an earlier failure: the
            // rest is still packed, and ok stays false once anything has failed. The file branch
            // below keeps the same order.
            ok = addFilesToZip(path, prefixInZip + name + "/") && ok;
        } else if (S_ISREG(st.st_mode)) {
            ok = zipPacker_->addFileToZip(path, prefixInZip + name) && ok;
        }
    }
    ::closedir(dir);
    return ok;
}

// Packs the folder, posts the archive as a form and stores the server's answer. The archive is
// removed after the upload, whether or not it succeeded, and the stored answer is replaced only on
// full success.
bool Network::uploadSessionFiles(const std::string& user, const std::string& folder) {
    if (Assert(!folder.empty(), "fileName cannot be NIL")) return false;
    std::string zipPath = cacheFile("DownloadedFiles", "/Session.zip");
    // Lets go of a packer still held from before, since the next line overwrites the pointer.
    engine::safeRelease(zipPacker_);
    zipPacker_ = ZipArchive::create();
    bool packed = zipPacker_->CreateZipFile2(zipPath);
    packed = packed && addFilesToZip(folder, "");
    // CloseZipFile2() comes first in the expression so that the archive is closed even when
    // packing failed. Swapping the operands would skip the close in that case.
    packed = zipPacker_->CloseZipFile2() && packed;
    engine::safeRelease(zipPacker_);
    if (!packed) {
        engine::log("cannot pack the session folder %s", folder.c_str());
        return false;
    }

    std::string answerPath = cacheFile("DownloadedFiles", "/UploadResponceFile.plist");
    // mkstemp() needs the six X at the end and writes the name it chose over them, so from then on
    // temp holds the real path. Keeping the file beside its final place lets rename() swap it in
    // within one file system.
    std::string temp = answerPath + ".partXXXXXX";
    int fd = ::mkstemp(temp.data());
    FILE* answer = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!answer) {
        // A successful fdopen() hands the descriptor to the stream, and fclose() closes it. If
        // fdopen() fails, the descriptor is still ours and must be closed here.
        if (fd >= 0) ::close(fd);
        ::unlink(zipPath.c_str());
        return false;
    }
    // Frees a handle still stored from earlier. The member is set back to null after the cleanup
    // further down, so the same handle is not freed twice.
    if (easyHandle_) curl_easy_cleanup(static_cast<CURL*>(easyHandle_));
    CURL* curl = curl_easy_init();
    easyHandle_ = curl;
    // Set before the handle is tested: if curl_easy_init() gave null, the block below is skipped
    // and this code makes the final check fail.
    lastResultCode_ = CURLE_FAILED_INIT;
    if (curl) {
        std::string url = buildUrl("/users/add-static-session.plist", {});
        curl_mime* form = curl_mime_init(curl);
        curl_mimepart* part = curl_mime_addpart(form);
        curl_mime_name(part, "username");
        curl_mime_data(part, user.c_str(), CURL_ZERO_TERMINATED);
        part = curl_mime_addpart(form);
        curl_mime_name(part, "staticFile");
        // libcurl reads the file while the transfer runs, not at this call, so the archive has to
        // stay on disk until transfer() has returned.
        curl_mime_filedata(part, zipPath.c_str());
        curl_mime_filename(part, "Session.zip");
        headerStream_.str("");
        headerStream_.clear();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // The handle only refers to the form and does not take it over. The form must outlive the
        // transfer and is freed by hand afterwards.
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Network::writerHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headerStream_);
        int rc = 0;
        // transfer() can report failure while rc still says CURLE_OK. Such a case is recorded as
        // an aborted transfer, so that lastResultCode_ does not show success for an upload that
        // failed.
        if (!transfer(curl, answer, &rc) && rc == CURLE_OK) rc = CURLE_ABORTED_BY_CALLBACK;
        lastResultCode_ = rc;
        curl_mime_free(form);
        curl_easy_cleanup(curl);
        easyHandle_ = nullptr;
    }
    // fclose() goes first: it closes the file whatever the transfer did, and it flushes the
    // buffered data, so a full disk that shows up only then also counts as a failure.
    bool ok = std::fclose(answer) == 0 && lastResultCode_ == CURLE_OK;
    // The rename is tried only when all before it went well. Otherwise the partial file is deleted
    // and an answer from an earlier upload stays in place.
    if (!ok || std::rename(temp.c_str(), answerPath.c_str()) != 0) {
        ::unlink(temp.c_str());
        ok = false;
    }
    ::unlink(zipPath.c_str());
    return ok;
}

engine::Dictionary* Network::getNeighboursList(const std::string& user, const std::string& deviceId) {
    // The user name becomes part of the cache file's name, so it must also pass as a file name,
    // not merely be filled. The other lists that are kept per user make the same double check.
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    return fetchDictionary(buildUrl("/neighbours/list.plist", {{"?username=", user}, {"&deviceId=", deviceId}}),
                           "Resources", "/NeighboursListFor" + user + ".plist");
}

engine::Dictionary* Network::getShowcaseUsersList(const std::string& user, const std::string& deviceId) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    return fetchDictionary(buildUrl("/users/random.plist", {{"?username=", user}, {"&deviceId=", deviceId}}),
                           "Resources", "/ShowcaseUsersListFor" + user + ".plist");
}

engine::Dictionary* Network::getRandomUsersList(const std::string& user, int limit, const std::string& deviceId) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    // Zero and negative limits are refused here, before any request is made.
    if (Assert(limit > 0, "Limit cannot be 0 or -ve")) return nullptr;
    return fetchDictionary(buildUrl("/users/random-users.plist", {{"?username=", user},
                                                                  {"&limit=", intToString(limit)},
                                                                  {"&deviceId=", deviceId}}),
                           "Resources", "/RandomUsersListFor" + user + ".plist");
}

// Both names go into the address and not into a file path, so being filled is enough. The result
// tells how the request went; no list is returned or stored.
bool Network::addNeighbour(const std::string& user, const std::string& neighbourName, const std::string& deviceId) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    if (Assert(!neighbourName.empty(), "neighbourName cannot be NIL")) return false;
    return fetchStatus(buildUrl("/neighbours/request.plist", {{"?username=", user},
                                                              {"&neighbourName=", neighbourName},
                                                              {"&deviceId=", deviceId}}));
}

bool Network::addFriendsList(const std::string& user, const std::vector<std::string>& friends) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    // An empty list is refused here, unlike in getFacebookFriends() and
    // getDetailedInfoOfFriends(), which send it on as an empty parameter.
    if (Assert(!friends.empty(), "friendsList cannot be NULL")) return false;
    // The ids are encoded one by one so the commas between them stay commas.
    return fetchStatus(buildUrl("/users/add-friends.plist", {{"?username=", user}}) + "&friends=" + joined(friends));
}

engine::Dictionary* Network::getFriendsList(const std::string& user) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    return fetchDictionary(buildUrl("/users/get-friends.plist", {{"?username=", user}}), "Resources",
                           "/FriendsListFor" + user + ".plist");
}

engine::Dictionary* Network::getFacebookFriends(const std::string& user, const std::vector<std::string>& friends) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    return fetchDictionary(
        buildUrl("/users/get-facebook-friends.plist", {{"?username=", user}}) + "&friends=" + joined(friends),
        "Resources", "/FacebookFriendsFor" + user + ".plist");
}

// Sends the ids the same way as getFacebookFriends() but keeps the answer under its own file name,
// so the two results for one user do not overwrite each other.
engine::Dictionary* Network::getDetailedInfoOfFriends(const std::string& user,
                                                      const std::vector<std::string>& friends) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    return fetchDictionary(
        buildUrl("/users/get-friends-details.plist", {{"?username=", user}}) + "&friends=" + joined(friends),
        "Resources", "/FriendsDetailsFor" + user + ".plist");
}

engine::Dictionary* Network::getInappPurchasesCash(const std::string& user, int level) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    return fetchDictionary(
        buildUrl("/users/get-inapp-purchases.plist", {{"?username=", user}, {"&level=", intToString(level)}}),
        "Resources", "/InappPurchasesFor" + user + ".plist");
}

// The user, device and purchase type must be filled, and amount and level must be at least 1. The
// sandbox mark, cash, version, device type and country are passed on unchecked, so a cash of 0 is
// accepted.
bool Network::addInappPurchase(const std::string& user, const std::string& deviceID, int amount,
                               const std::string& purchaseType, const std::string& sandbox, int level, int cash,
                               const std::string& appVersion, const std::string& deviceType,
                               const std::string& countryName) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    if (Assert(!deviceID.empty(), "deviceID cannot be NIL")) return false;
    if (Assert(amount > 0, "amount cannot be 0 or -ve")) return false;
    if (Assert(!purchaseType.empty(), "purchaseType cannot be NIL")) return false;
    if (Assert(level > 0, "level cannot be 0 or -ve")) return false;
    return fetchStatus(buildUrl("/users/inapp-purchase.plist", {{"?username=", user},
                                                                {"&deviceID=", deviceID},
                                                                {"&amount=", intToString(amount)},
                                                                {"&purchaseType=", purchaseType},
                                                                {"&sandbox=", sandbox},
                                                                {"&level=", intToString(level)},
                                                                {"&cash=", intToString(cash)},
                                                                {"&appVersion=", appVersion},
                                                                {"&deviceType=", deviceType},
                                                                {"&countryName=", countryName}}));
}

// Beyond the user, only sync is required. The type, status and sender are passed on as given and
// may be empty. Calls with different values share one file per user, so it does not show which of
// them produced it.
engine::Dictionary* Network::receivedMessages(const std::string& user, const std::string& sync,
                                              const std::string& messageType, const std::string& status,
                                              const std::string& senderUsername) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    if (Assert(!sync.empty(), "sync cannot be NIL")) return nullptr;
    return fetchDictionary(buildUrl("/messages/get.plist", {{"?username=", user},
                                                            {"&sync=", sync},
                                                            {"&messageType=", messageType},
                                                            {"&status=", status},
                                                            {"&senderUsername=", senderUsername}}),
                           "Resources", "/ReceivedMessagesFor" + user + ".plist");
}

engine::Dictionary* Network::getOfferDetails(const std::string& user, const std::string& offers,
                                             const std::string& ack) {
    if (Assert(!user.empty(), "Username cannot be NIL") || !SafeName::checkFileName(user, "user name")) return nullptr;
    if (Assert(!offers.empty(), "offers cannot be NIL")) return nullptr;
    return fetchDictionary(buildUrl("/offers/get.plist", {{"?username=", user}, {"&offers=", offers}, {"&ack=", ack}}),
                           "Resources", "/OffersFor" + user + ".plist");
}

// Fetches the objects a session mentions whose pictures are not on disk yet. The session must
// already be unpacked, as downloadServerSession() does with the same flag; without a readable
// SessionInfo.plist nothing happens, and the caller is not told.
void Network::downloadAllRequiredImagesForTheSessionWithFlag(bool owner) {
    std::string sessionInfo = cacheFile(owner ? "OwnerSession" : "GuestSession", "/SessionInfo.plist");
    engine::Dictionary* session = engine::PropertyList::dictionaryWithContentsOfFile(sessionInfo);
    if (!session) return;
    std::vector<std::string> ids;
    collectObjectIds(session, ids);
    const std::string images = cacheFile("Images", "");
    for (const std::string& id : ids) {
        // The ids come from a downloaded file and end up in a path, so one that is no plain file
        // name is skipped and the rest go on.
        if (!SafeName::isFileName(id)) continue;
        char picture[1024];
        std::snprintf(picture, sizeof picture, "%s/%s_1.png", images.c_str(), id.c_str());
        // The first picture stands for the whole object: if "tree_1.png" exists, "tree" is not
        // fetched. The test runs just before each download, so a repeated id costs no second fetch
        // once its picture is there. The result is not looked at, and one failure does not stop
        // the loop.
        if (::access(picture, F_OK) != 0) downloadGameObject(getDeviceID(), id, "hd");
    }
}
