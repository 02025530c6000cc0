// The later cities' own art: each city's big top, and the landmarks on its skyline, so a player
// knows Paris, Moscow, London and New York at a glance. Rome keeps the plain striped tent. Flags
// and stars only, never writing: placed objects may be drawn flipped.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Painter.h"

namespace makecontent {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTileW = 64;
constexpr int kTileH = 32;

const Colour kWhite{250, 246, 236};
const Colour kGold{235, 185, 50};
const Colour kFrenchBlue{0, 85, 164}, kFrenchRed{225, 50, 45};
const Colour kRoyalBlue{20, 40, 120}, kBritishRed{200, 20, 45};
const Colour kNavy{25, 40, 95}, kStripeRed{190, 25, 45};
const Colour kRussianRed{190, 30, 40}, kDomeGreen{30, 135, 90};

Colour edgeOf(Colour c) { return c.scaled(0.45).withAlpha(255); }

// Light from the front left, as the Rome tent has it.
double shadeAt(double a) { return 0.8 + 0.3 * std::cos(a + kPi * 0.75); }

using Profile = std::function<double(double)>;  // radius at a height above the section's base

// A surface of revolution standing on an upright ellipse (the isometric view of a circle), in
// gores of two alternating colours: back gores first, so the front ones cover them.
void revolve(Canvas& c, PointF base, double squash, double z0, double z1, const Profile& radius, Colour a, Colour b,
             int segs = 16) {
  const int steps = 12;
  auto at = [&](double ang, double z) {
    const double r = radius(z);
    return PointF{base.x + r * std::cos(ang), base.y - z + r * squash * std::sin(ang)};
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 2 * segs; ++i) {
      const double a0 = kPi * i / segs, a1 = kPi * (i + 1) / segs;
      if ((std::sin((a0 + a1) / 2) > 0) != (pass == 1)) continue;
      std::vector<PointF> gore;
      for (int k = 0; k <= steps; ++k) gore.push_back(at(a0, z0 + (z1 - z0) * k / steps));
      for (int k = steps; k >= 0; --k) gore.push_back(at(a1, z0 + (z1 - z0) * k / steps));
      c.fillPolygon(gore, (i % 2 ? a : b).scaled(shadeAt((a0 + a1) / 2)).withAlpha(255));
    }
  }
}

// The round wall between the ground ring and the roof's ring, its front half in vertical stripes
// cycling through the colours given, with the doorway in the middle.
void wall(Canvas& c, PointF centre, double rx, double ry, double wallH, const std::vector<Colour>& stripes) {
  const int segs = 18;
  for (int i = 0; i < segs; ++i) {
    const double a0 = kPi * i / segs, a1 = kPi * (i + 1) / segs;
    PointF g0{centre.x + rx * std::cos(a0), centre.y + ry * std::sin(a0)};
    PointF g1{centre.x + rx * std::cos(a1), centre.y + ry * std::sin(a1)};
    Colour face = stripes[i % stripes.size()].scaled(0.75 + 0.25 * std::sin(a0 + kPi / 6));
    c.fillPolygon({g0, g1, {g1.x, g1.y - wallH}, {g0.x, g0.y - wallH}}, face.withAlpha(255));
  }
  PointF door{centre.x, centre.y + ry};
  c.fillPolygon({{door.x - rx * 0.14, door.y}, {door.x + rx * 0.14, door.y}, {door.x, door.y - wallH * 0.9}},
                {40, 20, 20});
}

void star(Canvas& c, double x, double y, double r, Colour col) {
  std::vector<PointF> pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + kPi * i / 5, rr = i % 2 ? r * 0.42 : r;
    pts.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
  }
  c.fillPolygon(pts, col);
}

enum class Flag { France, Britain, America, Pennant };

// A pole rising from (x, y) with its flag flying to the right at the top.
void flagOn(Canvas& c, double x, double y, double poleH, double fw, Flag kind) {
  const double fh = fw * 0.62, top = y - poleH;
  c.line(x, y, x, top, std::max(2.0, fw / 12), {70, 55, 45});
  c.fillEllipse(x, top, fw / 10, fw / 10, kGold);
  const double fx = x + 1, fy = top + 1;
  auto rect = [&](double rx0, double ry0, double rw, double rh, Colour col) {
    c.fillRect(static_cast<int>(std::lround(rx0)), static_cast<int>(std::lround(ry0)),
               std::max(1, static_cast<int>(std::lround(rw))), std::max(1, static_cast<int>(std::lround(rh))), col);
  };
  switch (kind) {
    case Flag::France:
      rect(fx, fy, fw / 3, fh, kFrenchBlue);
      rect(fx + fw / 3, fy, fw / 3, fh, kWhite);
      rect(fx + 2 * fw / 3, fy, fw / 3, fh, kFrenchRed);
      break;
    case Flag::Britain: {
      rect(fx, fy, fw, fh, kRoyalBlue);
      const double t = std::max(2.0, fh / 5);
      c.line(fx, fy, fx + fw, fy + fh, t, kWhite);
      c.line(fx, fy + fh, fx + fw, fy, t, kWhite);
      c.line(fx, fy, fx + fw, fy + fh, t / 2.5, kBritishRed);
      c.line(fx, fy + fh, fx + fw, fy, t / 2.5, kBritishRed);
      rect(fx + fw / 2 - t, fy, 2 * t, fh, kWhite);
      rect(fx, fy + fh / 2 - t, fw, 2 * t, kWhite);
      rect(fx + fw / 2 - t / 2, fy, t, fh, kBritishRed);
      rect(fx, fy + fh / 2 - t / 2, fw, t, kBritishRed);
      break;
    }
    case Flag::America:
      for (int i = 0; i < 7; ++i) rect(fx, fy + fh * i / 7, fw, fh / 7 + 1, i % 2 ? kWhite : kStripeRed);
      rect(fx, fy, fw * 0.42, fh * 4 / 7, kNavy);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
          c.fillEllipse(fx + fw * (0.08 + 0.13 * i), fy + fh * (0.14 + 0.27 * j), std::max(0.8, fw / 40),
                        std::max(0.8, fw / 40), kWhite);
      break;
    case Flag::Pennant:
      c.fillPolygon({{fx, fy}, {fx + fw * 1.2, fy + fh * 0.3}, {fx + fw * 0.8, fy + fh * 0.5},
                     {fx + fw * 1.2, fy + fh * 0.7}, {fx, fy + fh}},
                    kRussianRed);
      c.fillRect(static_cast<int>(fx), static_cast<int>(fy), std::max(1, static_cast<int>(fw / 10)),
                 static_cast<int>(fh), kGold);
      break;
  }
}

// A small onion dome on a drum: the Moscow big top's crown and its turrets.
void onionTower(Canvas& c, PointF base, double squash, double r, double drumH, Colour dome, Colour drum) {
  revolve(c, base, squash, 0, drumH, [&](double) { return r; }, drum, drum.scaled(0.85), 8);
  const double h = r * 3.2;
  auto onion = [&](double z) {
    const double u = (z - drumH) / h;
    return u < 0.35 ? r * (1 + 0.7 * std::sin(u / 0.35 * kPi / 2)) : r * 1.7 * std::pow(1 - (u - 0.35) / 0.65, 1.6);
  };
  revolve(c, base, squash, drumH, drumH + h, onion, dome, kGold, 8);
}

}  // namespace

bool Painter::hasBigTopOf(const std::string& city) {
  return city == "Paris" || city == "Moscow" || city == "London" || city == "NYC";
}

void Painter::bigTop(Canvas& c, const PictureStyle& s, double hb) {
  const std::string& city = s.scene;
  const double w = s.width;
  const double baseH = (s.rows + s.cols) * kTileH / 2.0;
  const PointF centre{(s.cols + s.rows) * kTileW / 4.0, hb + baseH / 2};
  const double rx = w * 0.42, ry = baseH * 0.30, squash = ry / rx;
  const double wallH = std::min(hb * 0.5, (centre.y - ry) * 0.35);
  const PointF ring{centre.x, centre.y - wallH};
  const double rr = rx * 1.06;
  // The crown's flag needs room above the roof's top.
  const double flagW = std::max(16.0, w * 0.05), flagRoom = flagW * 1.4;
  const double roofH = ring.y - flagRoom;
  c.fillEllipse(centre.x, centre.y + 2, rx * 1.05, ry * 1.08, {0, 0, 0, 70});
  auto onRing = [&](double a) { return PointF{ring.x + rr * std::cos(a), ring.y + rr * squash * std::sin(a)}; };
  auto sidePoles = [&](Flag kind, double poleH) {
    for (double a : {kPi * 0.1, kPi * 0.9}) {
      PointF p = onRing(a);
      flagOn(c, p.x, p.y, poleH, flagW * 0.8, kind);
    }
  };
  if (city == "Paris") {
    // A tall pavilion: a slender curved spire of blue and white over a tricolour wall, a gold band
    // round the roof and red scallops at its hem.
    wall(c, centre, rx, ry, wallH, {kFrenchBlue, kWhite, kFrenchRed});
    revolve(c, ring, squash, 0, roofH, [&](double z) { return rr * std::pow(1 - z / roofH, 1.6); }, kFrenchBlue, kWhite);
    const double band = roofH * 0.45;
    revolve(c, ring, squash, band, band + roofH * 0.04, [&](double z) { return rr * std::pow(1 - z / roofH, 1.6) + 1; },
            kGold, kGold.scaled(0.9));
    for (int i = 0; i < 16; ++i) {
      PointF p = onRing(kPi * (i + 0.5) / 16);
      c.fillEllipse(p.x, p.y, rr * 0.08, rr * squash * 0.15, kFrenchRed.scaled(0.85 + 0.2 * (i % 2)));
    }
    sidePoles(Flag::France, wallH * 0.9);
    c.fillEllipse(ring.x, ring.y - roofH, flagW * 0.18, flagW * 0.18, kGold);
    flagOn(c, ring.x, ring.y - roofH, flagRoom * 0.8, flagW, Flag::France);
  } else if (city == "Moscow") {
    // A low red and gold roof crowned by a green onion dome, with two small domed turrets at the front.
    wall(c, centre, rx, ry, wallH, {kRussianRed, kGold});
    const double low = roofH * 0.3;
    revolve(c, ring, squash, 0, low, [&](double z) { return rr * (1 - 0.72 * z / low); }, kRussianRed, kGold);
    const double spare = roofH - low;
    const double domeR = std::min(rr * 0.2, (spare - 6) / 3.2);
    // The crown's drum and dome fill the height left; the dome is 3.2 radii tall.
    const double drumH = std::max(4.0, spare - domeR * 3.2);
    onionTower(c, {ring.x, ring.y - low}, squash, domeR, drumH, kDomeGreen, kWhite.scaled(0.95));
    for (double a : {kPi * 0.14, kPi * 0.86}) {
      PointF p = onRing(a);
      onionTower(c, p, squash, rr * 0.06, wallH * 0.5, kDomeGreen.scaled(1.1), kWhite.scaled(0.9));
    }
    flagOn(c, ring.x, ring.y - roofH, flagRoom * 0.8, flagW * 0.9, Flag::Pennant);
  } else if (city == "London") {
    // A long tent on two king poles: red and royal blue, a ridge between the peaks, a white hem
    // and the Union flag on both poles.
    wall(c, centre, rx, ry, wallH, {kWhite, kBritishRed});
    const double half = rr * 0.36;
    const PointF peakL{ring.x - half, ring.y - roofH}, peakR{ring.x + half, ring.y - roofH};
    const int segs = 20;
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < 2 * segs; ++i) {
        const double a0 = kPi * i / segs, a1 = kPi * (i + 1) / segs;
        if ((std::sin((a0 + a1) / 2) > 0) != (pass == 1)) continue;
        auto top = [&](double a) { return PointF{ring.x + std::clamp(rr * std::cos(a), -half, half), peakL.y}; };
        Colour col = (i % 2 ? kBritishRed : kRoyalBlue).scaled(shadeAt((a0 + a1) / 2));
        c.fillPolygon({top(a0), onRing(a0), onRing(a1), top(a1)}, col.withAlpha(255));
      }
    }
    for (int i = 0; i < 20; ++i) {
      PointF p = onRing(kPi * (i + 0.5) / 20);
      c.fillEllipse(p.x, p.y, rr * 0.065, rr * squash * 0.13, kWhite.scaled(0.9 + 0.1 * (i % 2)));
    }
    c.line(peakL.x, peakL.y, peakR.x, peakR.y, 3, edgeOf(kBritishRed));
    flagOn(c, peakL.x, peakL.y, flagRoom * 0.8, flagW, Flag::Britain);
    flagOn(c, peakR.x, peakR.y, flagRoom * 0.8, flagW, Flag::Britain);
  } else {
    // New York: a tiered roof, red and white stripes below a ring of marquee lights and a navy top
    // tier strewn with stars, a navy wall and the stars and stripes above.
    wall(c, centre, rx, ry, wallH, {kNavy, kWhite});
    const double lower = roofH * 0.42, step = roofH * 0.1;
    revolve(c, ring, squash, 0, lower, [&](double z) { return rr * (1 - 0.5 * z / lower); }, kStripeRed, kWhite);
    revolve(c, ring, squash, 0, lower * 0.18, [&](double z) { return rr * (1 - 0.5 * z / lower) + 1; }, kNavy,
            kNavy.scaled(1.15));
    for (int i = 0; i < 9; ++i) {
      const double a = kPi * (i + 0.5) / 9, r = rr * (1 - 0.5 * 0.09);
      star(c, ring.x + r * std::cos(a), ring.y - lower * 0.09 + r * squash * std::sin(a), rr * 0.035, kWhite);
    }
    const double drumR = rr * 0.47;
    const PointF upper{ring.x, ring.y - lower};
    revolve(c, upper, squash, 0, step, [&](double) { return drumR; }, kGold, kGold.scaled(0.85));
    for (int i = 0; i < 12; ++i) {
      const double a = kPi * (i + 0.5) / 12;
      c.fillEllipse(upper.x + drumR * std::cos(a), upper.y - step * 0.5 + drumR * squash * std::sin(a), 2.5, 2.5,
                    {255, 250, 200});
    }
    const double topH = roofH - lower - step;
    const PointF top{upper.x, upper.y - step};
    revolve(c, top, squash, 0, topH, [&](double z) { return drumR * 1.05 * (1 - z / topH); }, kNavy, kNavy.scaled(1.2));
    for (int i = 0; i < 7; ++i) {
      const double a = kPi * (0.15 + 0.7 * i / 6), t = 0.2 + 0.15 * (i % 3);
      const double r = drumR * (1 - t);
      star(c, top.x + r * std::cos(a), top.y - topH * t + r * squash * std::sin(a), rr * 0.03, kWhite);
    }
    // Marquee lights round the wall's top.
    for (int i = 0; i < 22; ++i) {
      const double a = kPi * (i + 0.5) / 22;
      c.fillEllipse(centre.x + rx * std::cos(a), centre.y - wallH + 3 + ry * std::sin(a), 2.5, 2.5, {255, 235, 140});
    }
    sidePoles(Flag::America, wallH * 0.9);
    flagOn(c, top.x, top.y - topH, flagRoom * 0.8, flagW, Flag::America);
  }
}

bool Painter::citySky(const std::string& city, Colour& top, Colour& low) {
  if (city == "paris") top = {125, 130, 205}, low = {240, 195, 200};        // a rosy evening
  else if (city == "moscow") top = {140, 170, 205}, low = {225, 232, 242};  // a pale winter sky
  else if (city == "london") top = {135, 150, 172}, low = {200, 205, 214};  // overcast
  else if (city == "nyc") top = {60, 130, 215}, low = {165, 205, 245};      // clear and deep
  else return false;
  return true;
}

bool Painter::skyline(Canvas& c, const PictureStyle& s) {
  const std::string& city = s.look;
  if (city != "paris" && city != "moscow" && city != "london" && city != "nyc") return false;
  const double w = s.width, h = s.height, base = h * 0.66;
  // Far off, so one hazy tone a little darker than the hills in front; the landmark stands on the
  // middle piece of each row (pieces 6 and 9), houses on the others.
  // New York's towers stand in steel grey against its sandy hills.
  const Colour far = city == "nyc" ? Colour{85, 95, 115} : s.colour.scaled(0.62).withAlpha(255), lit{250, 235, 170};
  const bool landmark = s.frame == 6 || s.frame == 9;
  const double cx = w * 0.5;
  auto rect = [&](double x, double y, double rw, double rh, Colour col) {
    c.fillRect(static_cast<int>(x), static_cast<int>(y), std::max(1, static_cast<int>(rw)), std::max(1, static_cast<int>(rh)),
               col);
  };
  // A row of low houses across the piece, roofed the city's way.
  for (int i = 0; i < 7; ++i) {
    const double hw = w * 0.07, x = w * (0.04 + 0.14 * i), hh = h * (0.05 + 0.02 * ((i * 5 + s.frame) % 3));
    if (landmark && std::abs(x + hw / 2 - cx) < w * 0.16) continue;
    const double hy = base - hh;
    if (city == "nyc") {
      const double tall = hh * (2.2 + (i * 7 + s.frame) % 4);
      rect(x, base - tall, hw, tall, far);
      for (double wy = base - tall + 5; wy < base - 4; wy += 8)
        for (double wx = x + 3; wx < x + hw - 3; wx += 6) rect(wx, wy, 2, 3, lit.withAlpha(150));
      continue;
    }
    rect(x, hy, hw, hh, far);
    if (city == "paris") c.fillPolygon({{x - 2, hy}, {x + hw + 2, hy}, {x + hw - 3, hy - hh * 0.5}, {x + 3, hy - hh * 0.5}}, far.scaled(0.85));
    else if (city == "london") {
      c.fillPolygon({{x - 2, hy}, {x + hw + 2, hy}, {x + hw / 2, hy - hh * 0.6}}, far.scaled(0.85));
      rect(x + hw * 0.7, hy - hh * 0.6, hw * 0.12, hh * 0.5, far);
    } else {
      c.fillEllipse(x + hw / 2, hy - hh * 0.2, hw * 0.3, hh * 0.35, far.scaled(0.9));
      c.fillPolygon({{x + hw * 0.35, hy - hh * 0.4}, {x + hw * 0.65, hy - hh * 0.4}, {x + hw / 2, hy - hh * 0.9}}, far.scaled(0.9));
    }
    rect(x + hw * 0.3, hy + hh * 0.35, hw * 0.15, hh * 0.25, lit.withAlpha(140));
  }
  if (!landmark) return true;
  if (city == "paris") {
    // The iron tower: two curved legs under an arch, platforms, a long spire.
    const double th = h * 0.42, bw = th * 0.42, top = base - th;
    std::vector<PointF> leftLeg, rightLeg;
    for (int k = 0; k <= 10; ++k) {
      const double t = k / 10.0, y = base - th * 0.62 * t, half = bw / 2 * std::pow(1 - t, 1.8) + bw * 0.06;
      leftLeg.push_back({cx - half, y});
      rightLeg.push_back({cx + half, y});
    }
    std::vector<PointF> body = leftLeg;
    body.push_back({cx - bw * 0.04, top + th * 0.12});
    body.push_back({cx, top});
    body.push_back({cx + bw * 0.04, top + th * 0.12});
    for (auto it = rightLeg.rbegin(); it != rightLeg.rend(); ++it) body.push_back(*it);
    c.fillPolygon(body, far.scaled(0.8));
    c.fillEllipse(cx, base, bw * 0.28, th * 0.16, s.colour.scaled(0.75).withAlpha(255));  // the arch
    rect(cx - bw * 0.32, base - th * 0.2, bw * 0.64, th * 0.025, far.scaled(0.7));
    rect(cx - bw * 0.16, base - th * 0.45, bw * 0.32, th * 0.02, far.scaled(0.7));
  } else if (city == "moscow") {
    // A cathedral of onion domes: a tall middle tower between two shorter ones.
    static const Colour kDomes[] = {{200, 70, 60}, {60, 150, 100}, {220, 180, 70}};
    for (int i = -1; i <= 1; ++i) {
      const double tw = h * (i == 0 ? 0.07 : 0.055), th = h * (i == 0 ? 0.2 : 0.12), x = cx + i * h * 0.1;
      rect(x - tw / 2, base - th, tw, th, far);
      const double dy = base - th - tw * 0.55;
      c.fillEllipse(x, dy, tw * 0.75, tw * 0.6, kDomes[i + 1].scaled(0.8));
      c.fillPolygon({{x - tw * 0.45, dy - tw * 0.3}, {x + tw * 0.45, dy - tw * 0.3}, {x, dy - tw * 1.3}},
                    kDomes[i + 1].scaled(0.8));
      c.line(x, dy - tw * 1.3, x, dy - tw * 1.7, 1.5, far);
    }
    rect(cx - h * 0.16, base - h * 0.05, h * 0.32, h * 0.05, far.scaled(0.9));
  } else if (city == "london") {
    // The clock tower with its pale face, and the long hall beside it.
    const double tw = h * 0.06, th = h * 0.36, x = cx;
    rect(cx - h * 0.16, base - h * 0.08, h * 0.3, h * 0.08, far.scaled(0.9));
    rect(x - tw / 2, base - th, tw, th, far.scaled(0.85));
    c.fillPolygon({{x - tw * 0.6, base - th}, {x + tw * 0.6, base - th}, {x, base - th - tw * 1.6}}, far.scaled(0.75));
    c.fillEllipse(x, base - th + tw * 0.9, tw * 0.34, tw * 0.34, {235, 230, 200});
    c.line(x, base - th + tw * 0.9, x, base - th + tw * 0.65, 1, {60, 50, 40});
  } else {
    // A stepped skyscraper with its spire, and the torch-bearing statue beside the towers.
    const double x = cx;
    rect(x - h * 0.05, base - h * 0.3, h * 0.1, h * 0.3, far.scaled(0.85));
    rect(x - h * 0.035, base - h * 0.38, h * 0.07, h * 0.08, far.scaled(0.85));
    rect(x - h * 0.018, base - h * 0.43, h * 0.036, h * 0.05, far.scaled(0.85));
    c.line(x, base - h * 0.43, x, base - h * 0.5, 2, far.scaled(0.85));
    for (double wy = base - h * 0.29; wy < base - 4; wy += 7)
      for (double wx = x - h * 0.04; wx < x + h * 0.04; wx += 6) rect(wx, wy, 2, 3, lit.withAlpha(150));
    const double sx = cx + h * 0.17, greenish = 1.0;
    const Colour copper = Colour{110, 165, 140}.scaled(0.8 * greenish);
    rect(sx - h * 0.025, base - h * 0.08, h * 0.05, h * 0.08, far);
    c.fillPolygon({{sx - h * 0.015, base - h * 0.08}, {sx + h * 0.015, base - h * 0.08}, {sx + h * 0.008, base - h * 0.2},
                   {sx - h * 0.008, base - h * 0.2}},
                  copper);
    c.fillEllipse(sx, base - h * 0.21, h * 0.01, h * 0.012, copper);
    c.line(sx + h * 0.006, base - h * 0.19, sx + h * 0.02, base - h * 0.25, 2, copper);
    c.fillEllipse(sx + h * 0.02, base - h * 0.255, 2.5, 3, {255, 210, 90});
  }
  return true;
}

}  // namespace makecontent
