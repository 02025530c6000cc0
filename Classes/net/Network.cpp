/*
 * Carries out the client's blocking requests, each on a curl handle of its own. A typical request
 * checks its arguments, has buildUrl form the address and calls fetchToFile, which opens a
 * temporary file, lets getInto run the GET into it and renames it into place. The stored answer is
 * then read for its status or unpacked as a zip. Each run goes through transfer, which applies the
 * configured limits and overwrites serverUnreachable_. Image versions and support mail go to the
 * Java bridge instead.
 */
#include "net/Network.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include <curl/curl.h>

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "net/JavaBridge.h"
#include "net/NetworkTransfer.h"
#include "net/SafeName.h"
#include "net/UrlCodec.h"
#include "net/ZipArchive.h"
#include "shell/DeviceHandler.h"

namespace {

Network* instance = nullptr;

// A null answer, as from a file that could not be read, counts as failure.
bool isSuccess(const engine::Dictionary* answer) { return answer && answer->stringForKey("status") == "success"; }

}  // namespace

Network* Network::sharedInstance() {
    if (!instance) {
        // libcurl's global set-up has to come before the first handle, and every request needs the
        // instance first.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        instance = new Network();
    }
    return instance;
}

void Network::destroyInstance() {
    // The settings and player ids go with the instance; a later sharedInstance starts again from
    // the defaults.
    delete instance;
    instance = nullptr;
}

Network::Network() = default;

Network::~Network() {
    if (easyHandle_) curl_easy_cleanup(static_cast<CURL*>(easyHandle_));
    engine::safeRelease(zipPacker_);
}

// Trailing slashes are dropped because buildUrl appends kApiPath, which begins with one.
void Network::setServerAddress(const std::string& address) {
    serverAddress_ = address;
    while (!serverAddress_.empty() && serverAddress_.back() == '/') serverAddress_.pop_back();
}

std::string Network::getProbeAddress() const {
    if (!probeAddress_.empty()) return probeAddress_;
    std::string host = serverAddress_;
    std::string::size_type scheme = host.find("://");
    if (scheme != std::string::npos) host = host.substr(scheme + 3);
    // Cuts off any path: "host:8080/x" gives "host:8080". Without a slash, find returns npos and
    // the whole text is kept.
    return host.substr(0, host.find('/'));
}

void Network::setCachePath(const std::string& path) {
    cachePath_ = path;
    // An empty path stays empty, since that is what makes getCachePath fall back to the device's
    // folder.
    if (!cachePath_.empty() && cachePath_.back() != '/') cachePath_ += '/';
}

std::string Network::getCachePath() const {
    return cachePath_.empty() ? DeviceHandler::getInstance()->getCachePath() : cachePath_;
}

std::string Network::getCurrentPlayerId() { return currentPlayerId_; }
void Network::setCurrentPlayerId(std::string id) { currentPlayerId_ = std::move(id); }
std::string Network::getDeviceID() { return deviceId_.empty() ? DeviceHandler::getInstance()->getDeviceID() : deviceId_; }
void Network::setDeviceID(std::string id) { deviceId_ = std::move(id); }
std::string Network::getFacebookID() { return facebookId_; }
void Network::setFacebookID(std::string id) { facebookId_ = std::move(id); }

// Adds no separator between folder and file, so the file must begin with "/": "Images" and "/"
// give the folder "Images/" below the cache.
std::string Network::cacheFile(const std::string& folder, const std::string& file) const {
    return getCachePath() + folder + file;
}

std::string Network::buildUrl(const std::string& path, const std::vector<Param>& params) const {
    std::string url = serverAddress_ + kApiPath + path;
    // Each key carries its own "?" or "&" and "=", so the order and punctuation of the query are
    // the caller's business; only the value is encoded.
    for (const Param& p : params) url += std::string(p.key) + UrlCodec::encode(p.value);
    return url;
}

bool Network::transfer(void* curl, FILE* body, int* resultCode, bool probe, bool small) {
    NetworkTransfer::Limits limits;
    limits.connectTimeoutMs = connectTimeoutMs_;
    limits.stallTimeoutMs = stallTimeoutMs_;
    // A small answer or the probe gets the shorter deadline: with the defaults, 10000 ms instead
    // of 120000. It also applies when the overall deadline is lifted with 0, while a small
    // deadline of 0 leaves the overall one in force.
    limits.totalTimeoutMs = requestTimeoutMs_;
    // The probe and property lists are small answers: a short deadline of their own.
    if ((probe || small) && smallAnswerTimeoutMs_ > 0 &&
        (limits.totalTimeoutMs <= 0 || smallAnswerTimeoutMs_ < limits.totalTimeoutMs))
        limits.totalTimeoutMs = smallAnswerTimeoutMs_;
    limits.maxAnswerBytes = maxAnswerBytes_;
    limits.minBytesPerSecond = minBytesPerSecond_;
    limits.slowWindowMs = slowWindowMs_;
    int rc = 0;
    NetworkTransfer::Outcome outcome = NetworkTransfer::perform(curl, limits, body, &rc);
    if (resultCode) *resultCode = rc;
    // Set before the early return, so a completed run updates the flag too.
    serverUnreachable_ = NetworkTransfer::isUnreachable(outcome);
    if (outcome == NetworkTransfer::Outcome::Done) return true;
    // Only Failed carries a libcurl code to be explained; the other outcomes have their own
    // descriptions.
    const char* why = outcome == NetworkTransfer::Outcome::Failed ? curl_easy_strerror(static_cast<CURLcode>(rc))
                                                                   : NetworkTransfer::describe(outcome);
    // No route to the server is the probe's expected answer offline and is not logged.
    if (!probe) {
        engine::log("request failed: %s", why);
    } else if (outcome != NetworkTransfer::Outcome::CouldNotConnect) {
        engine::log("Request failed: %s", why);
    }
    return false;
}

// ---- transport

bool Network::sendGetRequestAndStoreResponceToFile(const std::string& url, FILE* file) {
    // The result changes meaning with the file: without one it is the server's status, with one
    // only that the transfer and the close succeeded.
    if (!file) return fetchStatus(url);
    return getInto(url, file, false);
}

bool Network::getInto(const std::string& url, FILE* file, bool small) {
    bool done = false;
    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        done = transfer(curl, file, nullptr, false, small);
        curl_easy_cleanup(curl);
    }
    // Closing writes out the last buffered bytes, so a full disk may show only here. It is done
    // before the result is combined, so the file is closed even when no handle could be made.
    bool closed = std::fclose(file) == 0;
    return done && closed;
}

bool Network::sendGetRequestAndStoreResponceToFile(const std::string& url, const std::string& path) {
    return fetchToFile(url, path);
}

bool Network::fetchToFile(const std::string& url, const std::string& path, bool small) {
    // With no cache folder, only an absolute path is accepted; a relative one would land in the
    // working directory.
    if (getCachePath().empty() && path.rfind('/', 0) != 0) return false;
    std::string temp = path + ".partXXXXXX";
    // mkstemp replaces the six X's in temp itself, so temp names the real file afterwards. It
    // creates the file with access for its owner only, hence the wider mode set below.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        engine::log("cannot write %s", path.c_str());
        return false;
    }
    ::fchmod(fd, 0644);
    FILE* file = ::fdopen(fd, "wb");
    // A failed fdopen leaves the descriptor open, so both it and the temporary file are cleaned up
    // here.
    if (!file) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // getInto has closed the file by the time it is renamed, and a failed transfer skips the
    // rename. The temporary file lies in the target's folder, so the rename replaces the old file
    // in one step.
    if (!getInto(url, file, small) || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool Network::fetchStatus(const std::string& url) {
    // Status requests share this one file, so each answer is read before another request replaces
    // it.
    std::string path = cacheFile("DownloadedFiles", "/ResponceFile.plist");
    if (!fetchToFile(url, path, true)) return false;
    return isSuccess(engine::PropertyList::dictionaryWithContentsOfFile(path));
}

engine::Dictionary* Network::fetchDictionary(const std::string& url, const std::string& folder,
                                             const std::string& file) {
    std::string path = cacheFile(folder, file);
    if (!fetchToFile(url, path, true)) return nullptr;
    engine::Dictionary* answer = engine::PropertyList::dictionaryWithContentsOfFile(path);
    // An answer without "success" gives null, just as a failed transfer does, though its file
    // stays in the cache.
    return isSuccess(answer) ? answer : nullptr;
}

bool Network::fetchAndUnzip(const std::string& url, const std::string& zipPath, const std::string& folder) {
    // fetchToFile leaves an older archive in place when it fails, so that one is deleted here;
    // unZipFile deletes it otherwise.
    if (!fetchToFile(url, zipPath)) {
        ::unlink(zipPath.c_str());
        return false;
    }
    return unZipFile(zipPath, folder);
}

bool Network::unZipFile(const std::string& zipPath, const std::string& folder) {
    ZipArchive* zip = ZipArchive::create();
    // The caps are set before the archive is opened, so they are in force for the whole unpacking.
    zip->setMaxUnpackedBytes(maxUnpackedBytes_);
    zip->setMaxEntries(maxArchiveEntries_);
    bool ok = zip->UnzipOpenFile(zipPath) && zip->UnzipFileTo(folder, true);
    // The close stands first in the condition so that it runs even after a failed unpacking; its
    // own failure also fails the result.
    ok = zip->UnzipCloseFile() && ok;
    ::unlink(zipPath.c_str());
    zip->release();
    return ok;
}

// ---- the loader's requests

bool Network::isNetworkConnected() {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    // The probe address has no scheme, so libcurl chooses the protocol, normally HTTP.
    std::string probe = getProbeAddress();
    curl_easy_setopt(curl, CURLOPT_URL, probe.c_str());
    // Only whether the page arrives matters: no file, the body is dropped.
    bool done = transfer(curl, nullptr, nullptr, true);
    curl_easy_cleanup(curl);
    return done;
}

bool Network::isExistedUser(const std::string& user) {
    // The name becomes part of a file name below, so it is checked before any path is built: "abc"
    // gives "CheckUserResponce_abc.plist".
    if (!SafeName::checkFileName(user, "user name")) return false;
    std::string path = cacheFile("Resources", "/CheckUserResponce_" + user + ".plist");
    if (!fetchToFile(buildUrl("/users/check.plist", {{"?username=", user}}), path, true)) return false;
    // Read into memory before the file is deleted. False can mean an unknown user or a failed
    // request; isServerUnreachable helps tell them apart.
    engine::Dictionary* answer = engine::PropertyList::dictionaryWithContentsOfFile(path);
    ::unlink(path.c_str());
    return isSuccess(answer);
}

bool Network::loginUser(const std::string& user, const std::string& displayName, const std::string& platform,
                        const std::string&) {
    // Assert returns true when its condition is false, so the branch taken is the refusal.
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    if (Assert(!displayName.empty(), "displayName cannot be NIL")) return false;
    if (Assert(!platform.empty(), "platform cannot be NIL. It should be either iphone or android")) return false;
    return fetchStatus(buildUrl("/users/login.plist", {{"?username=", user},
                                                       {"&deviceId=", user},
                                                       {"&udid=", user},
                                                       {"&name=", displayName},
                                                       {"&platform=", platform}}));
}

// The archive is stored as "DownloadedFiles/GameInfo.zip" and unpacked into "GameData/"; true
// means both steps succeeded.
bool Network::downloadGameInfo(const std::string& user) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    // The server spells this key "usernaem".
    return fetchAndUnzip(buildUrl("/game-info/download.json", {{"?usernaem=", user}}),
                         cacheFile("DownloadedFiles", "/GameInfo.zip"), cacheFile("GameData", "/"));
}

bool Network::downloadGameObject(const std::string& user, const std::string& code, const std::string& quality) {
    if (Assert(!user.empty(), "Username cannot be NIL")) return false;
    if (Assert(!code.empty(), "Code cannot be NIL")) return false;
    if (Assert(!quality.empty(), "Quality cannot be NIL")) return false;
    // Only the code is checked as a file name, since it names the zip: "tree1" is stored as
    // "Resources/tree1.zip" and unpacked into "Images/". The user and the quality go into the
    // query alone.
    if (!SafeName::checkFileName(code, "object code")) return false;
    // This request starts its query with "&": the server reads it that way.
    return fetchAndUnzip(buildUrl("/sprites/get.plist",
                                  {{"&username=", user}, {"&code=", code}, {"&quality=", quality}}),
                         cacheFile("Resources", "/" + code + ".zip"), cacheFile("Images", "/"));
}

// Handed to the Java side, so the limits here do not apply, serverUnreachable_ is not touched and
// the caller gets no result.
void Network::downloadImageVersions(const std::string& user) { downloadImageVersionsJNI(user); }

void Network::sendSupportMailJNICall(const std::string& name, const std::string& email, const std::string& text,
                                     int level, int points, int tickets, int bananas) {
    sendSupportMailJNI(name, email, text, level, points, tickets, bananas);
}
