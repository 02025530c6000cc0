/*
 * Rasterises simple shapes into a byte buffer, four bytes a pixel, with the pixel at (x, y)
 * starting at (y * w_ + x) * 4. The shape methods work out which pixels they cover and hand each
 * one to blend, which does the bounds check and the mixing, so later calls paint over earlier
 * ones. Lines and polygon outlines are first turned into filled polygons. Only clearRect and
 * greyed write the bytes without blend. Colours come from hex text or a fixed table of names and
 * can be shaded before drawing.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace makecontent {

namespace {

// Rounds before clamping, so 177.5 gives 178 and 300 gives 255.
uint8_t clampByte(double v) {
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

const std::map<std::string, Colour>& namedColours() {
  // Built on the first call and shared afterwards. Three-value entries take the default alpha of
  // 255; "clear" has alpha 0, so blend ignores it and drawing with it changes nothing.
  static const std::map<std::string, Colour> names = {
      {"white", {255, 255, 255}}, {"black", {0, 0, 0}},       {"red", {200, 40, 40}},
      {"green", {50, 160, 60}},   {"blue", {40, 90, 200}},    {"yellow", {240, 210, 40}},
      {"orange", {240, 140, 30}}, {"purple", {130, 60, 170}}, {"brown", {140, 90, 50}},
      {"grey", {128, 128, 128}},  {"teal", {30, 150, 150}},   {"pink", {230, 110, 170}},
      {"sky", {120, 180, 235}},   {"grass", {135, 175, 55}},  {"sand", {220, 190, 130}},
      {"navy", {30, 40, 110}},    {"gold", {230, 180, 40}},   {"clear", {0, 0, 0, 0}},
  };
  return names;
}

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

Colour Colour::scaled(double f) const {
  // From 1 upwards each channel moves towards white by the part above 1: 100 at f = 1.5 becomes
  // 100 + 155 * 0.5, rounded to 178, and f = 2 gives pure white. Below 1 it is a plain
  // multiplication, so black stays black.
  if (f >= 1.0) {
    double t = f - 1.0;
    return {clampByte(r + (255 - r) * t), clampByte(g + (255 - g) * t), clampByte(b + (255 - b) * t), a};
  }
  return {clampByte(r * f), clampByte(g * f), clampByte(b * f), a};
}

Colour Colour::withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }

bool Colour::parse(const std::string& text, Colour& out) {
  if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
    // Alpha starts at 255 so that the six-digit form, which fills only the first three slots,
    // comes out opaque.
    uint8_t v[4] = {0, 0, 0, 255};
    // i steps over digit pairs, with the '#' shifting them by one: i = 2 reads characters 3 and 4
    // into v[1]. out is written only once every digit has proved valid.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
      int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  // Names must match exactly, case included. A '#' text of another length also ends up here and
  // fails, since no name starts with '#'.
  auto it = namedColours().find(text);
  if (it == namedColours().end()) return false;
  out = it->second;
  return true;
}

// Sizes below 1 become 1, so the buffer is never empty. px_ is sized from w_ and h_, which must
// therefore stay declared before it. The zero fill makes every pixel start transparent.
Canvas::Canvas(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<size_t>(w_) * h_ * 4, 0) {}

void Canvas::blend(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0) return;
  uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  // An opaque colour hides what is below and an empty pixel has nothing to mix in, so both cases
  // simply store the new colour.
  if (c.a == 255 || p[3] == 0) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    return;
  }
  // Integer "over" so results never depend on floating-point rounding modes.
  int sa = c.a, da = p[3] * (255 - sa) / 255, oa = sa + da;
  p[0] = static_cast<uint8_t>((c.r * sa + p[0] * da) / oa);
  p[1] = static_cast<uint8_t>((c.g * sa + p[1] * da) / oa);
  p[2] = static_cast<uint8_t>((c.b * sa + p[2] * da) / oa);
  p[3] = static_cast<uint8_t>(oa);
}

void Canvas::fillRect(int x, int y, int w, int h, Colour c) {
  // Clipping the loop bounds first avoids walking pixels that blend would drop. A zero or negative
  // size draws nothing.
  for (int j = std::max(y, 0); j < std::min(y + h, h_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, w_); ++i) blend(i, j, c);
}

// Writes the zeros directly, because blend returns early for a colour with alpha 0.
void Canvas::clearRect(int x, int y, int w, int h) {
  for (int j = std::max(y, 0); j < std::min(y + h, h_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, w_); ++i)
      for (int k = 0; k < 4; ++k) px_[(static_cast<size_t>(j) * w_ + i) * 4 + k] = 0;
}

void Canvas::strokeRect(int x, int y, int w, int h, int t, Colour c) {
  fillRect(x, y, w, t, c);
  fillRect(x, y + h - t, w, t, c);
  // The sides run only between the top and bottom strips, so a translucent colour is not laid
  // twice on the corners.
  fillRect(x, y + t, t, h - 2 * t, c);
  fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int radius, Colour c) {
  // Capped at half the shorter side so that opposite corners cannot overlap.
  radius = std::max(0, std::min(radius, std::min(w, h) / 2));
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // dx and dy stay 0 away from the corners, so only corner pixels can fail the distance test.
      // With w = 10 and radius 2, columns 0 and 9 both get dx = 2, and 1 and 8 get dx = 1, which
      // keeps the shape symmetric.
      int dx = 0, dy = 0;
      if (i < radius) dx = radius - i;
      else if (i >= w - radius) dx = i - (w - radius - 1);
      if (j < radius) dy = radius - j;
      else if (j >= h - radius) dy = j - (h - radius - 1);
      if (dx * dx + dy * dy <= radius * radius) blend(x + i, y + j, c);
    }
  }
}

void Canvas::fillVerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
  for (int j = 0; j < h; ++j) {
    // Runs from 0 on the first row to 255 on the last; three rows give 0, 127 and 255. A single
    // row takes the top colour and avoids dividing by zero.
    int t = h > 1 ? j * 255 / (h - 1) : 0;
    Colour c{static_cast<uint8_t>((top.r * (255 - t) + bottom.r * t) / 255),
             static_cast<uint8_t>((top.g * (255 - t) + bottom.g * t) / 255),
             static_cast<uint8_t>((top.b * (255 - t) + bottom.b * t) / 255),
             static_cast<uint8_t>((top.a * (255 - t) + bottom.a * t) / 255)};
    fillRect(x, y + j, w, 1, c);
  }
}

void Canvas::fillPolygon(const std::vector<PointF>& pts, Colour c) {
  if (pts.size() < 3) return;
  double minY = pts[0].y, maxY = pts[0].y;
  for (const auto& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  // Scanline fill sampling pixel centres; even-odd rule.
  for (int y = std::max(0, static_cast<int>(std::floor(minY))); y < std::min(h_, static_cast<int>(std::ceil(maxY)) + 1); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const PointF& a = pts[i];
      const PointF& b = pts[(i + 1) % pts.size()];
      // One end is inclusive and the other strict, so a vertex lying exactly on the scanline is
      // not counted for both edges passing through it. Horizontal edges never match, which keeps
      // b.y - a.y from being zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Keeps the pixels whose centres lie between the two crossings: 2.0 and 5.0 give columns 2
      // to 4.
      int x0 = static_cast<int>(std::ceil(xs[k] - 0.5)), x1 = static_cast<int>(std::floor(xs[k + 1] - 0.5));
      for (int x = x0; x <= x1; ++x) blend(x, y, c);
    }
  }
}

void Canvas::line(double x0, double y0, double x1, double y1, double t, Colour c) {
  double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  // (nx, ny) is perpendicular to the line and half the thickness long; adding and subtracting it
  // at both ends gives the four corners of the quad.
  double nx = -dy / len * t / 2, ny = dx / len * t / 2;
  fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Canvas::strokePolygon(const std::vector<PointF>& pts, double t, Colour c) {
  for (size_t i = 0; i < pts.size(); ++i) {
    const PointF& a = pts[i];
    // The modulo joins the last point back to the first, closing the outline.
    const PointF& b = pts[(i + 1) % pts.size()];
    line(a.x, a.y, b.x, b.y, t, c);
  }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Colour c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = std::max(0, static_cast<int>(cy - ry)); y <= std::min(h_ - 1, static_cast<int>(cy + ry)); ++y) {
    for (int x = std::max(0, static_cast<int>(cx - rx)); x <= std::min(w_ - 1, static_cast<int>(cx + rx)); ++x) {
      // Measures from the pixel's centre in units of the radii, so the edge lies where the squares
      // sum to 1.
      double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) blend(x, y, c);
    }
  }
}

void Canvas::draw(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h_; ++j) {
    for (int i = 0; i < src.w_; ++i) {
      const uint8_t* p = &src.px_[(static_cast<size_t>(j) * src.w_ + i) * 4];
      blend(x + i, y + j, {p[0], p[1], p[2], p[3]});
    }
  }
}

Canvas Canvas::greyed() const {
  Canvas out(w_, h_);
  for (size_t i = 0; i < px_.size(); i += 4) {
    // The weights add up to 100, so white stays 255 and the sum cannot overflow a byte; (200, 40,
    // 40) gives 8800 / 100 = 88.
    uint8_t grey = static_cast<uint8_t>((px_[i] * 30 + px_[i + 1] * 59 + px_[i + 2] * 11) / 100);
    out.px_[i] = out.px_[i + 1] = out.px_[i + 2] = grey;
    out.px_[i + 3] = px_[i + 3];
  }
  return out;
}

}  // namespace makecontent
