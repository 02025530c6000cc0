/*
 * File helpers for the network tests: a temporary folder that lives as long as its object, and
 * free functions that read, write, list and zip files. The functions keep no state between calls,
 * and ordinary failures come back as false or an empty result.
 */
#include "support/NetTestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <minizip/zip.h>

namespace fs = std::filesystem;

NetTestFolder::NetTestFolder() {
    std::string tmpl = (fs::temp_directory_path() / "nettest-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    // An empty path marks a folder that could not be made, and the destructor then removes
    // nothing.
    path_ = made ? std::string(made) + "/" : std::string();
}

NetTestFolder::~NetTestFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

namespace nettest {

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file; exists()
    // tells the two apart.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFile(const std::string& path, const std::string& content) {
    std::error_code ec;
    // The error is not looked at here: without the parent folder the open fails, and the stream's
    // state reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return bool(out);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<std::string> listFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the walk
    // with what was found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).string());
    }
    // The order of a directory walk is unspecified, so the names are sorted to let tests compare
    // whole lists.
    std::sort(files.begin(), files.end());
    return files;
}

bool makeZip(const std::string& path, const Entries& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info;
        std::memset(&info, 0, sizeof info);
        // Once a step fails, ok skips the remaining zip calls, for this entry and those after it.
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // The archive is closed before ok is looked at, so the handle is released even after a failed
    // entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace nettest
