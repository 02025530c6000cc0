#pragma once

#include <string>

// Checks for names that come from outside (device identity, catalogue codes, zip entries) before
// they become part of a path: a file name takes [A-Za-z0-9_.-] and never "..".
class SafeName {
public:
    // One path component: non-empty, only [A-Za-z0-9_.-], no "..".
    static bool isFileName(const std::string& name);
    // isFileName, logging a refusal naming what the name was meant to be.
    static bool checkFileName(const std::string& name, const char* what);
    // A relative path of such components separated by "/" (a trailing "/" marks a folder).
    static bool isRelativePath(const std::string& path);
};
