#include "host/java/SessionCloud.h"

#include <algorithm>

#include "host/java/DeviceIdentity.h"
#include "host/java/FileTools.h"
#include "engine/base/Log.h"

bool SessionCloud::mirror(const std::string& from, const std::string& to) {
    if (!FileTools::makeFolders(to)) {
        engine::log("session: cannot create %s", to.c_str());
        return false;
    }
    bool ok = true;
    std::vector<std::string> copied;
    for (const std::string& name : FileTools::filesIn(from)) {
        // Hidden files (a write's leftover temporaries among them) and odd names are not session files.
        if (!FileTools::isSafeName(name) || name.front() == '.') {
            engine::log("session: skipping %s", name.c_str());
            continue;
        }
        if (FileTools::copyWhole(from + name, to + name)) {
            copied.push_back(name);
        } else {
            engine::log("session: cannot copy %s to %s", (from + name).c_str(), to.c_str());
            ok = false;
        }
    }
    if (!ok) return false;
    for (const std::string& name : FileTools::filesIn(to)) {
        if (FileTools::isSafeName(name) && name.front() != '.' && std::find(copied.begin(), copied.end(), name) == copied.end()) {
            FileTools::removeFile(to + name);
        }
    }
    return true;
}

bool SessionCloud::upload(const std::string& cacheFolder, const std::string& cloudFolder,
                          const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        engine::log("session: upload refused, no usable device identity");
        return false;
    }
    std::string from = FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/";
    if (!FileTools::isFolder(from)) {
        engine::log("session: nothing to upload, %s is missing", from.c_str());
        return false;
    }
    return mirror(from, FileTools::withTrailingSlash(cloudFolder) + identity + "/");
}

bool SessionCloud::download(const std::string& cacheFolder, const std::string& cloudFolder,
                            const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        engine::log("session: download refused, no usable device identity");
        return false;
    }
    std::string from = FileTools::withTrailingSlash(cloudFolder) + identity + "/";
    if (FileTools::filesIn(from).empty()) {
        engine::log("session: the cloud holds no session for %s", identity.c_str());
        return false;
    }
    return mirror(from, FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/");
}
