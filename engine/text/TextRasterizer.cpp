/*
 * Lays out UTF-8 text in a font and paints it in white on a transparent RGBA surface, or only
 * measures it. render() and measure() share build(), so both give the same sizes. build() rounds
 * the request to pixels, gets the font from FontLibrary and lets layoutLines() cut the text at
 * newlines and wrapParagraph() at spaces; blitLine() then merges the rendered lines into the
 * surface. Layout works in scaled pixels, while the sizes in TextImage are divided back by the
 * scale.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

int textWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    // Text that cannot be measured counts as 0 wide, so it passes as fitting and is not broken.
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Bytes of the UTF-8 sequence starting at s[i] (1 for stray bytes, so bad text still advances).
std::size_t utf8Length(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is 0xE, so 3; 0xF0
    // >> 3 is 0x1E, so 4. A continuation byte such as 0x82 matches none and counts as 1.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string gets only the bytes that are left.
    return std::min(n, s.size() - i);
}

// Breaks a word too wide for a line between characters; every piece holds at least one.
void breakWord(TTF_Font* font, std::string word, int maxWidth, std::vector<std::string>& out,
               std::string& rest) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = utf8Length(word, i);
        std::string next = piece + word.substr(i, n);
        // Without the test for an empty piece, a first character wider than the line would put an
        // empty line before itself.
        if (!piece.empty() && textWidth(font, next) > maxWidth) {
            out.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = next;
        }
        i += n;
    }
    // The last piece is handed back instead of pushed, since the words after it may still fit on
    // its line.
    rest = piece;
}

void wrapParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>& out) {
    // An empty paragraph fits as well and becomes one empty line, which keeps blank lines in the
    // text.
    if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
        out.push_back(para);
        return;
    }
    // Split at single spaces: runs of spaces come back as empty words and keep their width.
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        std::size_t sp = para.find(' ', start);
        words.push_back(para.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    std::string line;
    bool lineStarted = false;
    bool afterBreak = false;  // a wrapped line does not start with the space it broke at
    for (const std::string& word : words) {
        if (!lineStarted) {
            // Skips the rest of a run of spaces at a break. Spaces that open the paragraph are
            // kept, as afterBreak is still false there.
            if (word.empty() && afterBreak) continue;
            line = word;
            lineStarted = true;
        } else {
            std::string candidate = line + " " + word;
            if (textWidth(font, candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            out.push_back(line);
            afterBreak = true;
            // The break fell inside a run of spaces, so no new line begins until the next real
            // word.
            if (word.empty()) {
                lineStarted = false;
                line.clear();
                continue;
            }
            line = word;
        }
        // Reached only when a word has just begun a line; the words that follow continue the piece
        // breakWord() leaves in line.
        if (textWidth(font, line) > maxWidth) {
            breakWord(font, line, maxWidth, out, line);
            afterBreak = true;
        }
    }
    // False when the paragraph ends in spaces dropped at a break; pushing then would add an empty
    // line.
    if (lineStarted) out.push_back(line);
}

// Copies white glyph coverage into the target; overlapping lines keep the stronger coverage.
void blitLine(SDL_Surface* line, SDL_Surface* target, int x, int y) {
    // In this format alpha is byte 3 of a pixel in memory on any byte order, which the indexing
    // below relies on. The target must have the same format.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    SDL_LockSurface(target);
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        // Text larger than its box gets negative or too large positions; what lies outside is cut
        // off here and in the column loop.
        if (ty < 0 || ty >= target->h) continue;
        const auto* src = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch;
        auto* dst = static_cast<Uint8*>(target->pixels) + ty * target->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= target->w) continue;
            Uint8 a = src[col * 4 + 3];
            Uint8* d = dst + tx * 4;
            if (a > d[3]) {
                d[0] = d[1] = d[2] = 255;
                d[3] = a;
            }
        }
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

TextImage::~TextImage() {
    if (surface_) SDL_FreeSurface(surface_);
}

TextImage::TextImage(TextImage&& other) noexcept { *this = std::move(other); }

TextImage& TextImage::operator=(TextImage&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = other.surface_;
        // The source gives up the surface, or its destructor would free it a second time.
        other.surface_ = nullptr;
        width = other.width;
        height = other.height;
        textWidth = other.textWidth;
        textHeight = other.textHeight;
        lineCount = other.lineCount;
    }
    return *this;
}

SDL_Surface* TextImage::releaseSurface() {
    SDL_Surface* s = surface_;
    // The caller now has to free the surface. The sizes stay, and a second call returns null.
    surface_ = nullptr;
    return s;
}

std::vector<std::string> TextRasterizer::layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    if (!font || text.empty()) return lines;
    std::size_t start = 0;
    // With <=, a newline at the end of the text yields a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrapParagraph(font, para, maxWidth, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextImage TextRasterizer::render(const TextRequest& request) { return build(request, true); }

TextImage TextRasterizer::measure(const TextRequest& request) { return build(request, false); }

TextImage TextRasterizer::build(const TextRequest& request, bool draw) {
    TextImage image;
    float scale = request.scale > 0.0f ? request.scale : 1.0f;
    // Rounds to the nearest pixel: size 12 at scale 1.5 opens the font at 18. A box side of 0
    // stays 0, which means no limit on that side.
    int pixelSize = std::max(1, static_cast<int>(std::lround(request.fontSize * scale)));
    int boxW = std::max(0, static_cast<int>(std::lround(request.boxWidth * scale)));
    int boxH = std::max(0, static_cast<int>(std::lround(request.boxHeight * scale)));

    TTF_Font* font = FontLibrary::shared().font(request.fontName, pixelSize);
    if (!font) {
        image.width = std::max(0.0f, request.boxWidth);
        image.height = std::max(0.0f, request.boxHeight);
        return image;
    }

    std::vector<std::string> lines = layoutLines(font, request.text, boxW);
    // Takes the larger value, so a font whose line skip is below its height does not get its lines
    // set closer than that height.
    int lineHeight = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    int textW = 0;
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const std::string& line : lines) {
        widths.push_back(textWidth(font, line));
        textW = std::max(textW, widths.back());
    }
    int textH = lineHeight * static_cast<int>(lines.size());

    int surfaceW = boxW > 0 ? boxW : textW;
    int surfaceH = boxH > 0 ? boxH : textH;
    image.lineCount = static_cast<int>(lines.size());
    image.textWidth = static_cast<float>(textW) / scale;
    image.textHeight = static_cast<float>(textH) / scale;
    // A given side is reported as asked, not from its pixels: 33.3 at scale 2 makes 67 pixels,
    // which would read back as 33.5.
    image.width = request.boxWidth > 0.0f ? request.boxWidth : static_cast<float>(surfaceW) / scale;
    image.height = request.boxHeight > 0.0f ? request.boxHeight : static_cast<float>(surfaceH) / scale;
    if (!draw) return image;

    image.surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, surfaceW), std::max(1, surfaceH), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!image.surface_) {
        log("text: cannot make a %d x %d surface (%s)", surfaceW, surfaceH, SDL_GetError());
        return image;
    }
    // blitLine() keeps the larger alpha, so the surface has to start out fully transparent.
    SDL_FillRect(image.surface_, nullptr, 0);

    int top = 0;
    // Negative when the text is taller than the box: 60 pixels of text in a box of 40 start at -10
    // when centred and at -20 at the bottom.
    if (request.vAlignment == TextVAlignment::Center) top = (surfaceH - textH) / 2;
    if (request.vAlignment == TextVAlignment::Bottom) top = surfaceH - textH;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still counts in i, so its row stays blank.
        if (lines[i].empty()) continue;
        int x = 0;
        if (request.hAlignment == TextHAlignment::Center) x = (surfaceW - widths[i]) / 2;
        if (request.hAlignment == TextHAlignment::Right) x = surfaceW - widths[i];
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!rendered) continue;
        blitLine(rendered, image.surface_, x, top + static_cast<int>(i) * lineHeight);
        SDL_FreeSurface(rendered);
    }
    return image;
}

}  // namespace engine
