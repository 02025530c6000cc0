#include "net/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "engine/base/Log.h"
#include "net/SafeName.h"

namespace {

constexpr std::size_t kBufferSize = 4096;

unzFile asReader(void* p) { return static_cast<unzFile>(p); }
zipFile asWriter(void* p) { return static_cast<zipFile>(p); }

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folder and every missing parent.
bool makeFolders(const std::string& path) {
    std::string::size_type pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty()) continue;
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Staged {
    std::string temp;
    std::string target;
};

void discard(const std::vector<Staged>& staged) {
    for (const Staged& s : staged) ::unlink(s.temp.c_str());
}

}  // namespace

ZipArchive* ZipArchive::create() { return new ZipArchive(); }

ZipArchive::~ZipArchive() {
    UnzipCloseFile();
    if (writer_) {
        zipClose(asWriter(writer_), nullptr);
        ::unlink(writeTempPath_.c_str());
    }
}

bool ZipArchive::UnzipOpenFile(const std::string& path) {
    UnzipCloseFile();
    reader_ = unzOpen64(path.c_str());
    if (!reader_) {
        engine::log("zip: cannot open %s", path.c_str());
        return false;
    }
    unz_global_info64 info;
    if (unzGetGlobalInfo64(asReader(reader_), &info) != UNZ_OK) {
        engine::log("zip: cannot read %s", path.c_str());
        UnzipCloseFile();
        return false;
    }
    return true;
}

bool ZipArchive::UnzipCloseFile() {
    if (!reader_) return true;
    int rc = unzClose(asReader(reader_));
    reader_ = nullptr;
    return rc == UNZ_OK;
}

bool ZipArchive::UnzipFileTo(const std::string& folder, bool overwrite) {
    if (!reader_) return false;
    unzFile zip = asReader(reader_);
    std::string base = folder;
    if (base.empty()) return false;
    if (base.back() != '/') base += '/';
    // An archive without entries has nothing to unpack and counts as a failure.
    if (unzGoToFirstFile(zip) != UNZ_OK) return false;
    if (!makeFolders(base.substr(0, base.size() - 1))) {
        engine::log("zip: cannot create %s", base.c_str());
        return false;
    }

    std::vector<Staged> staged;
    std::vector<char> buffer(kBufferSize);
    int rc = UNZ_OK;
    do {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            discard(staged);
            return false;
        }
        std::vector<char> rawName(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), rawName.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
            discard(staged);
            return false;
        }
        std::string name(rawName.data(), info.size_filename);
        // Archives made on Windows separate folders with backslashes.
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        bool isFolder = !name.empty() && name.back() == '/';
        std::string relative = isFolder ? name.substr(0, name.size() - 1) : name;
        if (name.find('\0') != std::string::npos || !SafeName::isRelativePath(relative)) {
            engine::log("zip: refused entry \"%s\"", name.c_str());
            discard(staged);
            return false;
        }
        std::string target = base + relative;
        if (isFolder) {
            if (!makeFolders(target)) {
                engine::log("zip: cannot create %s", target.c_str());
                discard(staged);
                return false;
            }
            continue;
        }
        std::string::size_type slash = target.rfind('/');
        if (!makeFolders(target.substr(0, slash))) {
            engine::log("zip: cannot create the folder of %s", target.c_str());
            discard(staged);
            return false;
        }
        if (!overwrite && ::access(target.c_str(), F_OK) == 0) continue;

        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            engine::log("zip: cannot open entry %s", name.c_str());
            discard(staged);
            return false;
        }
        std::string temp = target + ".partXXXXXX";
        int fd = ::mkstemp(temp.data());
        if (fd < 0) {
            engine::log("zip: cannot write %s", target.c_str());
            unzCloseCurrentFile(zip);
            discard(staged);
            return false;
        }
        staged.push_back({temp, target});
        bool ok = ::fchmod(fd, 0644) == 0;
        for (;;) {
            int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (n == 0) break;
            if (n < 0 || !writeAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
                ok = false;
                break;
            }
        }
        if (::close(fd) != 0) ok = false;
        // Closing the entry after reading all of it checks its CRC.
        if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
        if (!ok) {
            engine::log("zip: entry %s is damaged or could not be written", name.c_str());
            discard(staged);
            return false;
        }
    } while ((rc = unzGoToNextFile(zip)) == UNZ_OK);
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        discard(staged);
        return false;
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (::rename(staged[i].temp.c_str(), staged[i].target.c_str()) != 0) {
            engine::log("zip: cannot replace %s", staged[i].target.c_str());
            discard(std::vector<Staged>(staged.begin() + static_cast<std::ptrdiff_t>(i), staged.end()));
            return false;
        }
    }
    return true;
}

bool ZipArchive::CreateZipFile2(const std::string& path) {
    if (writer_) return false;
    std::string temp = path + ".tmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    ::close(fd);
    writer_ = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
    if (!writer_) {
        ::unlink(temp.c_str());
        return false;
    }
    writePath_ = path;
    writeTempPath_ = temp;
    writeFailed_ = false;
    return true;
}

bool ZipArchive::addFileToZip(const std::string& path, const std::string& nameInZip) {
    if (!writer_) return false;
    zipFile zip = asWriter(writer_);
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        // An archive missing one of its files is not written at all.
        writeFailed_ = true;
        return false;
    }
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    if (zipOpenNewFileInZip64(zip, nameInZip.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 1) != ZIP_OK) {
        std::fclose(in);
        writeFailed_ = true;
        return false;
    }
    bool ok = true;
    std::vector<char> buffer(kBufferSize);
    for (;;) {
        std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n > 0 && zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK) {
            ok = false;
            break;
        }
        if (n < buffer.size()) {
            if (std::ferror(in)) ok = false;
            break;
        }
    }
    std::fclose(in);
    if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
    if (!ok) writeFailed_ = true;
    return ok;
}

bool ZipArchive::CloseZipFile2() {
    if (!writer_) return false;
    int rc = zipClose(asWriter(writer_), nullptr);
    writer_ = nullptr;
    bool ok = rc == ZIP_OK && !writeFailed_ && ::rename(writeTempPath_.c_str(), writePath_.c_str()) == 0;
    if (!ok) ::unlink(writeTempPath_.c_str());
    writeTempPath_.clear();
    writePath_.clear();
    return ok;
}

bool ZipArchive::Compress(const std::string& file, const std::string& zipPath, const std::string& nameInZip) {
    ZipArchive* zip = create();
    bool ok = zip->CreateZipFile2(zipPath);
    ok = ok && zip->addFileToZip(file, nameInZip);
    ok = zip->CloseZipFile2() && ok;
    zip->release();
    return ok;
}
