#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace makecontent {

struct Colour {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  Colour scaled(double f) const;           // lighter (> 1) or darker (< 1), alpha kept
  Colour withAlpha(uint8_t alpha) const;
  static bool parse(const std::string& text, Colour& out);  // "#rrggbb", "#rrggbbaa" or a name
};

struct PointF {
  double x, y;
};

// An RGBA picture in memory, straight alpha, origin top-left. Everything the generator draws
// goes through here, so the same inputs always give the same pixels.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<uint8_t>& pixels() const { return px_; }

  void blend(int x, int y, Colour c);
  void fillRect(int x, int y, int w, int h, Colour c);
  // Makes the rectangle fully transparent.
  void clearRect(int x, int y, int w, int h);
  void strokeRect(int x, int y, int w, int h, int thickness, Colour c);
  void fillRoundRect(int x, int y, int w, int h, int radius, Colour c);
  void fillVerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
  void fillPolygon(const std::vector<PointF>& points, Colour c);
  void strokePolygon(const std::vector<PointF>& points, double thickness, Colour c);
  void fillEllipse(double cx, double cy, double rx, double ry, Colour c);
  void line(double x0, double y0, double x1, double y1, double thickness, Colour c);
  // Copies another canvas in, blending it over this one.
  void draw(const Canvas& src, int x, int y);
  // A grey copy, for the pictures of locked items.
  Canvas greyed() const;

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

}  // namespace makecontent
