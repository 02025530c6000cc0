/*
 * Reads the notification file from the cache folder, parses it and logs one line per usable
 * record. A parse error or exception leaves a null root, so the single check for the list covers
 * broken text and a wrong layout alike. A record with a missing or mistyped field is skipped and
 * the loop goes on.
 */
#include "host/java/LocalNotifications.h"

#include <json/json.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "host/java/FileTools.h"

namespace {

// The file's values are all texts; a timestamp that is not a whole number is no record.
bool millisFromText(const Json::Value& value, long long& millis) {
    if (!value.isString()) return false;
    std::string text = value.asString();
    // For an empty text strtoll would stop at the terminator and pass for a valid 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    millis = std::strtoll(text.c_str(), &end, 10);
    // An overflow shows in errno, trailing text in the end pointer: "12x" stops at the x and is
    // refused.
    return errno == 0 && end && *end == '\0';
}

}  // namespace

int LocalNotifications::schedule(const std::string& cacheFolder) {
    std::string text;
    if (!FileTools::readWhole(FileTools::withTrailingSlash(cacheFolder) + kFileName, text)) return 0;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) root = Json::Value();
    } catch (const std::exception&) {
        root = Json::Value();
    }
    // Read through a const reference, a missing key gives a null value and is not added to the
    // root.
    const Json::Value& constRoot = root;
    const Json::Value* records = constRoot.isObject() ? &constRoot["notificationObjects"] : nullptr;
    if (!records || !records->isArray()) {
        engine::log("notifications: %s holds no notification list", kFileName);
        return 0;
    }
    int logged = 0;
    for (const Json::Value& record : *records) {
        if (!record.isObject()) continue;
        long long millis = 0;
        const Json::Value& label = record["label"];
        const Json::Value& flag = record["flag"];
        if (!millisFromText(record["timeStamp"], millis) || !label.isString() || !flag.isString()) continue;
        const char* kind = flag.asString() == "2" ? "construction" : flag.asString() == "1" ? "product" : nullptr;
        if (!kind) continue;
        // Rounds up to whole seconds: 1500 ms gives 2 and 1000 ms gives 1; a time of zero or below
        // gives 0.
        long long seconds = millis > 0 ? (millis + 999) / 1000 : 0;
        engine::log("notification: in %lld s, %s: %s", seconds, kind, label.asString().c_str());
        ++logged;
    }
    return logged;
}
