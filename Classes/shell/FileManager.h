#pragma once

#include <string>

// The cache folder's layout and the one-time copy of the default pictures.
class FileManager {
public:
    static FileManager* getInstance();
    // Drops the singleton; called on quit.
    static void destroyInstance();

    // True when the file opens for reading.
    bool isFileExist(const std::string& path) const;
    // Makes every folder of the cache layout that is missing. Runs at every start: a folder
    // removed since the last run comes back instead of making later saves fail.
    void createGameDirectories();
    // Asks the Java side, once per install, to copy the package's default pictures into "Images".
    void copyDefaultResourcesToCacheFolder();
    // True when a saved game of the owner exists in the cache folder.
    bool isLocalSessionValid() const;

    // The folders of the cache layout, in the order they are made.
    static const char* const kGameDirectories[10];

private:
    FileManager() = default;
};
