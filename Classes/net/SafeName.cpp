/*
 * Tests names as plain strings and answers yes or no, without touching the disk or altering the
 * name. isFileName is the base that isRelativePath applies to each part and checkFileName wraps
 * with a log line, while isArchiveEntryPath has looser rules of its own.
 */
#include "net/SafeName.h"

#include "engine/base/Log.h"

bool SafeName::isFileName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool SafeName::isRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    std::string::size_type start = 0;
    while (start < path.size()) {
        std::string::size_type slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (!isFileName(path.substr(start, slash - start))) return false;
        // With a trailing "/" this lands on the path's size and the loop ends, so "a/" passes,
        // while "a//b" yields an empty part and fails.
        start = slash + 1;
    }
    return true;
}

bool SafeName::isArchiveEntryPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\0') != std::string::npos) return false;
    const bool letter = (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    if (path.size() >= 2 && letter && path[1] == ':') return false;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Whole parts are compared, so "a..b" passes here though isFileName refuses it. "a/" fails
        // on its empty last part.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool SafeName::checkFileName(const std::string& name, const char* what) {
    if (isFileName(name)) return true;
    engine::log("refused %s \"%s\": not a safe file name", what, name.c_str());
    return false;
}
