#pragma once

#include <string>

// The cloud the saved progress goes to, as a local folder: one folder per device identity holding
// copies of the files of the cache folder's "OwnerSession", each with the modification time of
// the save that wrote it. An upload builds a whole new copy beside the old one and swaps it in, so
// the cloud always holds one whole save. A download never rolls a save back: the cloud copy
// replaces the local files only when it is newer than every one of them (progress made on another
// device), and no local file is deleted because the cloud lacks it.
class SessionCloud {
public:
    static constexpr const char* kSessionFolder = "OwnerSession";

    // False when the identity is unusable, there is nothing to upload or a copy failed; the cloud
    // then keeps its last whole copy.
    static bool upload(const std::string& cacheFolder, const std::string& cloudFolder, const std::string& identity);
    // The start-up sync. False when the cloud holds nothing for the identity or a copy failed.
    static bool download(const std::string& cacheFolder, const std::string& cloudFolder,
                         const std::string& identity);
    // After the game found a session file it cannot read: every local file that is not a JSON
    // object gets the cloud's copy; readable files stay as they are.
    static bool forceDownload(const std::string& cacheFolder, const std::string& cloudFolder,
                              const std::string& identity);

private:
    // The folder of the last whole cloud copy, or "" when there is none.
    static std::string wholeCopy(const std::string& cloudFolder, const std::string& identity);
    static bool copyKeepingTime(const std::string& from, const std::string& to);
    static bool isSessionFile(const std::string& name);
    static bool isJsonObject(const std::string& path);
    // The newest modification among the folder's files, hidden ones (an interrupted save's) too;
    // -1 when it holds none.
    static long long newestChange(const std::string& folder);
};
