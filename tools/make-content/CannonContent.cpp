// The cannon act's art: its two sprite sheets, the spotlight cones, the ring and the tutorial's cards. Every object with a body
// is drawn over that body's shape (32 points per metre, divided by the sprite's own scale, centred
// on the body's origin), so what the player sees is what bounces; the -hd sheets draw everything
// twice the size, as the act doubles its shapes on large windows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Generator.h"
#include "SheetWriter.h"

namespace makecontent {

namespace {

struct Vec {
  double x, y;
};

using Shape = std::vector<Vec>;

// Body shapes in metres, as the act makes them.
const Shape kWall = {{-0.875, 1.8125}, {-1.5, -0.90625}, {0.15625, -1.46875}, {0.421875, 1.65625}};
const Shape kSideWall = {{0.1375, 1.440625}, {-0.821875, 0.446875}, {-0.85625, -0.215625}, {0.05, -1.23125}};
const Shape kTrampoline = {{-0.703125, -0.703125}, {-2.703125, -1.171875}, {3.546875, -1.1875}, {1.421875, -0.65625}};
const Shape kBrunda = {{-0.359375, 3.0}, {-1.390625, -0.875}, {1.015625, -0.8125}, {0.046875, 3.0}};
const Shape kOsrik = {{-1.671875, 2.859375}, {-2.359375, 1.625}, {-0.59375, -0.84375}, {0.59375, -0.734375},
                      {2.125, 1.125},       {2.25, 2.234375},   {1.28125, 3.0625},   {-0.328125, 3.203125}};
const Shape kTosker = {{-1.421875, 2.140625}, {-1.3125, 1.53125}, {-0.25, 1.53125}, {-0.15625, 2.09375}};
const Shape kLaunchPad = {{-2.4375, -1.5625}, {-1.6875, -3.96875}, {2.25, -2.28125}, {1.46875, -0.0625}};
constexpr double kPerformerRadius = 0.4;

constexpr double kPointsPerMetre = 32;

Colour rgb(int r, int g, int b, int a = 255) {
  return Colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

// A frame whose origin (the body's origin) is its centre; y grows upward in frame coordinates.
class Frame {
 public:
  Frame(double halfW, double halfH) : c_(static_cast<int>(std::ceil(2 * halfW)), static_cast<int>(std::ceil(2 * halfH))) {}
  PointF at(Vec p) const { return {c_.width() / 2.0 + p.x, c_.height() / 2.0 - p.y}; }
  std::vector<PointF> map(const Shape& s, double k) const {
    std::vector<PointF> out;
    for (const Vec& v : s) out.push_back(at({v.x * k, v.y * k}));
    return out;
  }
  void polygon(const Shape& s, double k, Colour fill, Colour edge) {
    c_.fillPolygon(map(s, k), fill);
    c_.strokePolygon(map(s, k), 1.5, edge);
  }
  void ellipse(Vec centre, double rx, double ry, Colour colour) {
    PointF p = at(centre);
    c_.fillEllipse(p.x, p.y, rx, ry, colour);
  }
  void line(Vec a, Vec b, double thickness, Colour colour) {
    PointF p = at(a), q = at(b);
    c_.line(p.x, p.y, q.x, q.y, thickness, colour);
  }
  Canvas& canvas() { return c_; }

 private:
  Canvas c_;
};

// Half extents of a shape in frame pixels.
Vec extent(const Shape& s, double k) {
  Vec e{0, 0};
  for (const Vec& v : s) {
    e.x = std::max(e.x, std::fabs(v.x * k));
    e.y = std::max(e.y, std::fabs(v.y * k));
  }
  return e;
}

// k converts metres into frame pixels: 32 points per metre, the sheet's scale, the sprite's scale.
double pixels(double sheetScale, double spriteScale) { return kPointsPerMetre * sheetScale / spriteScale; }

Canvas wall(const Shape& shape, double k, int frame, Colour base) {
  Vec e = extent(shape, k);
  Frame f(e.x + 2, e.y + 2);
  Colour fill = frame == 1 ? base : base.scaled(1.0 + 0.15 * frame);
  f.polygon(shape, k, fill, base.scaled(0.5));
  // Springs along the face, so a hit frame visibly shakes.
  const double wobble = frame == 1 ? 0 : (frame % 2 ? 1.5 : -1.5);
  for (int i = 1; i <= 3; ++i) {
    double t = i / 4.0;
    Vec a{(shape[0].x + (shape[3].x - shape[0].x) * t) * k, (shape[0].y + (shape[3].y - shape[0].y) * t) * k};
    Vec b{(shape[1].x + (shape[2].x - shape[1].x) * t) * k, (shape[1].y + (shape[2].y - shape[1].y) * t) * k};
    f.line({a.x + wobble, a.y}, {b.x + wobble, b.y}, 1.2, base.scaled(1.6));
  }
  return f.canvas();
}

void penguin(Frame& f, Vec feet, double size, int step) {
  const double lift = step % 2 ? size * 0.08 : 0;
  f.ellipse({feet.x, feet.y + size * 0.5 + lift}, size * 0.32, size * 0.5, rgb(25, 25, 35));
  f.ellipse({feet.x, feet.y + size * 0.45 + lift}, size * 0.2, size * 0.36, rgb(240, 240, 240));
  f.ellipse({feet.x, feet.y + size * 1.05 + lift}, size * 0.24, size * 0.22, rgb(25, 25, 35));
  f.ellipse({feet.x + size * 0.18, feet.y + size * 1.02 + lift}, size * 0.12, size * 0.05, rgb(250, 160, 30));
  f.ellipse({feet.x - size * 0.12, feet.y + lift * 0.2}, size * 0.12, size * 0.05, rgb(250, 160, 30));
  f.ellipse({feet.x + size * 0.12, feet.y + (size * 0.08 - lift) * 0.2}, size * 0.12, size * 0.05, rgb(250, 160, 30));
}

// The act lays "cg_shadow.png" 20 points below the middle of the carrier (at 0.8) and of the
// trampoline (at 1.3); the pictures' points are the sheet's pixels. Its ellipse is painted low in its
// picture so that under the carrier it lies at the bearers' feet, whose toes stand 38.5 units below
// the carrier's middle; the trampoline's bearers stand where the same picture lands under them.
constexpr double kShadowDrop = 20, kCarrierShadowScale = 0.8, kTrampolineShadowScale = 1.3;
double shadowCentre(double s) { return (kShadowDrop - 38.5 * s) / kCarrierShadowScale; }
double trampolineFeet(double s) { return -kShadowDrop + kTrampolineShadowScale * shadowCentre(s) + 0.5 * s; }

Canvas shadowPicture(double s) {
  const double halfW = 50 * s, halfH = 10 * s, centre = shadowCentre(s);
  Frame f(halfW, std::fabs(centre) + halfH + 1);
  f.ellipse({0, centre}, halfW, halfH, rgb(0, 0, 0, 120));
  return f.canvas();
}

// Two penguins carry the mat on their heads, their feet on the ring where the act lays the shadow.
Canvas trampoline(double k, double s, int step) {
  Vec e = extent(kTrampoline, k);
  const double feet = trampolineFeet(s);
  const double under = kTrampoline[2].y * k - 1;  // the mat's lowest edge
  const double penguinSize = (under - feet) / 1.27;
  Frame f(e.x + 2, std::max(e.y, -feet + 0.1 * penguinSize) + 2);
  penguin(f, {-e.x * 0.45, feet}, penguinSize, step);
  penguin(f, {e.x * 0.55, feet}, penguinSize, step + 1);
  f.polygon(kTrampoline, k, rgb(40, 110, 220), rgb(15, 40, 110));
  return f.canvas();
}

Canvas performer(double k, int frame, bool cheering) {
  const double r = kPerformerRadius * k;
  Frame f(r + 3, r + 3);
  f.ellipse({0, 0}, r, r, rgb(250, 245, 235));
  // Stripes that turn with the frame number: the spin reads as a spin.
  const double turn = frame * 0.45;
  const Vec along{std::cos(turn), std::sin(turn)}, across{-std::sin(turn), std::cos(turn)};
  for (double offset : {-0.45, 0.0, 0.45}) {
    const double half = std::sqrt(1 - offset * offset) * r * 0.9;
    const Vec mid{across.x * offset * r, across.y * offset * r};
    f.line({mid.x - along.x * half, mid.y - along.y * half}, {mid.x + along.x * half, mid.y + along.y * half},
           std::max(1.0, r * 0.25), rgb(210, 30, 40));
  }
  f.ellipse({std::cos(turn + 1.57) * r * 0.5, std::sin(turn + 1.57) * r * 0.5}, r * 0.22, r * 0.22, rgb(40, 30, 30));
  if (cheering) {
    f.line({-r * 0.6, r * 0.4}, {-r * 1.2, r * 1.2}, 1.5, rgb(250, 200, 150));
    f.line({r * 0.6, r * 0.4}, {r * 1.2, r * 1.2}, 1.5, rgb(250, 200, 150));
  }
  return f.canvas();
}

Canvas brunda(double k, int frame, int mood) {
  Vec e = extent(kBrunda, k);
  Frame f(e.x + 3, e.y + 3);
  const Colour skin = mood == 2 ? rgb(170, 120, 190) : rgb(150, 130, 175);
  f.polygon(kBrunda, k, skin, skin.scaled(0.5));
  const double top = kBrunda[0].y * k;
  const double sway = mood == 2 ? ((frame % 4) - 1.5) * k * 0.08 : 0;
  const double look = mood == 1 ? ((frame % 4) - 1.5) * k * 0.05 : 0;
  f.ellipse({-0.15 * k + sway + look, top - 0.35 * k}, 0.09 * k, 0.09 * k, rgb(255, 255, 255));
  f.ellipse({-0.15 * k + sway + look, top - 0.35 * k}, 0.04 * k, 0.04 * k, rgb(20, 20, 20));
  f.ellipse({-0.4 * k + sway, top - 0.1 * k}, 0.1 * k, 0.07 * k, skin.scaled(0.7));
  // A pink skirt; the step changes with the frame.
  f.ellipse({-0.2 * k, -0.3 * k + (frame % 2) * 0.05 * k}, 0.8 * k, 0.25 * k, rgb(240, 120, 170));
  return f.canvas();
}

Canvas tosker(double k, int frame) {
  Vec e = extent(kTosker, k);
  Frame f(e.x + 3, e.y + 3);
  f.polygon(kTosker, k, rgb(230, 180, 60), rgb(140, 90, 20));
  f.line({-0.8 * k, 1.53 * k}, {-0.8 * k + (frame % 2) * 0.1 * k, 0.2 * k}, 2, rgb(180, 130, 40));
  return f.canvas();
}

Canvas launchPad(double k, int frame) {
  Vec e = extent(kLaunchPad, k);
  Frame f(e.x + 3, e.y + 3);
  f.polygon(kLaunchPad, k, rgb(120, 120, 130).scaled(1.0 + 0.1 * frame), rgb(50, 50, 60));
  return f.canvas();
}

Canvas osrikBalloon(double k) {
  Vec e = extent(kOsrik, k);
  Frame f(e.x + 3, e.y + 3);
  f.polygon(kOsrik, k, rgb(220, 60, 70), rgb(120, 20, 30));
  f.ellipse({-0.6 * k, 2.3 * k}, 0.35 * k, 0.2 * k, rgb(250, 150, 150));
  return f.canvas();
}

Canvas osrikRider(double k, int frame) {
  Frame f(0.55 * k, 0.7 * k);
  const double lift = (frame % 2) * 0.05 * k;
  f.ellipse({0, lift}, 0.3 * k, 0.38 * k, rgb(130, 130, 140));
  f.ellipse({0, 0.35 * k + lift}, 0.22 * k, 0.2 * k, rgb(150, 150, 160));
  f.ellipse({-0.08 * k, 0.38 * k + lift}, 0.05 * k, 0.05 * k, rgb(250, 200, 40));
  f.ellipse({0.08 * k, 0.38 * k + lift}, 0.05 * k, 0.05 * k, rgb(250, 200, 40));
  f.line({-0.12 * k, 0.52 * k + lift}, {0.12 * k, 0.52 * k + lift}, std::max(1.0, 0.06 * k), rgb(240, 200, 40));
  for (int i = 0; i < 4; ++i)
    f.ellipse({0.3 * k + i * 0.07 * k, -0.2 * k - i * 0.09 * k}, 0.06 * k, 0.06 * k,
              i % 2 ? rgb(30, 30, 30) : rgb(240, 240, 240));
  return f.canvas();
}

Canvas balloon(double s, Colour colour, bool rocket) {
  Frame f(12 * s, 15 * s);
  if (rocket) {
    f.ellipse({0, 2 * s}, 6 * s, 11 * s, rgb(230, 230, 240));
    f.ellipse({0, 9 * s}, 4 * s, 4 * s, rgb(220, 40, 40));
    f.line({-6 * s, -8 * s}, {6 * s, -8 * s}, 2 * s, rgb(250, 150, 30));
    f.line({0, -9 * s}, {0, -14 * s}, 2 * s, rgb(250, 220, 50));
  } else {
    f.ellipse({0, 3 * s}, 10 * s, 12 * s, colour);
    f.ellipse({-3 * s, 7 * s}, 3 * s, 4 * s, colour.scaled(1.5));
    f.line({0, -9 * s}, {0, -15 * s}, 1, rgb(80, 80, 80));
  }
  return f.canvas();
}

Canvas blob(double halfW, double halfH, Colour colour, double grow) {
  Frame f(halfW, halfH);
  f.ellipse({0, 0}, halfW * grow, halfH * grow, colour);
  return f.canvas();
}

// One length of Brunda's tightrope: a twisted hemp rope across the frame's middle, its twists
// spaced so that lengths laid end to end run on without a seam.
Canvas rope(double s) {
  const int w = static_cast<int>(64 * s), h = static_cast<int>(8 * s);
  Canvas c(w, h);
  const Colour hemp = rgb(205, 165, 95);
  const double top = 2.5 * s, bottom = 5.5 * s, period = 4 * s;
  c.fillRect(0, static_cast<int>(top), w, static_cast<int>(bottom - top), hemp);
  for (double x = 0; x < w + period; x += period) c.line(x - period / 2, bottom, x, top, 0.8 * s, hemp.scaled(0.6));
  c.fillRect(0, static_cast<int>(top), w, std::max(1, static_cast<int>(0.5 * s)), hemp.scaled(1.2));
  return c;
}

// The carriers' picture and the barrel's are laid out around the act's fixed offset of the barrel
// in the carrier: its corner at (4 W / 15 + 2, H / 63) of the window, in the carrier's points.
// The 480-wide sheet serves one window, the corner at (130, 5); the -hd sheet serves every larger
// window at one picture size, so the corner slides from (108, 4) at 800 to (172, 6) at 1280 (in
// 480-sheet units). The barrel's picture therefore starts clear, so its breech lies a hand above
// that corner, and the carriage is a long beam reaching past every place the breech can take,
// borne by both penguins behind it: wherever the barrel stands, it rests on the beam.
constexpr double kBarrelLead = 16;  // clear pixels before the breech, along the barrel's picture
constexpr double kCarriageBottom = 13, kCarriageTop = 24;

// The carrier's width in 480-sheet units: 150 on the 480 sheet; on the -hd sheet wide enough for
// the beam to reach under the breech at 1280 (every extra unit moves the whole picture half a unit
// left, as the carrier is placed by its centre).
double carrierWidth(bool hd) { return hd ? 186 : 150; }

Canvas carrier(double s, int step, bool hd) {
  const double w = carrierWidth(hd);
  Frame f(w / 2 * s, 40 * s);
  // From the picture's bottom-left corner, in 480-sheet units, to the frame's own coordinates.
  auto at = [&](double x, double y) { return Vec{(x - w / 2) * s, (y - 40) * s}; };
  const Colour wood = rgb(160, 100, 45), dark = rgb(105, 62, 28), light = rgb(195, 135, 70);
  f.ellipse(at(80, 2.5), 62 * s, 2.5 * s, rgb(0, 0, 0, 90));
  // The poles the rear bearer holds, behind everything.
  f.line(at(26, 20), at(44, 20), 3 * s, dark);
  penguin(f, at(56, 2), 40 * s, step);
  penguin(f, at(102, 2), 40 * s, step + 1);
  // The carriage beam across both bearers' bellies, its nose past the farthest breech.
  const double left = 40, right = w - 2, bottom = kCarriageBottom, top = kCarriageTop;
  const Shape beam = {at(left, bottom), at(right - 4, bottom), at(right, bottom + 4), at(right, top), at(left, top)};
  f.canvas().fillPolygon(f.map(beam, 1), wood);
  f.line(at(left, top - 1), at(right, top - 1), 1.6 * s, light);
  f.line(at(left, bottom + 4), at(right - 3, bottom + 4), 0.8 * s, dark);
  f.line(at(left, bottom + 0.5), at(right - 4, bottom + 0.5), 1.2 * s, dark);
  for (double x = left + 10; x < right - 6; x += 24) f.ellipse(at(x, (top + bottom) / 2), 1.1 * s, 1.1 * s, dark);
  // Flippers over the beam: the bearers hold it.
  // penguin() lifts a bearer by 0.08 of its size on its odd steps; the shoulder follows halfway.
  for (int bearer = 0; bearer < 2; ++bearer) {
    const double x = bearer ? 102 : 56;
    const double raised = (step + bearer) % 2 ? 40 * 0.08 * 0.5 : 0;
    f.line(at(x - 2, 30 + raised), at(x + 9, top - 1), 3.2 * s, rgb(25, 25, 35));
  }
  return f.canvas();
}

// The barrel along its picture's x axis, its mouth at the far end's middle (where the act fires
// from); `lead` leaves the start of the picture clear, as the carrier's beam stands above the
// picture's corner.
Canvas barrel(double s, int frame, bool bare, bool lead = true) {
  Canvas c(static_cast<int>(80 * s), static_cast<int>(24 * s));
  const double from = lead ? kBarrelLead : 0;
  const Colour iron = rgb(60, 60, 80), gold = rgb(210, 180, 40);
  c.fillEllipse((from + 4) * s, 12 * s, 4 * s, 4 * s, iron);  // the breech's knob
  c.fillRoundRect(static_cast<int>((from + 3) * s), static_cast<int>(2 * s), static_cast<int>((71 - from) * s),
                  static_cast<int>(20 * s), static_cast<int>(6 * s), iron);
  c.fillRect(static_cast<int>((from + 4) * s), static_cast<int>(5 * s), static_cast<int>((66 - from) * s),
             std::max(1, static_cast<int>(2 * s)), rgb(110, 110, 140));
  c.fillRect(static_cast<int>((from + 10) * s), static_cast<int>(3 * s), static_cast<int>(5 * s), static_cast<int>(18 * s),
             gold);
  c.fillRoundRect(static_cast<int>(67 * s), static_cast<int>(1 * s), static_cast<int>(7 * s), static_cast<int>(22 * s),
                  static_cast<int>(2 * s), gold);
  if (!bare && frame > 1) {
    c.fillEllipse(76 * s, 12 * s, (1 + frame) * s, (1 + frame) * s, rgb(255, 200, 60, 220));
  }
  return c;
}

Canvas icon(double s, int kind) {
  Canvas c(static_cast<int>(32 * s), static_cast<int>(32 * s));
  const double m = 16 * s;
  switch (kind) {
    case 0:  // pause button
      c.fillEllipse(m, m, 15 * s, 15 * s, rgb(30, 30, 60, 220));
      c.fillRect(static_cast<int>(10 * s), static_cast<int>(8 * s), static_cast<int>(4 * s), static_cast<int>(16 * s),
                 rgb(255, 255, 255));
      c.fillRect(static_cast<int>(18 * s), static_cast<int>(8 * s), static_cast<int>(4 * s), static_cast<int>(16 * s),
                 rgb(255, 255, 255));
      break;
    case 1:  // the marker pointing up at the performer
      c.fillPolygon({{m, 2 * s}, {30 * s, 28 * s}, {2 * s, 28 * s}}, rgb(250, 210, 30));
      break;
    case 2:  // circle
      c.fillEllipse(m, m, 14 * s, 14 * s, rgb(60, 110, 200));
      break;
    case 3:  // circle with a cross
      c.fillEllipse(m, m, 14 * s, 14 * s, rgb(200, 60, 60));
      c.line(9 * s, 9 * s, 23 * s, 23 * s, 3 * s, rgb(255, 255, 255));
      c.line(23 * s, 9 * s, 9 * s, 23 * s, 3 * s, rgb(255, 255, 255));
      break;
    case 4:  // circle, hovered
      c.fillEllipse(m, m, 14 * s, 14 * s, rgb(120, 170, 250));
      break;
    case 5:  // switch off
      c.fillRoundRect(0, static_cast<int>(8 * s), static_cast<int>(32 * s), static_cast<int>(16 * s),
                      static_cast<int>(8 * s), rgb(120, 120, 120));
      c.fillEllipse(8 * s, m, 7 * s, 7 * s, rgb(240, 240, 240));
      break;
    case 6:  // switch on
      c.fillRoundRect(0, static_cast<int>(8 * s), static_cast<int>(32 * s), static_cast<int>(16 * s),
                      static_cast<int>(8 * s), rgb(60, 180, 80));
      c.fillEllipse(24 * s, m, 7 * s, 7 * s, rgb(240, 240, 240));
      break;
    default:  // a picture frame
      c.fillRect(0, 0, static_cast<int>(32 * s), static_cast<int>(32 * s), rgb(200, 170, 90));
      c.fillRect(static_cast<int>(3 * s), static_cast<int>(3 * s), static_cast<int>(26 * s), static_cast<int>(26 * s),
                 rgb(40, 40, 60));
      break;
  }
  return c;
}

std::string numbered(const char* pattern, int n) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, pattern, n);
  return buffer;
}

Canvas spotlight(int w, int h, Colour colour);

// The act's poster on its screens (the level choice, the pause menu): the performer flying out of
// the cannon under a spotlight, balloons waiting above, in a gilt frame.
// Its picture stands at 11/15 of the width, so it keeps to 0.6 of the height, clear of the buttons below.
// The act's poster. The act's dialogs stand over it at the window's middle: at 220 of 300 it stays
// wholly behind their panel at every width (at 240 its gold edge showed past the panel's right side).
Canvas actPoster(double s) {
  s *= 0.6;
  const int w = static_cast<int>(220 * s), h = static_cast<int>(300 * s), t = std::max(2, static_cast<int>(6 * s));
  Canvas c(w, h);
  c.fillRoundRect(0, 0, w, h, 3 * t, rgb(200, 160, 60));
  c.fillRoundRect(t, t, w - 2 * t, h - 2 * t, 2 * t, rgb(120, 90, 30));
  c.fillVerticalGradient(2 * t, 2 * t, w - 4 * t, h - 4 * t, rgb(40, 20, 70), rgb(110, 30, 50));
  c.draw(spotlight(w - 4 * t, h - 4 * t, rgb(255, 240, 180)), 2 * t, 2 * t);
  const Colour colours[] = {rgb(230, 60, 80), rgb(250, 210, 50), rgb(60, 140, 230), rgb(90, 200, 90)};
  for (int i = 0; i < 4; ++i) {
    Canvas b = balloon(s * 1.6, colours[i], false);
    c.draw(b, static_cast<int>(w * (0.12 + 0.2 * i)), static_cast<int>(h * (0.1 + 0.06 * (i % 2))));
  }
  const int floor = static_cast<int>(h * 0.82);
  c.fillRect(2 * t, floor, w - 4 * t, h - 2 * t - floor, rgb(150, 90, 40));
  c.fillRect(2 * t, floor, w - 4 * t, std::max(2, t / 2), rgb(240, 220, 160));
  Canvas gun = barrel(s * 1.6, 1, true, false);
  c.draw(gun, static_cast<int>(w * 0.1), floor - gun.height() - static_cast<int>(10 * s));
  c.fillEllipse(w * 0.22, floor - 10 * s, 12 * s, 12 * s, rgb(90, 50, 20));
  c.fillEllipse(w * 0.22, floor - 10 * s, 5 * s, 5 * s, rgb(210, 180, 40));
  Canvas flyer = performer(pixels(s, 0.7), 5, true);
  c.draw(flyer, static_cast<int>(w * 0.62 - flyer.width() / 2.0), static_cast<int>(h * 0.42 - flyer.height() / 2.0));
  for (int i = 0; i < 5; ++i)  // the flight's trail
    c.fillEllipse(w * (0.5 - 0.06 * i), h * (0.5 + 0.045 * i), (4 - 0.5 * i) * s, (4 - 0.5 * i) * s, rgb(255, 255, 255, 150));
  return c;
}

void mainSheet(SheetWriter& w, double s) {
  for (int n = 1; n <= 4; ++n) {
    w.add(numbered("Wall.%d.png", n), wall(kWall, pixels(s, 1), n, rgb(150, 70, 190)));
    w.add(numbered("WallSide.%d.png", n), wall(kSideWall, pixels(s, 1), n, rgb(40, 160, 150)));
    w.add(numbered("Launch_pad_%d.png", n), launchPad(pixels(s, 1), n));
  }
  for (int n = 1; n <= 9; ++n) w.add(numbered("penguein_walk_1.%d.png", n), trampoline(pixels(s, 1.3), s, n));
  // The performer's body is the same on every window; only its picture's sheet differs.
  for (int n = 0; n <= 71; ++n) w.add(numbered("%d.png", n), performer(pixels(1, 1.6), n, false));
  for (int n = 1; n <= 50; ++n) w.add(numbered("standing_cheering%04d.png", n), performer(pixels(1, 1.6), n, true));
  for (int n = 1; n <= 28; ++n) w.add(numbered("shot 1 jump 8.%d.png", n), performer(pixels(1, 1.6), n, true));
  for (int n = 1; n <= 13; ++n) {
    w.add(numbered("brunda_balance.%d.png", n), brunda(pixels(s, 1.4), n, 0));
    w.add(numbered("brunda_inbalance.%d.png", n), brunda(pixels(s, 1.4), n, 2));
  }
  for (int n = 1; n <= 8; ++n) w.add(numbered("brunda_balance_see.%d.png", n), brunda(pixels(s, 1.4), n, 1));
  for (int n = 1; n <= 9; ++n) w.add(numbered("tosker_balance.%d.png", n), tosker(pixels(s, 1.2), n));
  w.add("roof.png", rope(s));
  w.add("b-01.png", balloon(s, rgb(60, 160, 240), false));
  w.add("b-02.png", balloon(s, rgb(250, 200, 30), false));
  w.add("b-04.png", balloon(s, rgb(90, 200, 90), false));
  w.add("baloonRocket.png", balloon(s, rgb(255, 255, 255), true));
  w.add("cg_pilko_shadowimage.png", blob(12 * s, 4 * s, rgb(0, 0, 0, 110), 1));
  w.add("cg_shadow.png", shadowPicture(s));
  for (int n = 1; n <= 5; ++n) {
    w.add(numbered("smoke_effect000%d.png", n), blob(12 * s, 12 * s, rgb(230, 230, 230, 200 - 30 * n), 0.5 + 0.1 * n));
    w.add(numbered("dust_effect000%d.png", n), blob(14 * s, 8 * s, rgb(210, 180, 130, 210 - 30 * n), 0.5 + 0.1 * n));
  }
  for (int n = 1; n <= 8; ++n) {
    w.add(numbered("penguein_cannon%d.png", n), carrier(s, n, s > 1));
    w.add(numbered("penguein_cannon2.%d.png", n), carrier(s, n, s > 1));
  }
  for (int n = 1; n <= 6; ++n) w.add(numbered("Cannon_SHOOT.%d.png", n), barrel(s, n, false));
  w.add("only_cannon.png", barrel(s, 1, true));
  const char* icons[] = {"pause_Btn1.png", "trampolion.png", "circle.png", "circle_cross.png",
                         "circle_hover.png", "off_switch.png", "on_switch.png", "img.png"};
  for (int i = 0; i < 7; ++i) w.add(icons[i], icon(s, i));
  w.add(icons[7], actPoster(s));
}

void osrikSheet(SheetWriter& w, double s) {
  w.add("ballon.png", osrikBalloon(pixels(s, 1.2)));
  for (int n = 1; n <= 5; ++n) w.add(numbered("osrik %d.png", n), osrikRider(pixels(s, 1.2), n));
}

// A cone of light hanging from its top edge's middle.
Canvas spotlight(int w, int h, Colour colour) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    double t = static_cast<double>(y) / h;
    int half = static_cast<int>(w * (0.06 + 0.44 * t));
    Colour row = colour.withAlpha(static_cast<uint8_t>(150 * (1 - 0.7 * t)));
    c.fillRect(w / 2 - half, y, 2 * half, 1, row);
  }
  return c;
}

// The big top from the inside: canvas stripes fanning down from the top, the ring at the foot.
Canvas backdrop(int w, int h) {
  Canvas c(w, h);
  c.fillVerticalGradient(0, 0, w, h, rgb(20, 20, 60), rgb(70, 40, 90));
  for (int i = -6; i <= 6; ++i) {
    const double spread = w * 0.16;
    const Colour stripe = (i % 2) ? rgb(170, 30, 40, 120) : rgb(230, 200, 80, 90);
    c.fillPolygon({{w / 2.0, 0}, {w / 2.0 + i * spread, h * 0.92}, {w / 2.0 + (i + 1) * spread, h * 0.92}}, stripe);
  }
  const int ring = static_cast<int>(h * 0.915);
  c.fillRect(0, ring, w, h - ring, rgb(150, 90, 40));
  c.fillRect(0, ring, w, 4, rgb(240, 220, 160));
  return c;
}

// The tutorial's cards: the act's ring with what the card's words ask of the player, drawn below
// the words, which stand across the card's top.
Canvas tutorialCard(int w, int h, int card) {
  Canvas c = backdrop(w, h);
  const double floor = h * 0.915, u = h / 640.0;
  auto at = [&](Canvas art, double cx, double cy) {
    c.draw(art, static_cast<int>(cx - art.width() / 2.0), static_cast<int>(cy - art.height() / 2.0));
  };
  const Colour colours[] = {rgb(230, 60, 80), rgb(250, 210, 50), rgb(60, 140, 230), rgb(90, 200, 90), rgb(240, 130, 40)};
  if (card != 2) {
    // The cannon fires the performer up through a row of balloons; the one it meets bursts.
    const double angle = 0.6, length = 170 * u, thick = 42 * u;
    const PointF base{w * 0.14, floor - 60 * u};
    const PointF muzzle{base.x + std::cos(angle) * length, base.y - std::sin(angle) * length};
    const double nx = std::sin(angle) * thick / 2, ny = std::cos(angle) * thick / 2;
    c.fillPolygon({{base.x - nx, base.y - ny}, {muzzle.x - nx, muzzle.y - ny}, {muzzle.x + nx, muzzle.y + ny},
                   {base.x + nx, base.y + ny}},
                  rgb(60, 60, 80));
    c.line(base.x + std::cos(angle) * 30 * u - nx, base.y - std::sin(angle) * 30 * u - ny,
           base.x + std::cos(angle) * 30 * u + nx, base.y - std::sin(angle) * 30 * u + ny, 12 * u, rgb(210, 180, 40));
    c.fillEllipse(base.x + 10 * u, floor - 34 * u, 34 * u, 34 * u, rgb(90, 50, 20));
    c.fillEllipse(base.x + 10 * u, floor - 34 * u, 14 * u, 14 * u, rgb(210, 180, 40));
    const PointF flyer{w * 0.56, h * 0.40};
    for (int i = 1; i <= 7; ++i) {  // the flight's trail, from the muzzle
      const double t = i / 8.0;
      const double x = muzzle.x + (flyer.x - muzzle.x) * t, y = muzzle.y + (flyer.y - muzzle.y) * t - 60 * u * std::sin(t * 3.14);
      c.fillEllipse(x, y, (3 + 5 * t) * u, (3 + 5 * t) * u, rgb(255, 255, 255, 170));
    }
    for (int i = 0; i < 5; ++i) {
      if (i == 1) continue;  // burst by the performer
      at(balloon(2.2 * u, colours[i], false), w * (0.44 + 0.11 * i), h * (0.36 + 0.05 * (i % 2)));
    }
    for (int i = 0; i < 8; ++i) {
      const double a = i * 3.14159 / 4;
      c.line(flyer.x + 52 * u + std::cos(a) * 18 * u, flyer.y - 6 * u + std::sin(a) * 18 * u,
             flyer.x + 52 * u + std::cos(a) * 34 * u, flyer.y - 6 * u + std::sin(a) * 34 * u, 4 * u, colours[1]);
    }
    at(performer(110 * u, 9, false), flyer.x, flyer.y);
  } else {
    // The performer bounces high off the penguins' trampoline into the camera's flash.
    const PointF flyer{w * 0.5, h * 0.36};
    c.fillEllipse(flyer.x, flyer.y, 120 * u, 120 * u, rgb(255, 255, 230, 90));
    for (int i = 0; i < 12; ++i) {
      const double a = i * 3.14159 / 6;
      c.line(flyer.x + std::cos(a) * 70 * u, flyer.y + std::sin(a) * 70 * u, flyer.x + std::cos(a) * 130 * u,
             flyer.y + std::sin(a) * 130 * u, 5 * u, rgb(255, 250, 200, 200));
    }
    for (int i = 0; i < 4; ++i)  // the way up from the mat
      c.fillEllipse(flyer.x - 8 * u * i, floor - 150 * u - (floor - 150 * u - flyer.y - 70 * u) * i / 4.0,
                    (8 - i) * u, (8 - i) * u, rgb(255, 255, 255, 160));
    at(performer(120 * u, 3, true), flyer.x, flyer.y);
    // The trampoline's bearers stand on the ring, just in front of its edge.
    Canvas mat = trampoline(60 * u, 60 * u / pixels(1, 1.3), 1);
    c.draw(mat, static_cast<int>(flyer.x - 30 * u - mat.width() / 2.0), static_cast<int>(floor + 12 * u - mat.height()));
    // The camera at the ring's side.
    const int cx = static_cast<int>(w * 0.8), cy = static_cast<int>(floor - 130 * u);
    c.fillRoundRect(cx, cy, static_cast<int>(120 * u), static_cast<int>(80 * u), static_cast<int>(10 * u), rgb(40, 40, 50));
    c.fillRect(cx + static_cast<int>(14 * u), cy - static_cast<int>(14 * u), static_cast<int>(30 * u), static_cast<int>(16 * u),
               rgb(40, 40, 50));
    c.fillEllipse(cx + 60 * u, cy + 40 * u, 28 * u, 28 * u, rgb(120, 130, 150));
    c.fillEllipse(cx + 60 * u, cy + 40 * u, 16 * u, 16 * u, rgb(20, 20, 30));
    c.fillRect(cx + static_cast<int>(90 * u), cy + static_cast<int>(8 * u), static_cast<int>(20 * u),
               static_cast<int>(12 * u), rgb(255, 250, 210));
    c.line(cx + 60 * u, cy + 80 * u, cx + 60 * u, floor, 6 * u, rgb(90, 70, 50));
  }
  return c;
}

}  // namespace

bool Generator::cannon(const ManifestEntry& e, std::string& error) {
  const std::string part = e.get("part");
  const double s = e.getDouble("scale", 1.0);
  const std::string rel = e.section.empty() ? e.path : e.section + "/" + e.path;
  if (part == "sheet" || part == "osrik") {
    SheetWriter writer;
    if (part == "sheet") mainSheet(writer, s);
    else osrikSheet(writer, s);
    size_t dot = rel.find_last_of('.');
    const std::string imageRel = rel.substr(0, dot) + ".png";
    const std::string texture = imageRel.substr(imageRel.find_last_of('/') + 1);
    return writeSheet(writer, rel, imageRel, texture, error, "cannot write the sheet", "sheet files clash");
  }
  if (part == "spotlight" || part == "backdrop" || part == "tutorial") {
    int w = 0, h = 0;
    Colour colour;
    if (!e.getSize("size", w, h) || w < 1 || h < 1 || w > 4096 || h > 4096 ||
        !Colour::parse(e.get("colour", "yellow"), colour)) {
      error = "a spotlight, backdrop or tutorial card needs size= (and colour=)";
      return false;
    }
    Canvas c = part == "backdrop"   ? backdrop(w, h)
               : part == "tutorial" ? tutorialCard(w, h, static_cast<int>(e.getDouble("card", 1)))
                                    : spotlight(w, h, colour);
    return writeCanvas(std::move(c), rel, false, error);
  }
  error = "unknown cannon part " + part;
  return false;
}

}  // namespace makecontent
