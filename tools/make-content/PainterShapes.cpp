// The things a player recognises: tents, stalls, rides, trees, crates and building sites on their
// footprints, walking characters and the landscapes behind the circus (PainterPictures.cpp: the
// smaller pictures). None carries text: a sprite may be drawn flipped, and the game writes every
// name it shows itself.
#include <algorithm>
#include <cmath>

#include "Painter.h"

namespace makecontent {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTileW = 64;
constexpr int kTileH = 32;

Colour edgeOf(Colour c) { return c.scaled(0.45).withAlpha(255); }
const Colour kWhite{250, 246, 236};

// A point on an upright ellipse (the ground ring of a round tent seen from the isometric angle).
PointF onRing(PointF c, double rx, double ry, double a) { return {c.x + rx * std::cos(a), c.y + ry * std::sin(a)}; }

// Small, steady variation from a seed: 0 .. n-1.
int pick(unsigned seed, unsigned salt, int n) { return static_cast<int>(((seed ^ (salt * 2654435761u)) >> 7) % n); }

}  // namespace

void Painter::footprintShadow(Canvas& c, const PictureStyle& s, double hb) {
  const double baseH = (s.rows + s.cols) * kTileH / 2.0;
  PointF top{s.rows * kTileW / 2.0, hb}, right{s.width * 1.0, hb + s.cols * kTileH / 2.0};
  PointF bottom{s.cols * kTileW / 2.0, hb + baseH}, left{0, hb + s.rows * kTileH / 2.0};
  c.fillPolygon({top, right, bottom, left}, {0, 0, 0, 70});
}

// A striped round tent: wall of vertical stripes, a striped cone roof, a pennant on the king pole.
// open: a carousel, its wall replaced by poles over a round platform.
void Painter::roundTent(Canvas& c, const PictureStyle& s, double hb, bool open) {
  const double w = s.width;
  const double baseH = (s.rows + s.cols) * kTileH / 2.0;
  PointF centre{s.cols * kTileW / 2.0 * 0.5 + s.rows * kTileW / 2.0 * 0.5, hb + baseH / 2};
  // The ring is drawn flatter than the footprint, so the cone rises well above it.
  const double rx = w * 0.42, ry = baseH * 0.30;
  const double wallH = std::min(hb * 0.5, (centre.y - ry) * 0.35);
  const Colour main = s.colour, light = kWhite;
  const Colour accent = s.colour.scaled(0.7);
  const int segs = 16;
  c.fillEllipse(centre.x, centre.y + 2, rx * 1.05, ry * 1.08, {0, 0, 0, 70});
  if (open) {
    // Platform: a thick disc, with poles from its rim to the canopy.
    c.fillEllipse(centre.x, centre.y, rx, ry, accent.scaled(0.8));
    c.fillEllipse(centre.x, centre.y - 5, rx, ry, {235, 215, 160});
    c.fillEllipse(centre.x, centre.y - 5, rx * 0.3, ry * 0.3, accent);
    for (int i = 0; i < 8; ++i) {
      PointF p = onRing({centre.x, centre.y - 5}, rx * 0.85, ry * 0.85, (i + 0.5) * kPi / 4);
      c.line(p.x, p.y, p.x, p.y - wallH, 2.5, {220, 190, 60});
    }
    c.line(centre.x, centre.y - 5, centre.x, centre.y - wallH, 5, {220, 190, 60});
  } else {
    for (int i = 0; i < segs; ++i) {
      double a0 = kPi * i / segs, a1 = kPi * (i + 1) / segs;  // the front half, left to right
      PointF g0 = onRing(centre, rx, ry, a0), g1 = onRing(centre, rx, ry, a1);
      PointF t0{g0.x, g0.y - wallH}, t1{g1.x, g1.y - wallH};
      Colour face = (i % 2 ? main : light).scaled(0.75 + 0.35 * std::sin(a0 + kPi / 6) * 0.7);
      c.fillPolygon({g0, g1, t1, t0}, face.withAlpha(255));
    }
    // The doorway at the front.
    PointF door = onRing(centre, rx, ry, kPi / 2);
    c.fillPolygon({{door.x - rx * 0.14, door.y}, {door.x + rx * 0.14, door.y}, {door.x, door.y - wallH * 0.9}},
                  {40, 20, 20});
  }
  // The roof: wedges from the wall's top ring to the apex, back ones first.
  PointF ring{centre.x, centre.y - wallH};
  PointF apex{centre.x, std::max(hb * 0.12, 4.0)};
  const double rr = rx * 1.06, rry = ry * 1.06;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 2 * segs; ++i) {
      double a0 = kPi * i / segs, a1 = kPi * (i + 1) / segs;
      bool front = std::sin((a0 + a1) / 2) > 0;
      if (front != (pass == 1)) continue;
      PointF p0 = onRing(ring, rr, rry, a0), p1 = onRing(ring, rr, rry, a1);
      double shade = 0.8 + 0.3 * std::cos((a0 + a1) / 2 + kPi * 0.75);
      Colour face = (i % 2 ? main : light).scaled(shade);
      c.fillPolygon({apex, p0, p1}, face.withAlpha(255));
    }
  }
  // Scalloped hem along the roof's front edge.
  for (int i = 0; i < segs; ++i) {
    PointF p = onRing(ring, rr, rry, kPi * (i + 0.5) / segs);
    c.fillEllipse(p.x, p.y, rr * 0.09, rry * 0.16, (i % 2 ? main : light).scaled(0.9));
  }
  c.line(apex.x, apex.y, apex.x, std::max(0.0, apex.y - hb * 0.12), 2, edgeOf(main));
  double fy = std::max(0.0, apex.y - hb * 0.12);
  c.fillPolygon({{apex.x, fy}, {apex.x + 14, fy + 4}, {apex.x, fy + 8}}, {250, 210, 40});
}

// A market booth: a counter box with a striped awning sloping out over its two front faces.
void Painter::booth(Canvas& c, const PictureStyle& s, double hb) {
  const double baseH = (s.rows + s.cols) * kTileH / 2.0;
  PointF top{s.rows * kTileW / 2.0, hb}, right{s.width * 1.0, hb + s.cols * kTileH / 2.0};
  PointF bottom{s.cols * kTileW / 2.0, hb + baseH}, left{0, hb + s.rows * kTileH / 2.0};
  PointF centre{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2};
  auto in = [&](PointF p, double t) { return PointF{centre.x + (p.x - centre.x) * t, centre.y + (p.y - centre.y) * t}; };
  PointF r2 = in(right, 0.8), b2 = in(bottom, 0.8), l2 = in(left, 0.8);
  const double bodyH = hb * 0.5;
  auto up = [](PointF p, double d) { return PointF{p.x, p.y - d}; };
  const Colour wood{170, 115, 60}, counter{225, 190, 130};
  // Body: the two front faces of wood, the counter's opening a dark band with goods on it.
  c.fillPolygon({l2, b2, up(b2, bodyH), up(l2, bodyH)}, wood.scaled(0.75));
  c.fillPolygon({b2, r2, up(r2, bodyH), up(b2, bodyH)}, wood.scaled(0.95));
  auto band = [&](PointF a, PointF b, double lo, double hi, Colour col) {
    c.fillPolygon({up(a, lo), up(b, lo), up(b, hi), up(a, hi)}, col);
  };
  band(l2, b2, bodyH * 0.45, bodyH * 0.55, counter);
  band(b2, r2, bodyH * 0.45, bodyH * 0.55, counter.scaled(1.08));
  band(l2, b2, bodyH * 0.55, bodyH, {60, 35, 25});
  band(b2, r2, bodyH * 0.55, bodyH, {75, 45, 30});
  // Goods on the counter, in the stall's colour.
  for (int i = 1; i <= 3; ++i) {
    PointF g = in(PointF{l2.x + (b2.x - l2.x) * i / 4.0, l2.y + (b2.y - l2.y) * i / 4.0}, 1.0);
    c.fillEllipse(g.x, g.y - bodyH * 0.6, 5, 4, s.colour.scaled(1.2));
    PointF h{b2.x + (r2.x - b2.x) * i / 4.0, b2.y + (r2.y - b2.y) * i / 4.0};
    c.fillEllipse(h.x, h.y - bodyH * 0.6, 5, 4, s.colour.scaled(1.35));
  }
  // Posts at the front corners hold the awning.
  const double postH = hb * 0.95;
  for (PointF p : {l2, b2, r2}) c.line(p.x, p.y - bodyH, p.x, p.y - postH, 3, wood.scaled(0.6));
  // Awning: from the back ridge down over the front edge, striped in the stall's colour and white.
  PointF ridgeL = up(in(left, 0.35), hb * 1.25), ridgeR = up(in(right, 0.35), hb * 1.25);
  PointF ridgeT = up(in(top, 0.35), hb * 1.25), ridgeB = up(in(bottom, 0.35), hb * 1.25);
  PointF eaveL = up(in(left, 0.95), postH), eaveB = up(in(bottom, 0.95), postH), eaveR = up(in(right, 0.95), postH);
  PointF eaveT = up(in(top, 0.95), postH);
  c.fillPolygon({ridgeT, ridgeR, ridgeB, ridgeL}, s.colour.scaled(0.9));
  c.fillPolygon({ridgeL, ridgeT, eaveT, eaveL}, s.colour.scaled(0.7));
  c.fillPolygon({ridgeT, ridgeR, eaveR, eaveT}, s.colour.scaled(0.8));
  const int stripes = 6;
  auto slope = [&](PointF r0, PointF r1, PointF e0, PointF e1, double shade) {
    for (int i = 0; i < stripes; ++i) {
      double a = static_cast<double>(i) / stripes, b = static_cast<double>(i + 1) / stripes;
      auto mix = [](PointF p, PointF q, double t) { return PointF{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; };
      Colour col = (i % 2 ? s.colour : kWhite).scaled(shade);
      c.fillPolygon({mix(r0, r1, a), mix(r0, r1, b), mix(e0, e1, b), mix(e0, e1, a)}, col);
      // Scallops under the eave.
      PointF m = mix(e0, e1, (a + b) / 2);
      double half = std::hypot(e1.x - e0.x, e1.y - e0.y) / stripes / 2;
      c.fillEllipse(m.x, m.y, half, half * 0.55, col);
    }
  };
  slope(ridgeL, ridgeB, eaveL, eaveB, 0.92);
  slope(ridgeB, ridgeR, eaveB, eaveR, 1.05);
}

// Decorations: a tree, a flower bed or a lamp post, chosen by the item so neighbours differ.
bool Painter::isDecoration(const std::string& look) {
  static const char* const kLooks[] = {"tree", "bush",  "flowers", "lamp",  "bench",   "column",
                                       "table", "booth-box", "hydrant", "sign", "flag", "arch", "fountain"};
  for (const char* k : kLooks)
    if (look == k) return true;
  return false;
}

void Painter::decoration(Canvas& c, const PictureStyle& s, double hb) {
  const double baseH = (s.rows + s.cols) * kTileH / 2.0;
  PointF foot{s.cols * kTileW / 2.0 * 0.5 + s.rows * kTileW / 2.0 * 0.5, hb + baseH / 2};
  const double w = s.width;
  std::string look = s.look;
  if (look == "tree") look = pick(s.seed, 3, 3) == 0 ? "tree" : pick(s.seed, 3, 3) == 1 ? "flowers" : "lamp";
  const Colour shadow{0, 0, 0, 70}, iron{50, 50, 60}, stone{215, 210, 195}, wood{140, 90, 45}, red{200, 50, 45};
  auto rect = [&](double x, double y, double rw, double rh, Colour col) {
    c.fillRect(static_cast<int>(x), static_cast<int>(y), std::max(1, static_cast<int>(rw)), std::max(1, static_cast<int>(rh)),
               col);
  };
  if (look == "tree" || look == "bush") {  // a round tree; a bush is clipped low and round
    const bool bush = look == "bush";
    c.fillEllipse(foot.x, foot.y, w * 0.3, baseH * 0.3, shadow);
    if (!bush) rect(foot.x - w * 0.05, foot.y - hb * 0.6, w * 0.1, hb * 0.6, {110, 70, 35});
    Colour leaf = s.colour;
    const double up = bush ? 0.45 : 0.85, r = bush ? 0.7 : 1.0;
    c.fillEllipse(foot.x, foot.y - hb * up, w * 0.36 * r, hb * 0.5 * r, leaf.scaled(0.7));
    c.fillEllipse(foot.x - w * 0.08, foot.y - hb * (up + 0.1), w * 0.26 * r, hb * 0.38 * r, leaf);
    c.fillEllipse(foot.x + w * 0.1, foot.y - hb * (up + 0.2), w * 0.18 * r, hb * 0.26 * r, leaf.scaled(1.25));
  } else if (look == "flowers") {  // a flower bed in a low hedge
    c.fillEllipse(foot.x, foot.y, w * 0.42, baseH * 0.38, s.colour.scaled(0.6));
    c.fillEllipse(foot.x, foot.y - 4, w * 0.4, baseH * 0.34, s.colour.scaled(0.9));
    static const Colour petals[] = {{230, 60, 80}, {250, 210, 50}, {240, 240, 250}, {200, 90, 200}};
    for (int i = 0; i < 9; ++i) {
      double a = i * 2.4, r = 0.15 + 0.2 * ((i * 7) % 5) / 4.0;
      PointF p = onRing({foot.x, foot.y - 6}, w * r, baseH * r, a);
      c.fillEllipse(p.x, p.y, 4, 3, petals[(i + pick(s.seed, 5, 4)) % 4]);
    }
  } else if (look == "lamp") {  // a lamp post with a banner
    c.fillEllipse(foot.x, foot.y, w * 0.16, baseH * 0.16, {0, 0, 0, 80});
    c.line(foot.x, foot.y, foot.x, foot.y - hb * 1.1, 4, iron);
    c.fillPolygon({{foot.x + 2, foot.y - hb * 0.95}, {foot.x + w * 0.22, foot.y - hb * 0.9},
                   {foot.x + w * 0.22, foot.y - hb * 0.55}, {foot.x + 2, foot.y - hb * 0.6}},
                  s.colour.scaled(1.1));
    c.fillEllipse(foot.x, foot.y - hb * 1.15, 7, 7, {255, 230, 140});
    c.fillEllipse(foot.x, foot.y - hb * 1.15, 4, 4, {255, 250, 220});
  } else if (look == "flag") {  // a tall pole with a swallow-tailed flag
    c.fillEllipse(foot.x, foot.y, w * 0.14, baseH * 0.14, {0, 0, 0, 80});
    c.line(foot.x, foot.y, foot.x, foot.y - hb * 1.3, 3, {200, 200, 210});
    c.fillEllipse(foot.x, foot.y - hb * 1.32, 3, 3, {240, 200, 60});
    const double top = foot.y - hb * 1.25, fw = w * 0.34, fh = hb * 0.34;
    c.fillPolygon({{foot.x + 1, top}, {foot.x + fw, top + fh * 0.1}, {foot.x + fw * 0.75, top + fh * 0.5},
                   {foot.x + fw, top + fh * 0.9}, {foot.x + 1, top + fh}},
                  s.colour.scaled(1.15));
    rect(foot.x + 1, top + fh * 0.42, fw * 0.8, fh * 0.16, {250, 240, 220});
  } else if (look == "bench") {  // a park bench: slatted seat and back on iron legs
    c.fillEllipse(foot.x, foot.y, w * 0.34, baseH * 0.2, shadow);
    const double bw = w * 0.56, x0 = foot.x - bw / 2, seat = foot.y - hb * 0.28;
    for (double lx : {x0 + 3, x0 + bw - 6}) rect(lx, seat, 3, hb * 0.28, iron);
    rect(x0, seat - 4, bw, 5, wood);
    rect(x0, seat - 1, bw, 2, wood.scaled(0.7));
    for (int i = 0; i < 2; ++i) rect(x0 + 2, seat - hb * (0.22 + 0.1 * i), bw - 4, 4, wood.scaled(1.1));
    for (double lx : {x0 + 4, x0 + bw - 7}) rect(lx, seat - hb * 0.34, 3, hb * 0.34, iron);
  } else if (look == "column") {  // a stone column or a statue on its plinth
    c.fillEllipse(foot.x, foot.y, w * 0.22, baseH * 0.2, shadow);
    const double cw = w * 0.16;
    rect(foot.x - cw, foot.y - hb * 0.16, cw * 2, hb * 0.16, stone.scaled(0.85));
    rect(foot.x - cw * 0.6, foot.y - hb * 1.05, cw * 1.2, hb * 0.9, stone);
    for (int i = 1; i < 3; ++i) rect(foot.x - cw * 0.6 + cw * 0.4 * i, foot.y - hb * 1.05, 1, hb * 0.9, stone.scaled(0.75));
    rect(foot.x - cw * 0.9, foot.y - hb * 1.15, cw * 1.8, hb * 0.1, stone.scaled(0.85));
  } else if (look == "table") {  // a café table under a striped parasol
    c.fillEllipse(foot.x, foot.y, w * 0.3, baseH * 0.22, shadow);
    c.fillEllipse(foot.x, foot.y - hb * 0.3, w * 0.2, hb * 0.07, {245, 245, 240});
    rect(foot.x - 1, foot.y - hb * 0.3, 3, hb * 0.3, iron);
    c.line(foot.x, foot.y - hb * 0.3, foot.x, foot.y - hb * 0.95, 2, iron);
    for (int i = 0; i < 6; ++i) {
      const double a0 = i * 3.14159 / 6, a1 = a0 + 3.14159 / 6;  // the near half of the rim
      c.fillPolygon({{foot.x, foot.y - hb * 1.1}, onRing({foot.x, foot.y - hb * 0.8}, w * 0.36, hb * 0.12, a0),
                     onRing({foot.x, foot.y - hb * 0.8}, w * 0.36, hb * 0.12, a1)},
                    i % 2 ? Colour{250, 245, 235} : s.colour.scaled(1.1));
    }
  } else if (look == "booth-box") {  // a tall red kiosk with windows
    c.fillEllipse(foot.x, foot.y, w * 0.24, baseH * 0.2, shadow);
    const double bw = w * 0.24;
    rect(foot.x - bw / 2, foot.y - hb * 1.1, bw, hb * 1.1, red);
    rect(foot.x - bw / 2 - 2, foot.y - hb * 1.18, bw + 4, hb * 0.1, red.scaled(0.7));
    for (int r = 0; r < 3; ++r) rect(foot.x - bw * 0.35, foot.y - hb * (0.95 - 0.22 * r), bw * 0.7, hb * 0.16, {200, 225, 240});
  } else if (look == "hydrant") {  // a squat fire hydrant
    c.fillEllipse(foot.x, foot.y, w * 0.16, baseH * 0.14, shadow);
    const double hw = w * 0.12;
    rect(foot.x - hw / 2, foot.y - hb * 0.42, hw, hb * 0.42, red);
    c.fillEllipse(foot.x, foot.y - hb * 0.44, hw * 0.6, hw * 0.45, red.scaled(0.8));
    rect(foot.x - hw, foot.y - hb * 0.3, hw * 2, hb * 0.08, red.scaled(0.8));
  } else if (look == "sign") {  // a sign on a pole, in the item's colour
    c.fillEllipse(foot.x, foot.y, w * 0.14, baseH * 0.12, shadow);
    c.line(foot.x, foot.y, foot.x, foot.y - hb * 0.9, 3, iron);
    c.fillRoundRect(static_cast<int>(foot.x - w * 0.18), static_cast<int>(foot.y - hb * 1.1), static_cast<int>(w * 0.36),
                    static_cast<int>(hb * 0.26), 3, edgeOf(s.colour));
    c.fillRoundRect(static_cast<int>(foot.x - w * 0.18 + 2), static_cast<int>(foot.y - hb * 1.1 + 2),
                    static_cast<int>(w * 0.36 - 4), static_cast<int>(hb * 0.26 - 4), 2, s.colour);
    rect(foot.x - w * 0.1, foot.y - hb * 1.0, w * 0.2, 2, {40, 40, 40});
  } else if (look == "arch") {  // an arch of balloons over the path
    static const Colour balloons[] = {{230, 60, 80}, {250, 210, 50}, {60, 140, 230}, {240, 240, 250}, {90, 190, 90}};
    for (int i = 0; i <= 10; ++i) {
      PointF p = onRing({foot.x, foot.y - hb * 0.1}, w * 0.36, hb * 0.95, 3.14159 + i * 3.14159 / 10);
      c.fillEllipse(p.x, p.y, w * 0.05, w * 0.055, edgeOf(balloons[i % 5]));
      c.fillEllipse(p.x, p.y, w * 0.05 - 1.5, w * 0.055 - 1.5, balloons[i % 5]);
    }
  } else {  // a fountain: a round basin, water and a jet
    c.fillEllipse(foot.x, foot.y, w * 0.4, baseH * 0.36, shadow);
    c.fillEllipse(foot.x, foot.y - 4, w * 0.38, baseH * 0.32, s.colour.scaled(0.75));
    c.fillEllipse(foot.x, foot.y - 7, w * 0.33, baseH * 0.26, {90, 160, 220});
    rect(foot.x - 3, foot.y - hb * 0.6, 6, hb * 0.55, s.colour);
    c.fillEllipse(foot.x, foot.y - hb * 0.62, w * 0.12, hb * 0.06, s.colour.scaled(1.1));
    for (int i = -2; i <= 2; ++i)
      c.line(foot.x, foot.y - hb * 0.66, foot.x + i * w * 0.05, foot.y - hb * 0.4, 1.5, {200, 230, 255});
  }
}

// A stack of crates and planks: ship parts, and any placed thing without a look of its own.
void Painter::crates(Canvas& c, const PictureStyle& s, double hb) {
  const double baseH = s.height - hb;
  PointF foot{s.width / 2.0, hb + baseH / 2};
  const double w = s.width;
  auto box = [&](double cx, double cy, double size, Colour col) {
    PointF t{cx, cy - size * 0.5}, r{cx + size, cy}, b{cx, cy + size * 0.5}, l{cx - size, cy};
    auto up = [&](PointF p) { return PointF{p.x, p.y - size}; };
    c.fillPolygon({l, b, up(b), up(l)}, col.scaled(0.7));
    c.fillPolygon({b, r, up(r), up(b)}, col.scaled(0.9));
    c.fillPolygon({up(t), up(r), up(b), up(l)}, col.scaled(1.15));
    Colour e = edgeOf(col);
    c.strokePolygon({up(t), up(r), up(b), up(l)}, 1.2, e);
    c.line(l.x, l.y, b.x, b.y, 1.2, e);
    c.line(b.x, b.y, r.x, r.y, 1.2, e);
    c.line(b.x, b.y, up(b).x, up(b).y, 1.2, e);
    c.line(l.x, l.y - size * 0.5, b.x, b.y - size * 0.5, 1, e.withAlpha(150));  // a plank seam
    c.line(b.x, b.y - size * 0.5, r.x, r.y - size * 0.5, 1, e.withAlpha(150));
  };
  const double size = std::min(w * 0.22, hb * 0.8);
  box(foot.x - size * 0.7, foot.y - size * 0.1, size, s.colour);
  box(foot.x + size * 0.8, foot.y + size * 0.05, size * 0.85, s.colour.scaled(1.1));
  box(foot.x, foot.y - size * 0.35 - size * 0.9, size * 0.8, s.colour.scaled(0.95));
}

// A building site: a fenced plot with a scaffold and a crane arm.
void Painter::buildingSite(Canvas& c, const PictureStyle& s, double hb) {
  const double baseH = (s.rows + s.cols) * kTileH / 2.0;
  PointF top{s.rows * kTileW / 2.0, hb}, right{s.width * 1.0, hb + s.cols * kTileH / 2.0};
  PointF bottom{s.cols * kTileW / 2.0, hb + baseH}, left{0, hb + s.rows * kTileH / 2.0};
  PointF centre{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2};
  auto in = [&](PointF p, double t) { return PointF{centre.x + (p.x - centre.x) * t, centre.y + (p.y - centre.y) * t}; };
  c.fillPolygon({in(top, 0.9), in(right, 0.9), in(bottom, 0.9), in(left, 0.9)}, {150, 110, 70});
  // The scaffold: a frame of poles in the middle.
  PointF t2 = in(top, 0.45), r2 = in(right, 0.45), b2 = in(bottom, 0.45), l2 = in(left, 0.45);
  const double h = hb * 0.8;
  const Colour pole{200, 200, 210};
  for (PointF p : {t2, r2, b2, l2}) c.line(p.x, p.y, p.x, p.y - h, 2, pole);
  for (double f : {0.5, 1.0}) {
    c.strokePolygon({{t2.x, t2.y - h * f}, {r2.x, r2.y - h * f}, {b2.x, b2.y - h * f}, {l2.x, l2.y - h * f}}, 1.5, pole);
  }
  c.line(l2.x, l2.y, b2.x, b2.y - h, 1.2, pole.withAlpha(160));
  c.line(b2.x, b2.y, r2.x, r2.y - h, 1.2, pole.withAlpha(160));
  // Planks on the deck.
  c.fillPolygon({{t2.x, t2.y - h * 0.5}, {r2.x, r2.y - h * 0.5}, {b2.x, b2.y - h * 0.5}, {l2.x, l2.y - h * 0.5}},
                {190, 140, 80, 200});
  // The fence round the front, with warning stripes.
  PointF fl = in(left, 0.9), fb = in(bottom, 0.9), fr = in(right, 0.9);
  const double fh = std::min(14.0, hb * 0.25);
  for (auto [a, b] : {std::pair{fl, fb}, std::pair{fb, fr}}) {
    const int n = 8;
    for (int i = 0; i < n; ++i) {
      double u = static_cast<double>(i) / n, v = static_cast<double>(i + 1) / n;
      PointF p{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}, q{a.x + (b.x - a.x) * v, a.y + (b.y - a.y) * v};
      c.fillPolygon({p, q, {q.x, q.y - fh}, {p.x, p.y - fh}}, i % 2 ? Colour{240, 200, 40} : Colour{40, 40, 40});
    }
  }
}

void Painter::figure(Canvas& c, const PictureStyle& s) {
  // A standing or walking character: shadow, legs (swinging with the frame), body, arms, head and
  // a hat in the character's colour. Frames of a walk swing the legs; no writing.
  if (s.look == "dog") {
    dogs(c, s);
    return;
  }
  const double w = s.width, h = s.height;
  const double swing = s.frameCount > 1 ? std::sin(2 * kPi * s.frame / s.frameCount) : 0;
  static const Colour skins[] = {{250, 215, 175}, {225, 180, 135}, {170, 120, 80}, {245, 200, 160}};
  static const Colour trousers[] = {{50, 60, 110}, {60, 50, 40}, {40, 40, 45}, {90, 70, 120}};
  const Colour skin = skins[pick(s.seed, 11, 4)], legs = trousers[pick(s.seed, 13, 4)];
  const Colour shirt = s.colour;
  c.fillEllipse(w / 2, h * 0.95, w * 0.3, h * 0.035, {0, 0, 0, 90});
  const double hip = h * 0.62, knee = h * 0.94, lw = std::max(2.0, w * 0.11);
  c.line(w * 0.44, hip, w * 0.44 - swing * w * 0.12, knee, lw, legs);
  c.line(w * 0.56, hip, w * 0.56 + swing * w * 0.12, knee, lw, legs.scaled(0.8));
  c.fillEllipse(w * 0.44 - swing * w * 0.12, knee, lw * 0.8, lw * 0.45, {40, 30, 25});
  c.fillEllipse(w * 0.56 + swing * w * 0.12, knee, lw * 0.8, lw * 0.45, {40, 30, 25});
  // Body and arms.
  c.fillRoundRect(static_cast<int>(w * 0.3), static_cast<int>(h * 0.33), static_cast<int>(w * 0.4),
                  static_cast<int>(h * 0.32), static_cast<int>(w * 0.1), shirt);
  c.fillRect(static_cast<int>(w * 0.3), static_cast<int>(h * 0.56), static_cast<int>(w * 0.4),
             std::max(2, static_cast<int>(h * 0.03)), shirt.scaled(0.55));
  c.line(w * 0.32, h * 0.37, w * 0.22 + swing * w * 0.08, h * 0.58, lw * 0.9, shirt.scaled(0.85));
  c.line(w * 0.68, h * 0.37, w * 0.78 - swing * w * 0.08, h * 0.58, lw * 0.9, shirt.scaled(0.85));
  c.fillEllipse(w * 0.22 + swing * w * 0.08, h * 0.59, lw * 0.6, lw * 0.6, skin);
  c.fillEllipse(w * 0.78 - swing * w * 0.08, h * 0.59, lw * 0.6, lw * 0.6, skin);
  // Head, eyes and hat.
  const double hx = w / 2, hy = h * 0.22, hr = std::min(w * 0.19, h * 0.12);
  c.fillEllipse(hx, hy, hr, hr * 1.05, skin);
  c.fillEllipse(hx - hr * 0.38, hy, std::max(1.0, hr * 0.12), std::max(1.0, hr * 0.16), {30, 30, 30});
  c.fillEllipse(hx + hr * 0.38, hy, std::max(1.0, hr * 0.12), std::max(1.0, hr * 0.16), {30, 30, 30});
  c.line(hx - hr * 0.35, hy + hr * 0.5, hx + hr * 0.35, hy + hr * 0.5, std::max(1.0, hr * 0.1), {150, 60, 50});
  const Colour hat = shirt.scaled(0.6);
  switch (pick(s.seed, 17, 3)) {
    case 0: {  // a top hat, its crown kept a pixel below the picture's top so none of it is cut
      c.fillRect(static_cast<int>(hx - hr * 1.3), static_cast<int>(hy - hr * 0.85), static_cast<int>(hr * 2.6),
                 std::max(2, static_cast<int>(hr * 0.25)), hat);
      const int crown = std::max(1, static_cast<int>(hy - hr * 1.9));
      c.fillRect(static_cast<int>(hx - hr * 0.8), crown, static_cast<int>(hr * 1.6),
                 static_cast<int>(hy - hr * 0.8) - crown, hat);
      break;
    }
    case 1:  // a cap
      c.fillEllipse(hx, hy - hr * 0.6, hr * 1.05, hr * 0.6, hat);
      c.fillRect(static_cast<int>(hx), static_cast<int>(hy - hr * 0.55), static_cast<int>(hr * 1.3),
                 std::max(2, static_cast<int>(hr * 0.22)), hat);
      break;
    default:  // hair
      c.fillEllipse(hx, hy - hr * 0.55, hr * 1.05, hr * 0.55, {90, 55, 30});
      break;
  }
}

void Painter::background(Canvas& c, const PictureStyle& s) {
  // One piece of the landscape behind the circus. "sky" pieces (the upper row) hold sky and clouds;
  // "land" pieces (the lower row) distant hills and tents that meet the map's grass at their foot.
  // The hills' outline starts and ends at the same height, so pieces side by side join up.
  const double w = s.width, h = s.height;
  Colour skyTop{110, 170, 230}, skyLow{185, 220, 245};
  citySky(s.look, skyTop, skyLow);
  if (s.scene == "railway") return railwayLand(c, s);
  if (s.scene == "sky") {
    c.fillVerticalGradient(0, 0, s.width, s.height, skyTop.scaled(0.9), skyTop);
    for (int i = 0; i < 3; ++i) {
      double cx = w * (0.18 + 0.32 * i + 0.08 * pick(s.seed, i, 3)), cy = h * (0.25 + 0.2 * pick(s.seed, i + 7, 3));
      double r = h * 0.07;
      // Whole clouds only: a cloud cut at the piece's edge shows as a seam where pieces meet.
      cx = std::clamp(cx, r * 3, w - r * 3);
      for (int k = 0; k < 4; ++k)
        c.fillEllipse(cx + (k - 1.5) * r * 1.1, cy - (k == 1 || k == 2 ? r * 0.5 : 0), r * 1.1, r * 0.8, {255, 255, 255, 220});
    }
    return;
  }
  if (s.scene == "bunting") {
    // The welcome scene's sky: a band of sky with strings of pennants across it.
    c.fillVerticalGradient(0, 0, s.width, s.height, s.colour.scaled(0.85), s.colour.scaled(1.15));
    static const Colour kFlags[] = {{220, 50, 50}, {250, 200, 40}, {60, 140, 220}, {80, 180, 80}, {240, 240, 240}};
    for (int row = 0; row < 2; ++row) {
      const double y0 = h * (0.25 + 0.35 * row), sag = h * 0.18;
      const int flags = 14 + row * 3;
      auto at = [&](double u) { return PointF{w * u, y0 + sag * 4 * u * (1 - u)}; };
      for (int i = 0; i < flags; ++i) {
        double u0 = (i + 0.15) / flags, u1 = (i + 0.85) / flags;
        PointF a = at(u0), b = at(u1);
        PointF tip{(a.x + b.x) / 2, (a.y + b.y) / 2 + h * 0.16};
        c.fillPolygon({a, b, tip}, kFlags[(i + row * 2) % 5]);
      }
      for (int x = 0; x + 4 <= s.width; x += 4) {
        PointF a = at(x / w), b = at((x + 4) / w);
        c.line(a.x, a.y, b.x, b.y, 2, {90, 60, 40});
      }
    }
    return;
  }
  if (s.scene == "stage") {
    // The welcome scene's floor: grass in front of a plank stage edge.
    c.fillVerticalGradient(0, 0, s.width, s.height, s.colour.scaled(1.1), s.colour.scaled(0.8));
    const int plank = std::max(8, s.height / 8);
    for (int y = 0; y < s.height / 3; y += plank)
      c.fillRect(0, y, s.width, plank - 2, (y / plank) % 2 ? Colour{170, 115, 60} : Colour{150, 100, 50});
    c.fillRect(0, s.height / 3 - 2, s.width, 4, {90, 60, 30});
    for (int i = 0; i < 40; ++i) {
      double x = w * ((i * 37) % 100) / 100.0, y = h * (0.45 + 0.5 * ((i * 53) % 100) / 100.0);
      c.line(x, y, x - 3, y - 8, 2, s.colour.scaled(1.3));
      c.line(x, y, x + 3, y - 7, 2, s.colour.scaled(1.2));
    }
    return;
  }
  if (s.scene == "map") {
    // The world the train crosses: sea, coasts, green land and a railway winding over it.
    c.fillVerticalGradient(0, 0, s.width, s.height, {60, 120, 180}, {35, 85, 150});
    struct Blob {
      double x, y, rx, ry;
    };
    static const Blob kLand[] = {{0.2, 0.45, 0.28, 0.38}, {0.55, 0.3, 0.3, 0.26}, {0.75, 0.65, 0.3, 0.3},
                                 {0.4, 0.78, 0.25, 0.2},  {0.9, 0.25, 0.15, 0.2}};
    for (const Blob& b : kLand) c.fillEllipse(w * b.x, h * b.y, w * b.rx + 8, h * b.ry + 8, {225, 205, 150});
    for (const Blob& b : kLand) c.fillEllipse(w * b.x, h * b.y, w * b.rx, h * b.ry, {110, 165, 80});
    for (const Blob& b : kLand)
      c.fillEllipse(w * (b.x + 0.03), h * (b.y - 0.04), w * b.rx * 0.5, h * b.ry * 0.45, {130, 185, 95});
    // Hills and trees dotted over the land.
    for (int i = 0; i < 24; ++i) {
      const Blob& b = kLand[i % 5];
      double a = i * 2.39996, r = 0.25 + 0.5 * ((i * 37) % 11) / 10.0;
      double x = w * (b.x + b.rx * r * std::cos(a)), y = h * (b.y + b.ry * r * std::sin(a));
      if (i % 2) c.fillEllipse(x, y, 10, 6, {70, 125, 55});
      else c.fillPolygon({{x - 9, y + 5}, {x + 9, y + 5}, {x, y - 8}}, {95, 140, 70});
    }
    std::vector<PointF> track;
    for (int i = 0; i <= 40; ++i) {
      double u = i / 40.0;
      track.push_back({w * (0.1 + 0.8 * u), h * (0.7 - 0.35 * std::sin(kPi * u * 1.5))});
    }
    for (size_t i = 0; i + 1 < track.size(); ++i) {
      c.line(track[i].x, track[i].y, track[i + 1].x, track[i + 1].y, 5, {120, 85, 50});
      if (i % 2 == 0) c.line(track[i].x, track[i].y - 4, track[i].x, track[i].y + 4, 2, {80, 55, 30});
    }
    return;
  }
  if (s.scene != "land") {
    // A full-window backdrop: a gradient in the colour, and the caption the screen needs, if any.
    c.fillVerticalGradient(0, 0, s.width, s.height, s.colour.scaled(1.2), s.colour.scaled(0.7));
    if (!s.caption.empty())
      text_.drawCentred(c, s.caption, s.width / 8, s.height / 3, s.width * 3 / 4, s.height / 4, {255, 255, 255, 230}, 64);
    return;
  }
  c.fillVerticalGradient(0, 0, s.width, s.height, skyTop, skyLow);
  auto ridge = [&](double base, double amp, int humps, double phase, Colour col) {
    std::vector<PointF> pts{{0, h}};
    auto at = [&](double x) {
      double u = x / w;
      return PointF{x, base - amp * std::pow(std::sin(kPi * humps * u + phase * std::sin(kPi * u)), 2)};
    };
    for (int x = 0; x < s.width; x += 4) pts.push_back(at(x));
    // The outline ends on the right edge itself whatever the width, so no sky shows at the join.
    pts.push_back(at(w));
    pts.push_back({w, h});
    c.fillPolygon(pts, col);
  };
  ridge(h * 0.55, h * 0.18, 2, 0.6, s.colour.scaled(0.75).withAlpha(255));
  // Far-off tents on the second ridge; a later city shows its own skyline there.
  const bool ownSkyline = citySky(s.look, skyTop, skyLow);
  for (int i = 0; i < 2 && !ownSkyline; ++i) {
    double cx = w * (0.25 + 0.5 * i), base = h * 0.66, tw = std::min(w * 0.12, 70.0);
    Colour cloth = i ? Colour{200, 60, 60} : Colour{240, 200, 60};
    c.fillRect(static_cast<int>(cx - tw / 2), static_cast<int>(base - tw * 0.35), static_cast<int>(tw),
               static_cast<int>(tw * 0.35), cloth.scaled(0.85));
    c.fillPolygon({{cx - tw * 0.6, base - tw * 0.35}, {cx + tw * 0.6, base - tw * 0.35}, {cx, base - tw * 0.95}}, cloth);
    c.line(cx, base - tw * 0.95, cx, base - tw * 1.15, 1.5, {80, 40, 30});
  }
  skyline(c, s);
  ridge(h * 0.72, h * 0.12, 3, -0.4, s.colour.scaled(0.9).withAlpha(255));
  ridge(h * 0.86, h * 0.06, 1, 0.3, s.colour.withAlpha(255));
  // A splash's title in the sky.
  if (!s.caption.empty())
    text_.drawCentred(c, s.caption, s.width / 8, s.height / 8, s.width * 3 / 4, s.height / 5, {255, 255, 255, 235}, 72);
}

}  // namespace makecontent
