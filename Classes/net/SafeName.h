#pragma once

#include <string>

// Checks for names that come from outside before they become part of a path. Identities and
// catalogue codes used as file names take [A-Za-z0-9_.-] and never ".."; a zip entry may name any
// file below its folder.
class SafeName {
public:
    // One path component: non-empty, only [A-Za-z0-9_.-], no "..".
    static bool isFileName(const std::string& name);
    // isFileName, logging a refusal naming what the name was meant to be.
    static bool checkFileName(const std::string& name, const char* what);
    // A relative path of such components separated by "/" (a trailing "/" marks a folder).
    static bool isRelativePath(const std::string& path);
    // A zip entry's path (folders separated by "/", no trailing "/"): refused only when it would
    // leave its folder or cannot name a file: absolute, a drive prefix, an empty, "." or ".."
    // part, or a NUL.
    static bool isArchiveEntryPath(const std::string& path);
};
