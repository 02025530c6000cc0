/*
 * Wraps the file calls of the desktop Java side so that failures come back as a plain result
 * instead of an errno or error code. Whole-file writes and folder creation go to the engine's file
 * utilities, while reading and appending work on descriptors directly. The name checks look only
 * at the text and never touch the disk, so a caller has to run them before using a name in a path.
 */
#include "host/java/FileTools.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/data/FileUtils.h"

namespace {

// write() may take only part of the data, so the loop moves on by what was taken until nothing is
// left.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal arrived before any byte was written; the same write is simply repeated.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool FileTools::writeWhole(const std::string& path, const std::string& data) {
    return engine::FileUtils::writeFileWhole(path, data);
}

bool FileTools::readWhole(const std::string& path, std::string& data) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Collected apart and handed over only on success, so the caller's string is unchanged after a
    // failed read.
    std::string result;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (ok) data = std::move(result);
    return ok;
}

bool FileTools::copyWhole(const std::string& from, const std::string& to) {
    std::string data;
    // The file test comes first because opening a pipe for reading could block; the whole content
    // then passes through memory.
    return isFile(from) && readWhole(from, data) && writeWhole(to, data);
}

bool FileTools::appendLine(const std::string& path, const std::string& line) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The size before the write is the length to cut back to if the line does not fit.
    struct stat before {};
    bool ok = ::fstat(fd, &before) == 0;
    std::string whole = line + "\n";
    if (ok && !writeAll(fd, whole.data(), whole.size())) {
        // A line cut short would spoil every reader: take it back out.
        if (::ftruncate(fd, before.st_size) != 0) {
            // Nothing more can be done; the failure is still reported.
        }
        ok = false;
    }
    // Close first, then combine: the descriptor is released even after a failure, and an error
    // reported by the close counts too.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool FileTools::makeFolders(const std::string& path) { return engine::FileUtils::createDirectory(path); }

bool FileTools::isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool FileTools::isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

namespace {

// Symbolic links count as what they point to, and an entry whose type cannot be read is left out.
// Directory order is unspecified, hence the sort.
std::vector<std::string> entriesIn(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::error_code typeError;
        bool isWanted = folders ? entry.is_directory(typeError) : entry.is_regular_file(typeError);
        if (isWanted && !typeError) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> FileTools::filesIn(const std::string& folder) { return entriesIn(folder, false); }

std::vector<std::string> FileTools::foldersIn(const std::string& folder) { return entriesIn(folder, true); }

bool FileTools::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileTools::removeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    // Judged by what is left, so a folder that did not exist to begin with counts as removed.
    return !std::filesystem::exists(path, ec);
}

bool FileTools::renamePath(const std::string& from, const std::string& to) {
    // Trailing slashes are dropped from both paths, as rename() refuses a plain file named with
    // one; a lone "/" stays as it is.
    std::string a = from, b = to;
    while (a.size() > 1 && a.back() == '/') a.pop_back();
    while (b.size() > 1 && b.back() == '/') b.pop_back();
    return ::rename(a.c_str(), b.c_str()) == 0;
}

bool FileTools::syncFolder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

long long FileTools::modifiedNanos(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

bool FileTools::setModifiedNanos(const std::string& path, long long nanos) {
    struct timespec times[2];
    // UTIME_OMIT leaves the access time alone, so only the modification time changes.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(nanos / 1000000000LL);
    times[1].tv_nsec = static_cast<long>(nanos % 1000000000LL);
    // Division rounds toward zero, but utimensat() needs nanoseconds from 0 to 999999999. For -1
    // the parts are 0 and -1, corrected here to -1 second and 999999999.
    if (times[1].tv_nsec < 0) {
        times[1].tv_nsec += 1000000000L;
        times[1].tv_sec -= 1;
    }
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool FileTools::isSafeName(const std::string& name) {
    // Two dots in a row are refused anywhere in the name, so "a..b" fails as well.
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

bool FileTools::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (!isSafeName(path.substr(start, end - start))) return false;
        // Steps over the slash. "a/b/" ends here with start equal to the size and passes; "a//b"
        // yields an empty component, which isSafeName() refuses.
        start = end + 1;
    }
    return true;
}

std::string FileTools::withTrailingSlash(const std::string& path) {
    // An empty path stays empty; adding a slash would turn it into the root folder.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}
