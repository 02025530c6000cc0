/*
 * Unpacks and builds zip archives through minizip, with a separate handle for each direction.
 * Reading goes from UnzipOpenFile to UnzipFileTo, which vets each entry's name and size, streams
 * it into a ZipStaging and commits once the list has ended. Writing goes from CreateZipFile2
 * through addFileToZip to CloseZipFile2; an error while adding sets writeFailed_, which makes the
 * close discard the temporary file. The destructor closes whatever is still open and drops an
 * unfinished archive.
 */
#include "net/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include <algorithm>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "engine/base/Log.h"
#include "net/SafeName.h"
#include "net/ZipStaging.h"

namespace {

constexpr std::size_t kBufferSize = 4096;

unzFile asReader(void* p) { return static_cast<unzFile>(p); }
zipFile asWriter(void* p) { return static_cast<zipFile>(p); }

// A dangling link counts as existing, since lstat looks at the link itself.
bool existsWithoutFollowing(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// An entry name for the log: bytes outside printable ASCII as \xNN.
std::string printable(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// write may take fewer bytes than asked or be interrupted by a signal, so the rest is offered
// again until nothing is left.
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

}  // namespace

ZipArchive* ZipArchive::create() { return new ZipArchive(); }

ZipArchive::~ZipArchive() {
    UnzipCloseFile();
    if (writer_) {
        // An archive that CloseZipFile2 never finished is not wanted, so its temporary file goes
        // with the object.
        zipClose(asWriter(writer_), nullptr);
        ::unlink(writeTempPath_.c_str());
    }
}

// One archive can be open for reading at a time: a second open closes the first, whether or not
// the new one succeeds.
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

// Starts from the first entry on each call. The early returns inside the loop leave the clean-up
// to staging's destructor, and the entries reach the target folder only in the final commit.
bool ZipArchive::UnzipFileTo(const std::string& folder, bool overwrite) {
    if (!reader_) return false;
    unzFile zip = asReader(reader_);
    std::string base = folder;
    if (base.empty()) return false;
    if (base.back() != '/') base += '/';
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return false;
    if (maxEntries_ > 0 && global.number_entry > static_cast<ZPOS64_T>(maxEntries_)) {
        engine::log("zip: %llu entries, more than the %ld allowed", static_cast<unsigned long long>(global.number_entry),
                    maxEntries_);
        return false;
    }
    // An archive without entries has nothing to unpack and counts as a failure.
    if (unzGoToFirstFile(zip) != UNZ_OK) return false;

    // Everything is written to the staging folder first; a failure anywhere leaves the target
    // folder as it was (the staging object cleans up when it goes out of scope).
    ZipStaging staging;
    if (!staging.begin(base)) return false;
    std::vector<char> buffer(kBufferSize);
    std::uint64_t unpacked = 0;
    long entries = 0;
    int rc = UNZ_OK;
    do {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        // The first call gives the name's length, and the second fills a buffer one larger for the
        // terminator. The string below is built with that length, so a NUL inside the name
        // survives for isArchiveEntryPath to refuse.
        std::vector<char> rawName(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), rawName.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
            return false;
        }
        // The central directory's count can disagree with the entries actually listed.
        if (maxEntries_ > 0 && ++entries > maxEntries_) {
            engine::log("zip: more than %ld entries", maxEntries_);
            return false;
        }
        std::string name(rawName.data(), info.size_filename);
        // Archives made on Windows separate folders with backslashes.
        std::replace(name.begin(), name.end(), '\\', '/');
        const bool isFolder = !name.empty() && name.back() == '/';
        // The slash that marks a folder is taken off because isArchiveEntryPath refuses an empty
        // last part.
        const std::string relative = isFolder ? name.substr(0, name.size() - 1) : name;
        if (!SafeName::isArchiveEntryPath(relative)) {
            engine::log("zip: refused entry \"%s\"", printable(name).c_str());
            return false;
        }
        if (isFolder) {
            if (!staging.addFolder(relative)) return false;
            // In a do-while, continue still evaluates the condition, so this moves on to the next
            // entry.
            continue;
        }
        // A file that is kept is skipped before its size is looked at, so it does not count
        // towards the cap on bytes.
        if (!overwrite && existsWithoutFollowing(base + relative)) continue;
        // The declared size is checked before a byte is written; the bytes themselves are counted
        // as well, since the declaration may lie.
        if (maxUnpackedBytes_ > 0 && info.uncompressed_size > static_cast<std::uint64_t>(maxUnpackedBytes_) - unpacked) {
            engine::log("zip: entry %s declares %llu bytes, past the archive's cap of %lld", printable(name).c_str(),
                        static_cast<unsigned long long>(info.uncompressed_size),
                        static_cast<long long>(maxUnpackedBytes_));
            return false;
        }
        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            engine::log("zip: cannot open entry %s", printable(name).c_str());
            return false;
        }
        int fd = staging.createFile(relative);
        if (fd < 0) {
            unzCloseCurrentFile(zip);
            return false;
        }
        bool ok = true;
        bool tooLarge = false;
        for (;;) {
            int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (n == 0) break;
            if (n < 0) {
                ok = false;
                break;
            }
            unpacked += static_cast<std::uint64_t>(n);
            if (maxUnpackedBytes_ > 0 && unpacked > static_cast<std::uint64_t>(maxUnpackedBytes_)) {
                tooLarge = true;
                break;
            }
            if (!writeAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
                ok = false;
                break;
            }
        }
        // close can report a write error that was delayed, so its result counts too.
        if (::close(fd) != 0) ok = false;
        // Closing the entry after reading all of it checks its CRC.
        if (unzCloseCurrentFile(zip) != UNZ_OK && !tooLarge) ok = false;
        if (tooLarge) {
            engine::log("zip: the archive unpacks to more than %lld bytes", static_cast<long long>(maxUnpackedBytes_));
            return false;
        }
        if (!ok) {
            engine::log("zip: entry %s is damaged or could not be written", printable(name).c_str());
            return false;
        }
    } while ((rc = unzGoToNextFile(zip)) == UNZ_OK);
    // Another code means that the walk broke off early, and a partial set must not be committed.
    if (rc != UNZ_END_OF_LIST_OF_FILE) return false;
    return staging.commit();
}

bool ZipArchive::CreateZipFile2(const std::string& path) {
    if (writer_) return false;
    // The temporary file sits beside the destination, so the later rename stays within one folder
    // and replaces an old archive in one step. mkstemp fills in the X characters in place.
    std::string temp = path + ".tmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    ::close(fd);
    // minizip takes a path and not a descriptor, so the file that mkstemp reserved is opened again
    // by name.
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

// A failure past the first check spoils the whole archive: writeFailed_ stays set until the next
// CreateZipFile2, so later successful additions do not rescue it.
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
    // Zeroed, so the source file's date and attributes are not carried over.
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
        // A short read means the end of the file or an error, and ferror tells which. A file of
        // exactly 4096 bytes takes a second read, which returns 0.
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
    // zipClose has to come before this, as it writes the central directory that completes the
    // file. The rename is last in the chain, so it runs just when nothing failed earlier.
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
    // The close stands first in the expression so that it runs even after a failed addition and
    // removes the temporary file. If creation failed, it returns false without doing anything.
    ok = zip->CloseZipFile2() && ok;
    zip->release();
    return ok;
}
