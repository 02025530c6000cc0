// Layout files: a ".sprite" text read by SpriteDecoder, then every lookup over what it read.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "layout/SpriteDecoder.h"

namespace {

// One scratch file per process, rewritten on each run.
const std::string& scratchPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/fuzz-layout-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd >= 0) ::close(fd);
        return std::string(pattern);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return 0;

    SpriteDecoder d;
    // The reader's one stdout line per file is not wanted here.
    std::streambuf* out = std::cout.rdbuf(nullptr);
    d.decode(path, true);
    std::cout.rdbuf(out);

    // Row counts are the rows held, every row as wide as its table.
    auto check = [](const IntTable& rows, int count, size_t columns) {
        if (static_cast<size_t>(count) != rows.size()) std::abort();
        for (const auto& row : rows)
            if (row.size() != columns) std::abort();
    };
    check(d.getModuleList(), d.getModuleListRowCount(), 5);
    check(d.getFrameList(), d.getFrameListRowCount(), 3);
    check(d.getAnimList(), d.getAnimListRowCount(), 2);
    check(d.getFillColorList(), d.getFillColorListRowCount(), 6);
    check(d.getHyperAnimList(), d.getHyperAnimListRowCount(), 10);
    if (d.getFrameModule().size() != static_cast<size_t>(d.getFrameModuleLength()) ||
        d.getFrameModuleLength() != d.getFrameListRowCount())
        std::abort();
    for (const ChildList& children : d.getFrameModule()) check(children.getList(), children.getRowCount(), 5);
    for (const ChildList& frames : d.getAnimFrame()) check(frames.getList(), frames.getRowCount(), 4);

    // Ask about what the file holds: its frames, their children, and the anims.
    const int frames = std::min(d.getFrameListRowCount(), 32);
    for (int r = 0; r < frames; ++r) {
        const int frame = d.getFrameList()[static_cast<size_t>(r)][0];
        d.getFrameWidth(frame);
        d.getFrameModuleList(frame);
        d.getFrameModuleChildList(frame);
        const auto& children = d.getFrameModule()[static_cast<size_t>(r)].getList();
        const size_t n = std::min<size_t>(children.size(), 32);
        for (size_t i = 0; i < n; ++i) {
            const int id = children[i][0];
            d.getFrameModule(id, frame);
            d.getFrameModule(id, frame, 2);
            d.getFrameModuleX(id, frame);
            d.getHyperFrame(id, frame);
            d.getHyperFrameY(id, frame, 2);
            d.getModuleHeight(id);
            d.getColor(id);
            SpriteDecoder::findRow(d.getFrameList(), id, d.getFrameListRowCount());
            SpriteDecoder::binarySearch(d.getFillColorList(), id, d.getFillColorListRowCount());
        }
    }
    for (const auto& anim : d.getAnimList()) d.getAnimFrameList(anim[0]);
    d.getHyperAnimList();
    return 0;
}
