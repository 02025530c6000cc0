/*
 * Fits a caption into a box and blends it onto a canvas, with SDL_ttf supplying the glyphs. The
 * constructor opens the font at size 12 as a test, and if that fails drawCentred returns at once.
 * Otherwise drawCentred wraps the words at falling sizes until they fit, then hands each rendered
 * line to blit. Fonts are cached by size until the destructor.
 */
#include "TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace makecontent {

namespace {

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Draws the rendered text, narrowed across by `narrow` (1: as rendered; each drawn column averages
// the source columns it covers).
void blit(Canvas& canvas, SDL_Surface* s, int x, int y, Colour colour, double narrow = 1.0) {
  // On a little-endian machine this format puts alpha in byte 3 of each pixel, which is the only
  // byte read below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  const int drawnW = std::max(1, static_cast<int>(rgba->w * narrow + 0.5));
  for (int j = 0; j < rgba->h; ++j) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + j * rgba->pitch;
    for (int i = 0; i < drawnW; ++i) {
      // With narrow 0.8, drawn column 1 covers source 1.25 to 2.5: column 1 weighs 0.75, column 2
      // weighs 0.5, and the sum is divided by 1.25.
      const double from = i / narrow, to = std::min<double>(rgba->w, (i + 1) / narrow);
      double sum = 0;
      for (int k = static_cast<int>(from); k < to; ++k)
        sum += row[k * 4 + 3] * (std::min<double>(k + 1, to) - std::max<double>(k, from));
      const int a = static_cast<int>(sum / (to - from) + 0.5);
      if (a) canvas.blend(x + i, y + j, colour.withAlpha(static_cast<uint8_t>(a * colour.a / 255)));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

TextRenderer::TextRenderer(std::string fontPath) : path_(std::move(fontPath)) {
  ok_ = TTF_WasInit() || TTF_Init() == 0;
  if (ok_) {
    TTF_Font* probe = font(12);
    ok_ = probe != nullptr;
  }
}

TextRenderer::~TextRenderer() {
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextRenderer::font(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is cached as null too, so that size is not tried again.
  fonts_[size] = f;
  return f;
}

void TextRenderer::drawCentred(Canvas& canvas, const std::string& text, int x, int y, int w, int h, Colour colour,
                               int maxSize, double narrow) {
  if (!ok_ || text.empty() || w < 4 || h < 4) return;
  if (limit_ > 0) maxSize = std::min(maxSize, limit_);
  narrow = std::clamp(narrow, 0.5, 1.0);
  const int drawW = w;
  // Wrapping measures unnarrowed text, so the box widens to match: 100 wide at narrow 0.5 allows
  // 200.
  w = static_cast<int>(w / narrow);
  std::vector<std::string> ws = words(text);
  if (ws.empty()) return;
  // If nothing fits even at size 6, the caption is not drawn.
  for (int size = std::min(maxSize, h); size >= 6; --size) {
    TTF_Font* f = font(size);
    if (!f) return;
    // Greedy wrap at this size.
    std::vector<std::string> lines;
    std::string cur;
    bool fits = true;
    for (const auto& word : ws) {
      std::string trial = cur.empty() ? word : cur + " " + word;
      int tw = 0, th = 0;
      TTF_SizeUTF8(f, trial.c_str(), &tw, &th);
      // The 2 spare pixels leave room for the outline, one on each side.
      if (tw + 2 <= w) {
        cur = trial;
        continue;
      }
      if (cur.empty()) {
        fits = false;
        break;
      }
      lines.push_back(cur);
      cur = word;
      // The word opening a new line has not been measured alone yet; words are never split, so one
      // too wide forces a smaller size.
      TTF_SizeUTF8(f, cur.c_str(), &tw, &th);
      if (tw + 2 > w) {
        fits = false;
        break;
      }
    }
    if (!fits) continue;
    if (!cur.empty()) lines.push_back(cur);
    int lineH = TTF_FontLineSkip(f);
    if (lineH * static_cast<int>(lines.size()) > h) continue;
    int top = y + (h - lineH * static_cast<int>(lines.size())) / 2;
    Colour shadow{0, 0, 0, 200};
    for (size_t i = 0; i < lines.size(); ++i) {
      SDL_Color white{255, 255, 255, 255};
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
      if (!s) continue;
      int lx = x + (drawW - static_cast<int>(s->w * narrow + 0.5)) / 2, ly = top + static_cast<int>(i) * lineH;
      if (size >= 10) {
        // The four passes shift the shadow one pixel along each diagonal, before the text covers
        // their middle.
        for (int d = 0; d < 4; ++d) blit(canvas, s, lx + (d % 2 ? 1 : -1), ly + (d / 2 ? 1 : -1), shadow, narrow);
      }
      blit(canvas, s, lx, ly, colour, narrow);
      SDL_FreeSurface(s);
    }
    return;
  }
}

}  // namespace makecontent
