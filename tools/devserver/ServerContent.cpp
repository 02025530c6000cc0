/*
 * Finds the catalogue and the image-pack files on disk and returns paths, for packs paired with
 * their names in the zip, without reading any contents. Both pack lookups gather their files
 * through filesBelow, whose sorting makes a single pack's list repeatable. Nothing is cached, so
 * each call sees the folder as it is at that moment. A missing file or folder gives an empty
 * string or list.
 */
#include "ServerContent.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Files below the folder with their paths relative to it, in a stable order.
ServerContent::Files filesBelow(const fs::path& folder) {
    ServerContent::Files files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.emplace_back(it->path().string(), fs::relative(it->path(), folder, ec).generic_string());
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return files;
}

}  // namespace

ServerContent::ServerContent(std::string contentFolder, std::string catalogueOverride)
    : content_(std::move(contentFolder)), catalogue_(std::move(catalogueOverride)) {}

std::string ServerContent::catalogueFile() const {
    // An override that is not a file gives "" at once; the package's own copies are not tried.
    if (!catalogue_.empty()) return isFile(catalogue_) ? catalogue_ : std::string();
    if (!content_.empty()) {
        for (const char* name : {"server/GameInfo.json", "GameInfo.json"}) {
            fs::path p = fs::path(content_) / name;
            if (isFile(p)) return p.string();
        }
    }
#ifdef DEVSERVER_SOURCE_CATALOGUE
    // Until the package carries its own copy, the sample catalogue of the source tree.
    if (isFile(DEVSERVER_SOURCE_CATALOGUE)) return DEVSERVER_SOURCE_CATALOGUE;
#endif
    return std::string();
}

ServerContent::Files ServerContent::packFiles(const std::string& code) const {
    if (content_.empty() || code.empty()) return {};
    fs::path packFolder = fs::path(content_) / "server" / "packs" / code;
    std::error_code ec;
    if (fs::is_directory(packFolder, ec)) return filesBelow(packFolder);

    Files found;
    std::set<std::string> names;
    // The underscore keeps code "A1" from also taking "A12_x.png".
    const std::string prefix = code + "_";
    for (const auto& [path, relative] : filesBelow(content_)) {
        std::string name = fs::path(path).filename().string();
        if (relative.rfind("server/", 0) == 0 || name.rfind(prefix, 0) != 0) continue;
        // The name drops the folders, so two files can share one. The first by relative path wins:
        // of a/A1_x.png and b/A1_x.png, the one in a/.
        if (names.insert(name).second) found.emplace_back(path, name);
    }
    return found;
}

ServerContent::Files ServerContent::allPackFiles() const {
    Files all;
    if (content_.empty()) return all;
    fs::path packs = fs::path(content_) / "server" / "packs";
    std::error_code ec;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(packs, ec)) {
        if (!entry.is_directory(ec)) continue;
        for (auto& file : filesBelow(entry.path())) {
            // Names are relative to each pack's own folder, so packs can share one; the pack
            // visited first keeps it.
            if (names.insert(file.second).second) all.push_back(file);
        }
    }
    return all;
}
