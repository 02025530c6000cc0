/*
 * Resolves a font name to a readable file and opens that file with SDL_ttf at a pixel size, with
 * one cache for each of the two steps. font() asks fontFileFor(), which on a cache miss asks
 * locate() and then walks the fallback list. The opened fonts belong to this object: callers must
 * not close them, nor use them after end(). The name cache depends on the path resolver and is
 * dropped when that is replaced.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

FontLibrary* instance = nullptr;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char* kSansItalic = "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf";
constexpr const char* kSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr const char* kSerifBold = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";
constexpr const char* kMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// Ends in nullptr because the loops below, and users of fallbackFiles(), get no length.
const char* const kFallbacks[] = {kDejaVuSans, kSans, nullptr};

// One table row: first is tried before second, and when neither is readable the general fallbacks
// take over.
struct SystemFont {
    const char* name;  // lower case, spaces and dashes removed
    const char* first;
    const char* second;
};

// The iOS and Android names the game's text asks for, each with a close free face.
const SystemFont kSystemFonts[] = {
    {"arial", kSans, kDejaVuSans},
    {"arialmt", kSans, kDejaVuSans},
    {"helvetica", kSans, kDejaVuSans},
    {"helveticaneue", kSans, kDejaVuSans},
    {"arialbold", kSansBold, kDejaVuSansBold},
    {"arialboldmt", kSansBold, kDejaVuSansBold},
    {"helveticabold", kSansBold, kDejaVuSansBold},
    {"helveticaneuebold", kSansBold, kDejaVuSansBold},
    {"arialitalic", kSansItalic, kDejaVuSans},
    {"thonburi", kDejaVuSans, kSans},
    {"thonburibold", kDejaVuSansBold, kSansBold},
    {"markerfelt", kDejaVuSans, kSans},
    {"markerfeltthin", kDejaVuSans, kSans},
    {"markerfeltwide", kDejaVuSansBold, kSansBold},
    {"verdana", kDejaVuSans, kSans},
    {"trebuchetms", kDejaVuSans, kSans},
    {"georgia", kSerif, kDejaVuSerif},
    {"timesnewroman", kSerif, kDejaVuSerif},
    {"timesnewromanpsmt", kSerif, kDejaVuSerif},
    {"times", kSerif, kDejaVuSerif},
    {"timesnewromanbold", kSerifBold, kDejaVuSerif},
    {"courier", kMono, kDejaVuMono},
    {"couriernew", kMono, kDejaVuMono},
    {"menlo", kDejaVuMono, kMono},
    {"sans", kDejaVuSans, kSans},
    {"serif", kDejaVuSerif, kSerif},
    {"monospace", kDejaVuMono, kMono},
};

// Checks read permission only. A readable file that is no font passes here and fails later in
// TTF_OpenFont().
bool readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

std::string lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool hasFontExtension(const std::string& name) {
    std::string l = lower(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"}) {
        std::size_t n = std::char_traits<char>::length(ext);
        // Strictly longer, so a bare ".ttf" with nothing before it does not count as a font file.
        if (l.size() > n && l.compare(l.size() - n, n, ext) == 0) return true;
    }
    return false;
}

// "Fonts/Marker Felt.ttf" -> "markerfelt"
std::string systemKey(const std::string& name) {
    std::string base = name;
    std::size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // Cutting 4 characters fits the extensions hasFontExtension() knows; adding one of another
    // length there needs a change here.
    if (hasFontExtension(base)) base = base.substr(0, base.size() - 4);
    std::string key;
    for (unsigned char c : base) {
        // "Helvetica-Bold", "helvetica bold" and "Helvetica_Bold" all become "helveticabold".
        if (c == ' ' || c == '-' || c == '_') continue;
        key += static_cast<char>(std::tolower(c));
    }
    return key;
}

}  // namespace

FontLibrary& FontLibrary::shared() {
    if (!instance) instance = new FontLibrary();
    return *instance;
}

void FontLibrary::end() {
    if (!instance) return;
    // The object and its resolver stay, so references from shared() remain valid, but font
    // pointers handed out earlier do not.
    instance->closeAll();
    instance->files_.clear();
}

FontLibrary::~FontLibrary() { closeAll(); }

void FontLibrary::closeAll() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

void FontLibrary::setPathResolver(PathResolver resolver) {
    resolver_ = std::move(resolver);
    // The remembered files came from the old resolver. Opened fonts can stay, since they are keyed
    // by file and not by name.
    files_.clear();
}

const char* const* FontLibrary::fallbackFiles() { return kFallbacks; }

std::string FontLibrary::packageFile(const std::string& name) const {
    std::string path = name;
    // An absolute path skips the resolver; an empty name stays empty and is turned down by
    // readable().
    if (!name.empty() && name[0] != '/') {
        path = resolver_ ? resolver_(name) : FileUtils::getInstance()->fullPathForFilename(name);
    }
    return readable(path) ? path : std::string();
}

std::string FontLibrary::locate(const std::string& fontName) const {
    // A file of the package (or an absolute path) wins.
    if (hasFontExtension(fontName) || fontName.find('/') != std::string::npos) {
        std::string found = packageFile(fontName);
        if (!found.empty()) return found;
    }
    // The content may ship a system name as a file of its own, at its top or among its fonts.
    if (!fontName.empty() && fontName.find('/') == std::string::npos && !hasFontExtension(fontName)) {
        // "Arial" is tried as "Arial.ttf", then as "Fonts/Arial.ttf", before the table of system
        // fonts is asked.
        for (const std::string& candidate : {fontName + ".ttf", "Fonts/" + fontName + ".ttf"}) {
            std::string found = packageFile(candidate);
            if (!found.empty()) return found;
        }
    }
    // Names with a folder or extension get here too when their file is missing: "Fonts/Arial.ttf"
    // becomes "arial" and still finds a system face.
    std::string key = systemKey(fontName);
    for (const SystemFont& f : kSystemFonts) {
        if (key != f.name) continue;
        if (readable(f.first)) return f.first;
        if (readable(f.second)) return f.second;
    }
    return {};
}

std::string FontLibrary::fontFileFor(const std::string& fontName) {
    auto it = files_.find(fontName);
    if (it != files_.end()) return it->second;
    std::string file = locate(fontName);
    if (file.empty()) {
        for (const char* const* f = kFallbacks; *f; ++f) {
            if (readable(*f)) {
                file = *f;
                break;
            }
        }
        log("font: no font for \"%s\", using %s", fontName.c_str(), file.empty() ? "nothing" : file.c_str());
    }
    // Failures are remembered as well, so each is logged once per name; a font file that appears
    // later goes unnoticed until end() or setPathResolver() clears the map.
    files_[fontName] = file;
    return file;
}

TTF_Font* FontLibrary::font(const std::string& fontName, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    std::string file = fontFileFor(fontName);
    if (file.empty()) return nullptr;
    // Names that lead to the same file, as "Arial" and "Helvetica" can, share one opened font per
    // size.
    auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Started on demand and only if nobody else has done so. A failure is not cached, so the next
    // call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("font: cannot start SDL_ttf (%s)", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        log("font: cannot open %s (%s)", file.c_str(), TTF_GetError());
        // A broken file of the content should not silence the text: try the fallbacks.
        for (const char* const* f = kFallbacks; *f && !font; ++f) {
            if (file != *f) font = TTF_OpenFont(*f, pixelSize);
        }
        if (!font) return nullptr;
    }
    // Stored under the file asked for even when a fallback was opened, so the broken file is not
    // tried again at this size. Each entry has a handle of its own, which lets closeAll() close
    // every entry once.
    fonts_[key] = font;
    return font;
}

}  // namespace engine
