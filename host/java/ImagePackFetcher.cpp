/*
 * Downloads the picture packs that the game's catalogue names but the image folder lacks. start()
 * runs one pass on a worker thread: the pass reads the catalogue, lists the object codes, drops
 * those whose first picture exists, and fetches the rest one by one. Each pack is downloaded to a
 * temporary archive, unpacked in a staging folder and then moved into place. The presence of the
 * first picture is the only record of a fetched pack, so a later pass picks up whatever is still
 * missing. The mutex guards the worker thread's start and join.
 */
#include "host/java/ImagePackFetcher.h"

#include <curl/curl.h>
#include <json/json.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "net/NetworkTransfer.h"
#include "net/SafeName.h"
#include "net/UrlCodec.h"
#include "net/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

// Groups whose objects the shop, the stalls' products dialogs, the ship screen and the quests
// picture from "Images/" + code + "_1.png".
const std::set<std::string>& picturedGroups() {
    static const std::set<std::string> groups = {"oc2", "oc3", "oc4", "oc5", "oc6", "oc28", "oc41", "oc42"};
    return groups;
}

// asString() throws on arrays and objects and converts numbers, so anything but a string becomes
// empty here.
std::string text(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

ImagePackFetcher::~ImagePackFetcher() { stop(); }

// Gives the codes in catalogue order, groups before quests, each once. Text that does not parse to
// an object gives an empty list.
std::vector<std::string> ImagePackFetcher::objectCodes(const std::string& catalogueText) {
    std::vector<std::string> codes;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(catalogueText);
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return codes;
    std::set<std::string> seen;
    auto add = [&](const std::string& code) {
        // The code becomes part of file names, so unsuitable ones are dropped; the set only
        // filters duplicates, while the vector keeps the order.
        if (SafeName::isFileName(code) && seen.insert(code).second) codes.push_back(code);
    };
    const Json::Value& groups = root["entityGroups"];
    if (groups.isArray()) {
        for (const Json::Value& group : groups) {
            // The object test must come before the subscript, which jsoncpp refuses on other kinds
            // of value. A missing code reads as empty and matches no group.
            if (!group.isObject() || !picturedGroups().count(text(group["code"]))) continue;
            const Json::Value& entities = group["entities"];
            if (!entities.isArray()) continue;
            for (const Json::Value& entity : entities)
                if (entity.isObject()) add(text(entity["code"]));
        }
    }
    // A quest task pictures the object it names.
    const Json::Value& quests = root["quests"];
    if (quests.isArray()) {
        for (const Json::Value& quest : quests) {
            if (!quest.isObject() || !quest["entities"].isArray()) continue;
            for (const Json::Value& task : quest["entities"]) {
                if (task.isObject() && picturedGroups().count(text(task["catCode"]))) add(text(task["code"]));
            }
        }
    }
    return codes;
}

std::vector<std::string> ImagePackFetcher::missingCodes(const std::vector<std::string>& codes,
                                                        const std::string& cacheFolder) {
    std::vector<std::string> missing;
    for (const std::string& code : codes)
        if (!isFile(cacheFolder + "Images/" + code + "_1.png")) missing.push_back(code);
    return missing;
}

std::string ImagePackFetcher::describe(const Pass& pass) {
    return "image packs: " + std::to_string(pass.fetched) + " fetched, " + std::to_string(pass.failed) +
           " failed, " + std::to_string(pass.left) + " left";
}

ImagePackFetcher::Pass ImagePackFetcher::runPass(const Settings& settings) {
    Pass pass;
    std::string catalogue;
    // If the file cannot be opened the catalogue stays empty, which leads to no codes and a pass
    // of zeros.
    if (FILE* file = std::fopen((settings.cacheFolder + "GameData/GameInfo.json").c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) catalogue.append(buffer, n);
        std::fclose(file);
    }
    const std::vector<std::string> missing = missingCodes(objectCodes(catalogue), settings.cacheFolder);
    // The steady clock keeps the time limit unaffected by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    size_t next = 0;
    for (; next < missing.size(); ++next) {
        const long spent = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        // Checked before each pack, not during one. Failures use up the pack limit too, so a
        // failing server cannot keep the pass going through the whole list; a time limit of 0 or
        // less means none.
        if (stopping_ || pass.fetched + pass.failed >= settings.maxPacks ||
            (settings.passTimeMs > 0 && spent >= settings.passTimeMs))
            break;
        if (fetchPack(settings, missing[next])) {
            ++pass.fetched;
        } else {
            ++pass.failed;
        }
    }
    // Counts only packs not tried: with 10 missing and a limit of 4, it is 6 even if some of the 4
    // failed.
    pass.left = static_cast<int>(missing.size() - next);
    return pass;
}

bool ImagePackFetcher::fetchPack(const Settings& settings, const std::string& code) {
    const std::string resources = settings.cacheFolder + "Resources/";
    const std::string images = settings.cacheFolder + "Images/";
    std::error_code ec;
    fs::create_directories(resources, ec);
    fs::create_directories(images, ec);

    // mkstemp() replaces the six X's in place with a unique ending and opens the file, so the
    // string holds the real name afterwards.
    std::string zipPath = resources + "ImagePack-" + code + ".zipXXXXXX";
    const int fd = ::mkstemp(zipPath.data());
    if (fd < 0) return false;
    FILE* body = ::fdopen(fd, "wb");
    if (!body) {
        ::close(fd);
        ::unlink(zipPath.c_str());
        return false;
    }
    // The server reads the game's form of this request, whose query starts with "&", and the
    // usual one; this side sends the usual one, which keeps its requests apart in the server's log.
    const std::string url = settings.serverAddress + settings.apiPath + "/sprites/get.plist?username=" +
                            UrlCodec::encode(settings.user) + "&code=" + UrlCodec::encode(code) + "&quality=hd";
    bool done = false;
    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        NetworkTransfer::Limits limits;
        limits.connectTimeoutMs = settings.connectTimeoutMs;
        limits.stallTimeoutMs = settings.stallTimeoutMs;
        limits.totalTimeoutMs = settings.requestTimeoutMs;
        limits.maxAnswerBytes = settings.maxAnswerBytes;
        long status = 0;
        done = NetworkTransfer::perform(curl, limits, body) == NetworkTransfer::Outcome::Done;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // A completed transfer may still carry an error page, so only status 200 counts as a pack.
        done = done && status == 200;
        curl_easy_cleanup(curl);
    }
    // Closing flushes the last bytes and can fail. It stands on the left so that it also runs
    // after a failed download, and it has to happen before the archive is opened by name.
    done = std::fclose(body) == 0 && done;

    // Unpacked aside first, so that the game's poll never meets half a pack; the first picture,
    // which the poll looks for, goes into place last.
    const std::string staging = resources + "ImagePack-" + code + "/";
    // Leftovers of an interrupted run would otherwise be moved into place along with the new pack.
    fs::remove_all(staging, ec);
    if (done) {
        ZipArchive* zip = ZipArchive::create();
        zip->setMaxUnpackedBytes(settings.maxUnpackedBytes);
        zip->setMaxEntries(settings.maxArchiveEntries);
        done = zip->UnzipOpenFile(zipPath) && zip->UnzipFileTo(staging, true);
        // The close is on the left so that it runs even when opening or unpacking failed.
        done = zip->UnzipCloseFile() && done;
        zip->release();
    }
    ::unlink(zipPath.c_str());
    if (!done) {
        fs::remove_all(staging, ec);
        return false;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(staging, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    const std::string first = code + "_1.png";
    // Names other than the first picture go to the front: for code "x", "x_1.png" and "x_2.png"
    // are moved as "x_2.png", then "x_1.png".
    std::stable_partition(names.begin(), names.end(), [&](const std::string& name) { return name != first; });
    bool moved = true;
    for (const std::string& name : names) {
        if (!SafeName::isFileName(name)) continue;
        moved = std::rename((staging + name).c_str(), (images + name).c_str()) == 0 && moved;
    }
    fs::remove_all(staging, ec);
    // A pack without its first picture counts as failed; its code stays missing and is asked for
    // again in a later pass.
    return moved && isFile(images + first);
}

// Returns false while a pass is running, and nothing is queued.
bool ImagePackFetcher::start(const Settings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) return false;
    // A finished thread remains joinable until joined, and assigning over a joinable std::thread
    // ends the program.
    if (worker_.joinable()) worker_.join();
    stopping_ = false;
    running_ = true;
    // The settings are captured by value because the pass outlives this call and the caller's
    // object may be gone.
    worker_ = std::thread([this, settings] {
        const Pass pass = runPass(settings);
        // A pass cut short by stop() is the program ending: its log may be gone already.
        if (!stopping_) engine::log("%s", describe(pass).c_str());
        running_ = false;
    });
    return true;
}

// Blocks until the current pass ends. It holds the mutex meanwhile, so a start() from another
// thread waits as well; the worker itself never takes the mutex.
void ImagePackFetcher::wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (worker_.joinable()) worker_.join();
}

void ImagePackFetcher::stop() {
    // The flag has to be set before waiting, or the pass would go on to its own limits. A pack
    // already under way is still finished first.
    stopping_ = true;
    wait();
}
