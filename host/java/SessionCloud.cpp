#include "host/java/SessionCloud.h"

#include <algorithm>

#include "host/java/DeviceIdentity.h"
#include "host/java/FileTools.h"
#include "host/jni/JavaLog.h"

bool SessionCloud::mirror(const std::string& from, const std::string& to) {
    if (!FileTools::makeFolders(to)) {
        jni::JavaLog::write("session: cannot create %s", to.c_str());
        return false;
    }
    bool ok = true;
    std::vector<std::string> copied;
    for (const std::string& name : FileTools::filesIn(from)) {
        // Leftover temporaries and odd names are not session files.
        if (!FileTools::isSafeName(name) || name.find(".tmp") != std::string::npos) {
            jni::JavaLog::write("session: skipping %s", name.c_str());
            continue;
        }
        if (FileTools::copyWhole(from + name, to + name)) {
            copied.push_back(name);
        } else {
            jni::JavaLog::write("session: cannot copy %s to %s", (from + name).c_str(), to.c_str());
            ok = false;
        }
    }
    if (!ok) return false;
    for (const std::string& name : FileTools::filesIn(to)) {
        if (FileTools::isSafeName(name) && std::find(copied.begin(), copied.end(), name) == copied.end()) {
            FileTools::removeFile(to + name);
        }
    }
    return true;
}

bool SessionCloud::upload(const std::string& cacheFolder, const std::string& cloudFolder,
                          const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        jni::JavaLog::write("session: upload refused, no usable device identity");
        return false;
    }
    std::string from = FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/";
    if (!FileTools::isFolder(from)) {
        jni::JavaLog::write("session: nothing to upload, %s is missing", from.c_str());
        return false;
    }
    return mirror(from, FileTools::withTrailingSlash(cloudFolder) + identity + "/");
}

bool SessionCloud::download(const std::string& cacheFolder, const std::string& cloudFolder,
                            const std::string& identity) {
    if (!DeviceIdentity::isValid(identity)) {
        jni::JavaLog::write("session: download refused, no usable device identity");
        return false;
    }
    std::string from = FileTools::withTrailingSlash(cloudFolder) + identity + "/";
    if (FileTools::filesIn(from).empty()) {
        jni::JavaLog::write("session: the cloud holds no session for %s", identity.c_str());
        return false;
    }
    return mirror(from, FileTools::withTrailingSlash(cacheFolder) + kSessionFolder + "/");
}
