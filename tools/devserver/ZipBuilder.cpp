/*
 * Writes the archive to a scratch file, reads it back into the caller's string and deletes it,
 * whether or not the steps succeed.
 */
#include "ZipBuilder.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "net/ZipArchive.h"

namespace {

std::atomic<unsigned> counter{0};

}  // namespace

ZipBuilder::ZipBuilder(std::string scratchFolder) : scratch_(std::move(scratchFolder)) {}

bool ZipBuilder::build(const ServerContent::Files& files, bool climbing, std::string& bytes) const {
    // Process id and counter keep parallel builds off each other's scratch files.
    std::string stem = scratch_ + "/answer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string zipPath = stem + ".zip";
    std::string escapedPath = stem + ".escaped";
    ZipArchive* zip = ZipArchive::create();
    bool ok = zip->CreateZipFile2(zipPath);
    for (const auto& [path, name] : files) ok = ok && zip->addFileToZip(path, name);
    if (ok && climbing) {
        // The temporary stream closes with this statement, so the text is written out before the
        // zip reads it.
        std::ofstream(escapedPath) << "written outside the target folder\n";
        ok = zip->addFileToZip(escapedPath, "../escaped.txt");
    }
    // Close stands before ok so that it runs even after a failed addition.
    ok = zip->CloseZipFile2() && ok;
    zip->release();
    std::remove(escapedPath.c_str());
    if (ok) {
        std::ifstream in(zipPath, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        bytes = out.str();
        ok = !bytes.empty();
    }
    std::remove(zipPath.c_str());
    return ok;
}
