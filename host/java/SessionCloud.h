#pragma once

#include <string>

// The cloud the saved progress goes to, as a local folder: one folder per device identity holding
// copies of the files of the cache folder's "OwnerSession". Each direction makes the target match
// the source file by file (whole files, temp + rename), so a file the game deleted, such as a
// finished tutorial's progress, does not come back from the cloud.
class SessionCloud {
public:
    static constexpr const char* kSessionFolder = "OwnerSession";

    // False when the identity is unusable, the local session folder is missing or a copy failed.
    static bool upload(const std::string& cacheFolder, const std::string& cloudFolder, const std::string& identity);
    // False when the cloud holds nothing for the identity (the local files are then left alone) or
    // a copy failed.
    static bool download(const std::string& cacheFolder, const std::string& cloudFolder,
                         const std::string& identity);

private:
    static bool mirror(const std::string& from, const std::string& to);
};
