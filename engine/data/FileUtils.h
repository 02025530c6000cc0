#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where files are: the read-only package folder (the game's assets) and the writable cache folder.
// A relative name resolves against the package folder; an absolute path is used as given.
// Failures are results (false or empty), with a line in the log.
class FileUtils {
  public:
    static FileUtils* getInstance();

    // Folder paths are kept ending in "/"; an empty package path means the working folder.
    void setPackagePath(const std::string& folder);
    const std::string& getPackagePath() const { return packagePath_; }
    void setWritablePath(const std::string& folder);
    const std::string& getWritablePath() const { return writablePath_; }

    std::string fullPathForFilename(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);

    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;

    // Whole files; `out` is left empty when reading fails.
    bool readFile(const std::string& name, std::string& out) const;
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Writes the file whole or not at all: a temporary file in the same folder, every write checked,
    // then a rename over the old one. Paths are used as given.
    static bool writeFileWhole(const std::string& path, std::string_view data);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    static bool removeFile(const std::string& path);
    // Removes a folder and everything in it.
    static bool removeDirectory(const std::string& path);

    // A name from outside may become a file name only when it is made of [A-Za-z0-9_.-], is not
    // empty and holds no "..".
    static bool isSafeFileName(std::string_view name);

    // The default folders of a desktop run: the working folder, and ~/.local/share/tembolaria/.
    void resetPaths();

  private:
    FileUtils();

    std::string packagePath_;
    std::string writablePath_;
};

}  // namespace engine
