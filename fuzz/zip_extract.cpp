// Archive extraction into a folder that already holds files. Whatever the archive, nothing may
// land outside the folder (no file beside it, no link inside it leading out of it), and a failed
// archive leaves the folder exactly as it was, folders included.

#include <cstdint>
#include <filesystem>
#include <string>

#include "net/ZipArchive.h"
#include "support/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// work/ holds the archive, the destination folder with a file and a folder of its own, and a
// file beside the destination that must stay alone.
void prepare(const std::string& work) {
    fuzz::removeTree(work);
    fuzz::writeFile(work + "dest/kept.txt", "kept");
    fuzz::writeFile(work + "dest/a/old.txt", "old");
    fuzz::writeFile(work + "beside.txt", "beside");
}

bool staysInside(const std::string& folder) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_symlink(ec)) continue;
        const fs::path target = fs::weakly_canonical(it->path().parent_path() / fs::read_symlink(it->path(), ec), ec);
        const auto [end, rest] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
        if (end != base.end()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string work = fuzz::root() + "zip/";
    prepare(work);
    const std::string archive = work + "archive.zip";
    fuzz::writeFile(archive, data, size);
    const auto folderBefore = fuzz::snapshot(work + "dest/");
    const auto outsideBefore = fuzz::listTree(work);

    ZipArchive* zip = ZipArchive::create();
    bool ok = zip->UnzipOpenFile(archive) && zip->UnzipFileTo(work + "dest/", true);
    ok = zip->UnzipCloseFile() && ok;
    zip->release();

    auto outsideAfter = fuzz::listTree(work);
    std::erase_if(outsideAfter, [](const std::string& name) { return name.rfind("dest/", 0) == 0; });
    auto outsideExpected = outsideBefore;
    std::erase_if(outsideExpected, [](const std::string& name) { return name.rfind("dest/", 0) == 0; });
    fuzz::check(outsideAfter == outsideExpected, "nothing lands beside the destination folder");
    fuzz::check(fuzz::readFile(work + "beside.txt") == "beside", "the file beside the folder is untouched");
    fuzz::check(staysInside(work + "dest/"), "no link inside the folder leads out of it");
    if (!ok) {
        fuzz::check(fuzz::snapshot(work + "dest/") == folderBefore, "a failed archive leaves the folder as it was");
    }
    return 0;
}
