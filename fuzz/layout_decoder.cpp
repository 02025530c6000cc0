// Layout files: a ".sprite" text read by SpriteDecoder, then every lookup over what it read.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
    d.decode(path, true);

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
