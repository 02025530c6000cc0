#pragma once

#include <string>
#include <vector>

// File work of the desktop Java side. Every file is written whole or not at all (a temporary file in
// the same folder, each write checked, then a rename); names from outside are checked first.
class FileTools {
public:
    static bool writeWhole(const std::string& path, const std::string& data);
    static bool readWhole(const std::string& path, std::string& data);
    static bool copyWhole(const std::string& from, const std::string& to);
    // Appends one line (a newline is added) or, if any part fails, leaves the file as it was.
    static bool appendLine(const std::string& path, const std::string& line);

    // Creates the folder and its parents; true when it exists afterwards.
    static bool makeFolders(const std::string& path);
    static bool isFolder(const std::string& path);
    static bool isFile(const std::string& path);
    // Names of the regular files directly in a folder, sorted; empty when it cannot be read.
    static std::vector<std::string> filesIn(const std::string& folder);
    static std::vector<std::string> foldersIn(const std::string& folder);
    static bool removeFile(const std::string& path);
    // Removes a folder with everything in it; true when it is gone afterwards.
    static bool removeFolder(const std::string& path);
    static bool renamePath(const std::string& from, const std::string& to);
    // Flushes a folder's entries (the renames done in it) to the disk.
    static bool syncFolder(const std::string& path);
    // Last modification in nanoseconds since the epoch, or -1 when the file cannot be read.
    static long long modifiedNanos(const std::string& path);
    static bool setModifiedNanos(const std::string& path, long long nanos);

    // One path component: non-empty, only [A-Za-z0-9_.-], and not "." or "..".
    static bool isSafeName(const std::string& name);
    // Components of that kind separated by "/", with no leading "/" (a trailing one is allowed).
    static bool isSafeRelativePath(const std::string& path);
    static std::string withTrailingSlash(const std::string& path);
};
