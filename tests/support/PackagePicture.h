#pragma once

// Pictures of the generated package read back for the content tests: whole files, a sheet's
// frames, their colours and how far two pictures differ.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageLoader.h"

namespace packagepicture {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && rgba[4 * (y * w + x) + 3] >= 128; }
};

inline Picture load(const std::string& path) {
  Picture p;
  SDL_Surface* raw = engine::ImageLoader::loadSurface(path);
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    p.rgba.insert(p.rgba.end(), row, row + 4 * s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

// Share of the opaque pixels in each of 64 colour boxes (four steps a channel).
inline std::array<double, 64> palette(const Picture& p) {
  std::array<double, 64> bins{};
  double n = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    if (p.rgba[i + 3] < 200) continue;
    bins[(p.rgba[i] / 64) * 16 + (p.rgba[i + 1] / 64) * 4 + p.rgba[i + 2] / 64] += 1;
    n += 1;
  }
  for (double& b : bins) b = n > 0 ? b / n : 0;
  return bins;
}

// 0 for the same colours in the same shares, 2 for no colour in common.
inline double paletteDistance(const Picture& a, const Picture& b) {
  auto pa = palette(a), pb = palette(b);
  double d = 0;
  for (size_t i = 0; i < pa.size(); ++i) d += std::abs(pa[i] - pb[i]);
  return d;
}

// The rectangle a sheet's property list gives one frame, {0,0,0,0} when absent.
inline std::array<int, 4> frameRect(const std::string& plist, const std::string& name) {
  std::array<int, 4> r{};
  const size_t key = plist.find("<key>" + name + "</key>");
  const size_t frame = key == std::string::npos ? key : plist.find("<string>{{", key);
  if (frame != std::string::npos)
    std::sscanf(plist.c_str() + frame, "<string>{{%d,%d},{%d,%d}}", &r[0], &r[1], &r[2], &r[3]);
  return r;
}

inline Picture crop(const Picture& sheet, const std::array<int, 4>& r) {
  Picture p;
  if (r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > sheet.w || r[1] + r[3] > sheet.h) return p;
  p.w = r[2];
  p.h = r[3];
  for (int y = r[1]; y < r[1] + r[3]; ++y)
    p.rgba.insert(p.rgba.end(), sheet.rgba.begin() + 4 * (y * sheet.w + r[0]),
                  sheet.rgba.begin() + 4 * (y * sheet.w + r[0] + r[2]));
  return p;
}

// Share of the pixels of two pictures of one size that differ visibly.
inline double changedShare(const Picture& a, const Picture& b) {
  if (a.w != b.w || a.h != b.h || a.rgba.empty()) return 1;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
    if (d > 24) ++changed;
  }
  return static_cast<double>(changed) / (a.rgba.size() / 4);
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One frame of a sheet, cut out by the rectangle its property list gives (empty when absent).
inline Picture frame(const Picture& sheet, const std::string& plist, const std::string& name) {
  return crop(sheet, frameRect(plist, name));
}

// The height of a caption's capitals: the white ink of its first letter (the columns of white
// from the leftmost on), 0 without white.
inline int capitalHeight(const Picture& p) {
  auto white = [&](int x, int y) {
    const uint8_t* c = &p.rgba[4 * (y * p.w + x)];
    return c[0] > 220 && c[1] > 220 && c[2] > 220 && c[3] > 200;
  };
  int top = p.h, bottom = -1;
  bool begun = false;
  for (int x = 0; x < p.w; ++x) {
    bool any = false;
    for (int y = 0; y < p.h; ++y)
      if (white(x, y)) any = true, top = std::min(top, y), bottom = std::max(bottom, y);
    if (begun && !any) break;
    begun = begun || any;
  }
  return bottom < top ? 0 : bottom - top + 1;
}

}  // namespace packagepicture
