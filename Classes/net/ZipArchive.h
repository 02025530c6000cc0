#pragma once

#include <string>

#include "engine/base/Ref.h"

// Reads and writes zip archives over minizip. The game unpacks the server's catalogue and image
// packs with it, one archive per object, and packs a folder for the session upload.
class ZipArchive : public engine::Ref {
public:
    static ZipArchive* create();  // one reference owned by the caller
    ~ZipArchive() override;

    bool UnzipOpenFile(const std::string& path);
    // Extracts every entry under the folder. All entries are checked and written to temporary
    // files first; only when every one of them is whole are they moved into place, so a broken
    // archive leaves what was there before untouched.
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
};
