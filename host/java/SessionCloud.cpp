/*
 * Copies session files between the cache folder and a per-identity cloud folder, with modification
 * times deciding which side is newer. upload fills a ".next" folder and swaps it in by renames,
 * keeping the previous copy as ".old" until the swap is done. download and forceDownload find
 * their source through wholeCopy, which knows about that swap. download compares the newest times
 * of both sides, while forceDownload ignores times and replaces only local files that do not
 * parse. The comparison works only because copyKeepingTime carries the times along in both
 * directions.
 */
#include "host/java/SessionCloud.h"

#include <json/json.h>

#include <memory>

#include "engine/base/Log.h"
#include "host/java/DeviceIdentity.h"
#include "host/java/FileTools.h"

namespace {
constexpr const char* kNextCopy = ".next";
constexpr const char* kOldCopy = ".old";
}  // namespace

bool SessionCloud::isSessionFile(const std::string& name) {
    // Hidden files (a write's leftover temporaries, a save's pending pair) and odd names are not
    // session files.
    return FileTools::isSafeName(name) && name.front() != '.';
}

// The time is read before the bytes are copied. If the source is saved again in between, the copy
// carries the older time and cannot pass for newer than it is.
bool SessionCloud::copyKeepingTime(const std::string& from, const std::string& to) {
    const long long changed = FileTools::modifiedNanos(from);
    if (!FileTools::copyWhole(from, to)) return false;
    // The copy keeps the time of the save it holds: that is what the next sync compares.
    if (changed >= 0) FileTools::setModifiedNanos(to, changed);
    return true;
}

// An empty or unreadable file counts as not being an object, so forceDownload replaces it as it
// does a broken one.
bool SessionCloud::isJsonObject(const std::string& path) {
    std::string text;
    if (!FileTools::readWhole(path, text) || text.empty()) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject();
}

// The folder must end in "/", since names are appended to it directly. Starting at -1 lets
// download tell a folder without files from one with old files.
long long SessionCloud::newestChange(const std::string& folder) {
    long long newest = -1;
    for (const std::string& name : FileTools::filesIn(folder)) {
        const long long changed = FileTools::modifiedNanos(folder + name);
        if (changed > newest) newest = changed;
    }
    return newest;
}

// The plain folder comes first because upload only renames a finished copy into it. A ".next"
// folder is not considered, as it may be half filled. The result ends in "/" so that callers can
// append file names.
std::string SessionCloud::wholeCopy(const std::string& cloudFolder, const std::string& identity) {
    const std::string base = FileTools::withTrailingSlash(cloudFolder) + identity;
    if (FileTools::isFolder(base)) return base + "/";
    // An upload stopped between its two renames: the old copy is still whole.
    if (FileTools::isFolder(base + kOldCopy)) return base + kOldCopy + "/";
    return "";
}

// The order of steps keeps a whole copy reachable throughout: fill ".next", move the current copy
// to ".old", move ".next" into place, then drop ".old". An early return leaves either the current
// folder or ".old" for wholeCopy to find.
bool SessionCloud::upload(const std::string& cacheFolder, const std::string& cloudFolder,
                          const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        engine::log("session: upload refused, no usable device identity");
        return false;
    }
    const std::string from = FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/";
    std::vector<std::string> names;
    for (const std::string& name : FileTools::filesIn(from)) {
        if (isSessionFile(name)) {
            names.push_back(name);
        } else {
            engine::log("session: skipping %s", name.c_str());
        }
    }
    if (names.empty()) {
        // An empty upload would wipe the cloud's copy.
        engine::log("session: nothing to upload in %s", from.c_str());
        return false;
    }
    const std::string cloud = FileTools::withTrailingSlash(cloudFolder);
    const std::string base = cloud + identity;
    const std::string next = base + kNextCopy + "/";
    // A stopped upload may have left files here; without this they would be mixed into the new
    // copy.
    FileTools::removeFolder(next);
    if (!FileTools::makeFolders(next)) {
        engine::log("session: cannot create %s", next.c_str());
        return false;
    }
    for (const std::string& name : names) {
        if (!copyKeepingTime(from + name, next + name)) {
            engine::log("session: cannot copy %s to %s", (from + name).c_str(), next.c_str());
            FileTools::removeFolder(next);
            return false;
        }
    }
    FileTools::syncFolder(next);
    // Swap the new copy in; a stop between the renames leaves the old copy whole under ".old".
    const std::string old = base + kOldCopy;
    // When the plain folder is missing, ".old" may be the only whole copy, so it is left alone
    // until the new one is in place.
    if (FileTools::isFolder(base)) {
        FileTools::removeFolder(old);
        if (!FileTools::renamePath(base, old)) {
            engine::log("session: cannot replace the cloud copy %s", base.c_str());
            FileTools::removeFolder(next);
            return false;
        }
    }
    // If this fails, the previous copy is still found under ".old".
    if (!FileTools::renamePath(next, base)) {
        engine::log("session: cannot move the new cloud copy into %s", base.c_str());
        return false;
    }
    FileTools::syncFolder(cloud);
    // The fallback goes last, once the new copy stands under its final name and the cloud folder
    // has been synced.
    FileTools::removeFolder(old);
    return true;
}

// One comparison decides for the whole folder, not file by file. With local files at times 100 and
// 200, a cloud copy whose newest file is 200 is not taken, one at 300 is.
bool SessionCloud::download(const std::string& cacheFolder, const std::string& cloudFolder,
                            const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        engine::log("session: download refused, no usable device identity");
        return false;
    }
    const std::string from = wholeCopy(cloudFolder, identity);
    if (from.empty() || FileTools::filesIn(from).empty()) {
        engine::log("session: the cloud holds no session for %s", identity.c_str());
        return false;
    }
    const std::string to = FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/";
    const long long local = newestChange(to);
    const long long cloud = newestChange(from);
    // Equal times count as the same save, because copies keep the time of their source. Keeping
    // the local files is a success, hence true.
    if (local >= 0 && cloud <= local) {
        engine::log("session: sync kept the local save: it is as new as the cloud copy or newer");
        return true;
    }
    engine::log("session: sync took the cloud copy: %s",
                local < 0 ? "there is no local save" : "it is newer than every local save");
    if (!FileTools::makeFolders(to)) {
        engine::log("session: cannot create %s", to.c_str());
        return false;
    }
    // A failed file does not stop the loop; the others are still copied and the result is false.
    bool ok = true;
    for (const std::string& name : FileTools::filesIn(from)) {
        if (!isSessionFile(name)) continue;
        if (!copyKeepingTime(from + name, to + name)) {
            engine::log("session: cannot copy %s to %s", (from + name).c_str(), to.c_str());
            ok = false;
        }
    }
    if (ok) FileTools::syncFolder(to);
    return ok;
}

// Works on files that already exist locally, so it neither creates the session folder nor adds
// files. It returns true when nothing needed replacing.
bool SessionCloud::forceDownload(const std::string& cacheFolder, const std::string& cloudFolder,
                                 const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        engine::log("session: download refused, no usable device identity");
        return false;
    }
    const std::string from = wholeCopy(cloudFolder, identity);
    if (from.empty() || FileTools::filesIn(from).empty()) {
        engine::log("session: the cloud holds no session for %s", identity.c_str());
        return false;
    }
    const std::string to = FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/";
    int replaced = 0;
    bool ok = true;
    for (const std::string& name : FileTools::filesIn(from)) {
        // The isFile test matters: isJsonObject is also false for a missing file, which would then
        // be brought in from the cloud.
        if (!isSessionFile(name) || !FileTools::isFile(to + name) || isJsonObject(to + name)) continue;
        if (copyKeepingTime(from + name, to + name)) {
            ++replaced;
        } else {
            engine::log("session: cannot copy %s to %s", (from + name).c_str(), to.c_str());
            ok = false;
        }
    }
    engine::log("session: forced sync took the cloud copy of %d unreadable files", replaced);
    return ok;
}
