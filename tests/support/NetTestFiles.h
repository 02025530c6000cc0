#pragma once

#include <string>
#include <utility>
#include <vector>

// Small file helpers for the network and zip tests: a temporary folder that removes itself,
// whole-file reads and writes, and zips with any entry names written straight through minizip.
class NetTestFolder {
public:
    NetTestFolder();
    ~NetTestFolder();
    NetTestFolder(const NetTestFolder&) = delete;
    NetTestFolder& operator=(const NetTestFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

namespace nettest {

using Entries = std::vector<std::pair<std::string, std::string>>;  // name in zip, content

std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& content);
bool exists(const std::string& path);
// Every file below the folder, as paths relative to it, sorted.
std::vector<std::string> listFiles(const std::string& folder);
// Writes a zip with the entries as given (names are not checked).
bool makeZip(const std::string& path, const Entries& entries);

}  // namespace nettest
