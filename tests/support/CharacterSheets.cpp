/*
 * Writes placeholder character art to disk for tests: plist frame lists, single-coloured PNG
 * sheets and a silent WAV. Each sheet is a pair of files with one base name, the list first and
 * then a picture wide enough for the frames it names. write() chains the pieces and stops at the
 * first that fails, so files made before a failure stay on disk.
 */
#include "support/CharacterSheets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace charactersheets {
namespace {

bool writePicture(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 90, 200, 255));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool writeSheet(const std::string& base, const std::string& prefix, int count, int w, int h) {
    std::ofstream out(base + ".plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (int i = 0; i < count; ++i) {
        const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
        // Names count from 1 but offsets from 0: with w 40 and h 80 the third frame is "3.png"
        // after the prefix, at {{80,0},{40,80}}.
        out << "<key>" << prefix << (i + 1) << ".png</key>\n<dict>\n<key>frame</key><string>{{" << i * w
            << ",0}," << size
            << "}</string>\n<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
            << "<key>sourceColorRect</key><string>{{0,0}," << size
            << "}</string>\n<key>sourceSize</key><string>" << size << "</string>\n</dict>\n";
    }
    out << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n</dict>\n</dict>\n</"
           "plist>\n";
    // Closing flushes the buffer, so the test of the stream below also sees a write that fails
    // only then.
    out.close();
    // Eight frames of width 40 need a picture 320 wide; a count of 0 still gets one pixel, as a
    // PNG cannot have zero width.
    return out && writePicture(base + ".png", count > 0 ? count * w : 1, h);
}

// A short mono 8-bit WAV of silence.
bool writeSound(const std::string& path) {
    const unsigned samples = 800;
    std::ofstream out(path, std::ios::binary);
    // RIFF numbers are stored lowest byte first, so the bytes are shifted out by hand whatever the
    // machine's own order.
    auto u32 = [&out](unsigned v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](unsigned v) {
        for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data header and the samples, here 836.
    u32(36 + samples);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out << "data";
    u32(samples);
    // Unsigned 8-bit samples rest at 0x80; zero bytes would be the lowest level, not the middle.
    for (unsigned i = 0; i < samples; ++i) out.put(static_cast<char>(0x80));
    return static_cast<bool>(out);
}

}  // namespace

bool write(const std::string& folder, const std::string& name, const Art& art) {
    const std::string base = folder + name;
    bool ok = writeSheet(base + "_1_1", name + "_1_1_", art.walk, art.w, art.h) &&
              writeSheet(base + "_1_2", name + "_1_2_", art.walk, art.w, art.h);
    if (ok && art.greet > 0) ok = writeSheet(base + "_2_3", name + "_2_3_", art.greet, art.w, art.h);
    if (ok && art.sound) ok = writeSound(base + "_sound.wav");
    return ok;
}

bool writeEmpty(const std::string& plist) {
    std::ofstream out(plist);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict/>\n"
           "</dict>\n</plist>\n";
    return static_cast<bool>(out);
}

}  // namespace charactersheets
