/*
 * Keeps settings as text in a map that is loaded once, when the shared instance is first asked
 * for, and from then on answers reads from memory. The typed setters turn their value into text
 * and go through set, which saves the whole map when something changed. The typed getters parse
 * that text back and fall back to the caller's default when it does not fit the type. On disk
 * there is a header line, then one escaped key, a tab and an escaped value per line.
 */
#include "engine/data/UserDefault.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// load compares the first line with this exactly, so changing it makes existing files read as
// defaults.
constexpr const char* kHeader = "tembolaria-user-defaults 1";

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> shared;
    return shared;
}

// Leaves no raw tab or newline in keys and values, so those two can separate fields and lines in
// the file. The backslash is doubled to keep a literal backslash followed by t distinct from an
// escaped tab.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Undoes escape. An unknown escape or a lone backslash at the end gives false, which load takes as
// damage to the whole file.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& shared = instance();
    if (!shared) {
        shared.reset(new UserDefault());
        shared->load();
    }
    return shared.get();
}

// Pointers from earlier getInstance calls dangle after this. Nothing needs saving, as the setters
// have already called flush.
void UserDefault::purgeSharedUserDefault() { instance().reset(); }

std::string UserDefault::getFilePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

// load and flush keep to this path for the life of the instance; another writable folder is picked
// up only after a purge.
UserDefault::UserDefault() : path_(getFilePath()) {}

void UserDefault::load() {
    values_.clear();
    std::string text;
    if (!FileUtils::getInstance()->readFile(path_, text)) return;  // first start: all defaults
    // Filled on the side and swapped in at the end, so a file damaged halfway leaves no partial
    // settings behind.
    std::map<std::string, std::string> values;
    std::size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack its newline.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            first = false;
            if (line != kHeader) {
                log("UserDefault: %s is not a settings file; using defaults", path_.c_str());
                return;
            }
            continue;
        }
        if (line.empty()) continue;
        // The first raw tab is the separator, since escape leaves none inside a key.
        std::size_t tab = line.find('\t');
        std::string key, value;
        if (tab == std::string::npos || !unescape(line.substr(0, tab), key) ||
            !unescape(line.substr(tab + 1), value)) {
            log("UserDefault: %s is damaged; using defaults", path_.c_str());
            return;
        }
        // When a key occurs twice, the later line wins.
        values[key] = value;
    }
    if (first) {
        log("UserDefault: %s is empty; using defaults", path_.c_str());
        return;
    }
    values_.swap(values);
}

bool UserDefault::flush() {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values_) text += escape(key) + "\t" + escape(value) + "\n";
    FileUtils::createDirectory(FileUtils::getInstance()->getWritablePath());
    return FileUtils::writeFileWhole(path_, text);
}

void UserDefault::set(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    // Storing an equal value again costs no file write.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    flush();
}

void UserDefault::removeKey(const std::string& key) {
    if (values_.erase(key)) flush();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    // Any other text, "1" included, gives the default.
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return defaultValue;
    // strtol sets errno on overflow but does not clear it, so an old error would look like a
    // failure here.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    // *end refuses trailing characters, as in "12abc". Where long has 64 bits, "3000000000" parses
    // without error and only the range test stops it.
    if (errno || *end || value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return defaultValue;
    char* end = nullptr;
    double value = std::strtod(it->second.c_str(), &end);
    // strtod accepts "inf" and "nan", which end up as the default.
    if (*end || !std::isfinite(value)) return defaultValue;
    return value;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    char text[40];
    // 17 significant digits bring any finite double back exactly: 0.1 is stored as
    // 0.10000000000000001. The longest such text is well below 40 characters.
    std::snprintf(text, sizeof text, "%.17g", value);
    set(key, text);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    char text[40];
    // For a float 9 digits are enough: 0.1f is stored as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    set(key, text);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

}  // namespace engine
