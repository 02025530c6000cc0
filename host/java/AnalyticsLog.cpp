/*
 * Appends each recorded call to the set file as one JSON line; without a file nothing is written
 * and record() returns false.
 */
#include "host/java/AnalyticsLog.h"

#include "host/java/FileTools.h"
#include "host/java/JsonLine.h"
#include "engine/base/Log.h"

bool AnalyticsLog::record(const std::string& method, const jni::JavaArgs& args) {
    if (path_.empty()) return false;
    if (!FileTools::appendLine(path_, JsonLine::forCall(method, args))) {
        engine::log("analytics: cannot write %s", path_.c_str());
        return false;
    }
    return true;
}
