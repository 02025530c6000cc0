/*
 * Produces picture and property-list files for tests: SDL fills and saves a picture, while the
 * lists are written out as XML text. The frame-list writer ends by calling the picture writer for
 * the matching sheet, so both files share one base path and one frame size.
 */
#include "ObjectArtFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace objectart {

bool writePicture(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 40, 255));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool writeFrameList(const std::string& base, const std::vector<std::string>& frames, int w, int h) {
    std::ofstream out(base + ".plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frame i starts at x = i * w on a single row: with w = 10 and h = 5 the third frame is
        // {{20,0},{10,5}}.
        const std::string rect =
            "{{" + std::to_string(i * w) + ",0},{" + std::to_string(w) + "," + std::to_string(h) + "}}";
        const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
        out << "<key>" << frames[i] << "</key>\n<dict>\n<key>frame</key><string>" << rect
            << "</string>\n<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
            << "<key>sourceColorRect</key><string>{{0,0}," << size
            << "}</string>\n<key>sourceSize</key><string>" << size << "</string>\n</dict>\n";
    }
    out << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n</dict>\n</dict>\n</"
           "plist>\n";
    // Closing flushes the buffered text, so a late write error still shows in the check below.
    out.close();
    if (!out) return false;
    // An empty frame list still gets a sheet one frame wide instead of one of zero width.
    return writePicture(base + ".png", static_cast<int>(frames.empty() ? 1 : frames.size()) * w, h);
}

bool writeEmptyList(const std::string& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>metadata</key>\n"
           "<dict/>\n</dict>\n</plist>\n";
    return static_cast<bool>(out);
}

}  // namespace objectart
