/*
 * Resolves names against the package folder and reads, writes and removes files and folders.
 * Reading and the existence checks go through fullPathForFilename(), while the static writing and
 * removing functions take paths as given. Both base folders are stored with a trailing slash, so a
 * full path is a plain concatenation.
 */
#include "engine/data/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string folder) {
    // An empty folder stays empty; a slash there would turn relative names into paths from the
    // root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    // Never deleted, so it can still be used while static objects are destroyed at exit.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() { resetPaths(); }

void FileUtils::resetPaths() {
    packagePath_.clear();
    // An unset or empty HOME falls back to the working folder.
    const char* home = std::getenv("HOME");
    writablePath_ = withSlash(std::string(home && *home ? home : ".") + "/.local/share/tembolaria");
}

void FileUtils::setPackagePath(const std::string& folder) { packagePath_ = withSlash(folder); }

void FileUtils::setWritablePath(const std::string& folder) { writablePath_ = withSlash(folder); }

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolutePath(name)) return name;
    return packagePath_ + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    // Passing an error code makes the filesystem call return false instead of throwing, for
    // instance when a parent folder cannot be read.
    std::error_code ec;
    return fs::is_regular_file(fullPathForFilename(name), ec);
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    return fs::is_directory(fullPathForFilename(name), ec);
}

bool FileUtils::readFile(const std::string& name, std::string& out) const {
    out.clear();
    if (name.empty()) return false;
    const std::string path = fullPathForFilename(name);
    std::error_code ec;
    // A missing file is an ordinary false without a log line. The check also keeps out folders,
    // which a stream may open without an error on Linux.
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return false;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("FileUtils: cannot read %s", path.c_str());
        return false;
    }
    // Handed over only after a complete read, so a failure midway leaves out empty.
    out.swap(data);
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    // A failed read and an empty file give the same result here; use readFile() to tell them
    // apart.
    std::string data;
    readFile(name, data);
    return data;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string data;
    if (!readFile(name, data)) return {};
    return std::vector<uint8_t>(data.begin(), data.end());
}

bool FileUtils::writeFileWhole(const std::string& path, std::string_view data) {
    // A path ending in a slash has no file name to rename to.
    if (path.empty() || path.back() == '/') return false;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Built by appending: gcc 12 at -O3 misreads the prepend of `"." + name` as an overlapping copy.
    std::string hidden(".");
    // For "save.dat" the template becomes ".save.dat.XXXXXX", and mkstemp replaces the six X's
    // with a unique suffix. It has to lie in the target's folder because rename cannot cross file
    // systems.
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string temp = (folder / hidden).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    int err = 0;
    const char* p = data.data();
    std::size_t left = data.size();
    while (!err && left > 0) {
        ssize_t n = ::write(fd, p, left);
        // Interrupted before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in for it and ends the loop.
            err = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!err && ::fsync(fd) != 0) err = errno;
    // mkstemp makes the file private; keep the usual permissions of the game's files.
    if (!err && ::fchmod(fd, 0644) != 0) err = errno;
    // Closes even after an earlier error, but keeps the first error for the log.
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the end state because create_directories also returns false when the folder was
    // already there.
    if (fs::is_directory(path, ec)) return true;
    log("FileUtils: cannot create folder %s", path.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to remove, unlike removeDirectory(), which succeeds on a
    // missing folder.
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::removeDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

bool FileUtils::isSafeFileName(std::string_view name) {
    // Any ".." is refused, even inside a name such as "a..b". A slash fails the character test
    // below, so the name cannot lead into another folder.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine
