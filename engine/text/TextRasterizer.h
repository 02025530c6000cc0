#pragma once

#include <SDL.h>

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What to draw: sizes are in points; scale is pixels per point (the content scale).
struct TextRequest {
    std::string text;
    std::string fontName;
    float fontSize = 12.0f;
    // The label's box; 0 leaves that side to the text. Lines wrap at a non-zero width.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::Center;
    TextVAlignment vAlignment = TextVAlignment::Top;
    float scale = 1.0f;
};

// Rasterised text: white glyphs on transparent RGBA, to be tinted by whoever draws it.
// Owns its surface.
class TextImage {
public:
    TextImage() = default;
    ~TextImage();
    TextImage(TextImage&& other) noexcept;
    TextImage& operator=(TextImage&& other) noexcept;
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;

    // RGBA32, at least 1 x 1 pixels; null only when no font could be opened.
    SDL_Surface* surface() const { return surface_; }
    // Hands the surface over; the caller frees it.
    SDL_Surface* releaseSurface();

    // The content size in points: the box where it has a side, else the text's extent.
    float width = 0.0f;
    float height = 0.0f;
    // The extent of the laid-out lines in points (may exceed a box that is too small).
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    int lineCount = 0;

private:
    friend class TextRasterizer;
    SDL_Surface* surface_ = nullptr;
};

// Lays out and draws text with SDL_ttf: explicit newlines, word wrap inside the box width (a word
// wider than the box breaks between characters), horizontal and vertical alignment in the box.
// Measuring is deterministic: the same request always gives the same sizes.
class TextRasterizer {
public:
    static TextImage render(const TextRequest& request);
    // The sizes render() would report, without drawing.
    static TextImage measure(const TextRequest& request);
    // The lines the text breaks into at a width in pixels (0 = no wrapping).
    static std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth);

private:
    static TextImage build(const TextRequest& request, bool draw);
};

}  // namespace engine
