#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Turns the font names the game uses into TrueType files and keeps the opened fonts.
// A name is either a file of the package ("Fonts/FOO.ttf") or a system name ("Arial",
// "Marker Felt"); system names map to the free fonts the content ships or Debian installs.
// Any name that finds nothing falls back to a default font, so text always draws.
class FontLibrary {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    static FontLibrary& shared();
    // Closes every font and forgets every lookup; the next use starts afresh.
    static void end();

    // Relative package names to full paths; without one of its own it asks FileUtils.
    void setPathResolver(PathResolver resolver);

    // The file the name stands for; empty only when not even a fallback font exists.
    std::string fontFileFor(const std::string& fontName);
    // The opened font at a pixel size, cached per (file, size); null when nothing can be opened.
    TTF_Font* font(const std::string& fontName, int pixelSize);

    // The files tried, in order, when a name finds nothing.
    static const char* const* fallbackFiles();

private:
    FontLibrary() = default;
    ~FontLibrary();
    std::string locate(const std::string& fontName) const;
    std::string packageFile(const std::string& name) const;
    void closeAll();

    PathResolver resolver_;
    std::map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine
