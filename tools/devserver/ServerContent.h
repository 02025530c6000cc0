#pragma once

#include <string>
#include <utility>
#include <vector>

// Where the server finds what it hands out in the build's package folder: the catalogue and
// the pictures of each catalogue object's image pack.
class ServerContent {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;  // file on disk, name in the zip

    ServerContent(std::string contentFolder, std::string catalogueOverride);

    // The catalogue file, or "" when there is none.
    std::string catalogueFile() const;
    // An object's pack: the folder "server/packs/CODE/" of the package when it exists, otherwise
    // every file of the package named CODE + "_..." (its pictures and sprite sheet).
    Files packFiles(const std::string& code) const;
    // Every pack's files together, for the request of all images at once.
    Files allPackFiles() const;

private:
    std::string content_;
    std::string catalogue_;
};
