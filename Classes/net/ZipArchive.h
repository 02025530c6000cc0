#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// Reads and writes zip archives over minizip. The game unpacks the server's catalogue and image
// packs with it, one archive per object, and packs a folder for the session upload.
class ZipArchive : public engine::Ref {
public:
    static ZipArchive* create();  // one reference owned by the caller
    ~ZipArchive() override;

    static constexpr std::int64_t kDefaultMaxUnpackedBytes = 256ll << 20;
    static constexpr long kDefaultMaxEntries = 10000;

    // Caps on what one archive may unpack to (0 lifts a cap): the sum of its entries' sizes and
    // their number. Past either the archive fails as a whole.
    void setMaxUnpackedBytes(std::int64_t bytes) { maxUnpackedBytes_ = bytes; }
    void setMaxEntries(long entries) { maxEntries_ = entries; }

    bool UnzipOpenFile(const std::string& path);
    // Extracts every entry under the folder, all or nothing: every entry is checked and written
    // aside first, and only when all are whole and none clashes with another or with what the
    // folder holds are they moved in. A failed archive leaves the folder exactly as it was.
    // An entry name is refused only when it would leave the folder or cannot name a file.
    bool UnzipFileTo(const std::string& folder, bool overwrite);
    bool UnzipCloseFile();

    // Writing goes to a temporary file that CloseZipFile2 renames into place.
    bool CreateZipFile2(const std::string& path);
    bool addFileToZip(const std::string& path, const std::string& nameInZip);
    bool CloseZipFile2();

    static bool Compress(const std::string& file, const std::string& zipPath, const std::string& nameInZip);

private:
    ZipArchive() = default;

    void* writer_ = nullptr;  // zipFile
    void* reader_ = nullptr;  // unzFile
    std::string writePath_;
    std::string writeTempPath_;
    bool writeFailed_ = false;
    std::int64_t maxUnpackedBytes_ = kDefaultMaxUnpackedBytes;
    long maxEntries_ = kDefaultMaxEntries;
};
