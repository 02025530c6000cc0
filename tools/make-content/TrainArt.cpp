// The circus train between cities and its riders.
//
// The game adds each rider to the train at a place of its own that depends on the rider's frame size
// and on the train's height (TY, half the train's height + 11, is added to every rider's y). The
// pictures are laid out for those places: the train is 416 x 150 with a transparent band 50 high under
// its rails, so that its wagons' deck lies 100 above the picture's foot; each rider's frame holds its
// drawing where the game's place puts the feet on that deck:
//   penguins 60 x 28 (frame foot at the deck, so no taller than 28), the troupe 90 x 100 and the sea
//   lion 64 x 84 (frame foot 14 below the deck), the tiger 26 x 108 (frame centre 14 below the deck,
//   right edge at 1/16 of the train: the last wagon's end), the smoke 96 x 120 over the funnel.
#include <algorithm>
#include <cmath>

#include "Painter.h"

namespace makecontent {

namespace {

constexpr double kPi = 3.14159265358979;

Colour edge(Colour c) { return c.scaled(0.45).withAlpha(255); }

const Colour kDark{40, 40, 45}, kGold{230, 190, 70}, kWood{120, 80, 45}, kSkin{236, 190, 150};

// An outlined ellipse.
void blob(Canvas& c, double cx, double cy, double rx, double ry, Colour col) {
  c.fillEllipse(cx, cy, rx + 1, ry + 1, edge(col));
  c.fillEllipse(cx, cy, rx, ry, col);
}

// One penguin standing, its feet at (x, foot), `h` tall, its flippers out by `flap` (0 to 1).
void penguin(Canvas& c, double x, double foot, double h, double flap) {
  const Colour black{30, 32, 40}, white{245, 245, 240}, orange{240, 150, 40};
  const double bodyY = foot - h * 0.42, r = h * 0.3;
  c.fillEllipse(x - r * 0.4, foot - 1, r * 0.45, 1.5, orange);
  c.fillEllipse(x + r * 0.4, foot - 1, r * 0.45, 1.5, orange);
  c.fillEllipse(x, bodyY, r + 1, h * 0.42, black);
  c.fillEllipse(x + r * 0.2, bodyY + h * 0.04, r * 0.7, h * 0.33, white);
  for (int side : {-1, 1})
    c.line(x + side * r * 0.85, bodyY - h * 0.08, x + side * r * (1.3 + 0.5 * flap), bodyY + h * (0.2 - 0.25 * flap),
           std::max(1.5, h * 0.11), black);
  const double hy = foot - h * 0.82, hr = h * 0.19;
  c.fillEllipse(x + hr * 0.2, hy, hr, hr, black);
  c.fillEllipse(x + hr * 0.55, hy, hr * 0.3, hr * 0.3, white);
  c.fillEllipse(x + hr * 0.65, hy, std::max(0.8, hr * 0.13), std::max(0.8, hr * 0.13), black);
  c.fillPolygon({{x + hr * 1.0, hy - hr * 0.2}, {x + hr * 1.9, hy + hr * 0.15}, {x + hr * 1.0, hy + hr * 0.35}}, orange);
}

// One acrobat facing us, feet at (x, foot), `h` tall; arms raised by `up` (0 down at the sides, 1 over the head).
void acrobat(Canvas& c, double x, double foot, double h, Colour suit, double up) {
  const double hipY = foot - h * 0.45, neckY = foot - h * 0.78, lw = std::max(2.0, h * 0.1);
  for (int side : {-1, 1}) c.line(x + side * h * 0.05, hipY, x + side * h * 0.1, foot - 1, lw, suit.scaled(0.7));
  c.fillRoundRect(static_cast<int>(x - h * 0.12), static_cast<int>(neckY), static_cast<int>(h * 0.24),
                  static_cast<int>(hipY - neckY + 2), 2, suit);
  c.fillRect(static_cast<int>(x - h * 0.12), static_cast<int>(hipY - h * 0.06), static_cast<int>(h * 0.24),
             std::max(1, static_cast<int>(h * 0.05)), kGold);
  const double angle = kPi * (0.42 - 0.9 * up);  // from down-and-out to up-and-out
  for (int side : {-1, 1}) {
    const double sx = x + side * h * 0.12, sy = neckY + h * 0.03;
    c.line(sx, sy, sx + side * h * 0.3 * std::cos(angle), sy + h * 0.3 * std::sin(angle), lw * 0.8, kSkin);
  }
  const double hr = h * 0.12, hy = neckY - hr * 0.9;
  c.fillEllipse(x, hy, hr + 0.8, hr + 0.8, edge(kSkin));
  c.fillEllipse(x, hy, hr, hr, kSkin);
  c.fillEllipse(x, hy - hr * 0.5, hr, hr * 0.55, {70, 40, 25});  // hair
  c.fillRect(static_cast<int>(x - hr * 0.5), static_cast<int>(hy), 1, 1, kDark);
  c.fillRect(static_cast<int>(x + hr * 0.4), static_cast<int>(hy), 1, 1, kDark);
}

}  // namespace

void Painter::train(Canvas& c, const PictureStyle& s) {
  // Laid out on 416 x 150; the deck at y 50, the rails at 97, transparent below.
  const double kx = s.width / 416.0, ky = s.height / 150.0;
  auto X = [&](double v) { return v * kx; };
  auto Y = [&](double v) { return v * ky; };
  auto rect = [&](double x, double y, double w, double h, Colour col) {
    c.fillRect(static_cast<int>(X(x)), static_cast<int>(Y(y)), std::max(1, static_cast<int>(X(w))),
               std::max(1, static_cast<int>(Y(h))), col);
  };
  const Colour body = s.colour, dark = edge(s.colour);
  // Sleepers and the rail.
  for (double x = 4; x < 416; x += 14) rect(x, 97, 7, 3, {95, 70, 50});
  rect(0, 95, 416, 2, {110, 110, 120});
  // Three wagons: a plank deck the riders stand on, a painted side with a gold rim, two wheels each.
  const double wagons[3][2] = {{2, 130}, {136, 204}, {210, 294}};
  const Colour sides[3] = {body, {40, 90, 160}, body};
  for (int i = 0; i < 3; ++i) {
    const double x0 = wagons[i][0], x1 = wagons[i][1], w = x1 - x0;
    rect(x0, 50, w, 5, kWood.scaled(0.8));
    rect(x0, 50, w, 2, kWood.scaled(1.2));
    rect(x0 + 2, 55, w - 4, 22, edge(sides[i]));
    rect(x0 + 3, 56, w - 6, 20, sides[i]);
    rect(x0 + 5, 58, w - 10, 2, kGold);
    rect(x0 + 5, 72, w - 10, 2, kGold);
    for (double sx = x0 + 14; sx < x1 - 8; sx += 22)  // gold stars along the side
      c.fillPolygon({{X(sx), Y(61)}, {X(sx + 3), Y(66)}, {X(sx), Y(71)}, {X(sx - 3), Y(66)}}, kGold);
    for (double wx : {x0 + w * 0.2, x0 + w * 0.8}) {
      c.fillEllipse(X(wx), Y(86), X(10), Y(10), kDark);
      c.fillEllipse(X(wx), Y(86), X(6), Y(6), {170, 60, 45});
      c.fillEllipse(X(wx), Y(86), X(2), Y(2), kGold);
    }
    if (i < 2) rect(x1, 68, 6, 3, kDark);
  }
  rect(294, 68, 6, 3, kDark);
  // The locomotive: cab at the back, boiler and funnel, a lamp and a cowcatcher in front.
  rect(296, 12, 48, 6, kDark);  // the cab's roof
  rect(300, 18, 40, 60, dark);
  rect(302, 18, 36, 58, body);
  rect(308, 24, 24, 18, {200, 230, 250});
  rect(308, 24, 24, 2, dark);
  rect(302, 58, 36, 2, kGold);
  c.fillRoundRect(static_cast<int>(X(338)), static_cast<int>(Y(40)), static_cast<int>(X(72)), static_cast<int>(Y(38)),
                  static_cast<int>(Y(14)), {50, 50, 60});
  rect(338, 52, 72, 3, kGold);
  rect(338, 66, 72, 2, kGold);
  c.fillEllipse(X(362), Y(40), X(8), Y(7), kGold);  // the steam dome
  rect(390, 26, 12, 16, kDark);                        // the funnel, flared at its top
  c.fillPolygon({{X(386), Y(20)}, {X(406), Y(20)}, {X(402), Y(28)}, {X(390), Y(28)}}, kDark);
  c.fillEllipse(X(410), Y(46), X(4), Y(4), {255, 230, 140});
  c.fillPolygon({{X(404), Y(76)}, {X(416), Y(93)}, {X(398), Y(93)}}, {170, 60, 45});
  for (double wx : {318.0, 352.0, 386.0}) {
    c.fillEllipse(X(wx), Y(84), X(12), Y(12), kDark);
    c.fillEllipse(X(wx), Y(84), X(7), Y(7), {200, 60, 50});
    c.fillEllipse(X(wx), Y(84), X(2), Y(2), kGold);
  }
  c.line(X(318), Y(84), X(386), Y(84), std::max(1.5, Y(3)), {150, 150, 160});  // the coupling rod
}

bool Painter::trainRider(Canvas& c, const PictureStyle& s) {
  const double w = s.width, h = s.height, t = s.frame;
  if (s.look == "penguins") {
    // Three penguins standing on the deck (the frame's foot), flapping in turn.
    const double heights[3] = {0.86, 0.74, 0.97};
    for (int i = 0; i < 3; ++i) {
      const double flap = 0.5 + 0.5 * std::sin((t + i * 2.7) * kPi / 4);
      penguin(c, w * (0.2 + 0.3 * i), h - 0.5, h * heights[i], flap);
    }
    return true;
  }
  if (s.look == "troupe") {
    // A human pyramid: two acrobats on the deck (14 above the frame's foot), one on their shoulders
    // waving.
    const double foot = h - 14, base = (foot - 2) / 1.72;
    const double sway = std::sin(t * kPi / 5);
    acrobat(c, w * 0.5 - base * 0.3, foot, base, {200, 50, 60}, 0.55);
    acrobat(c, w * 0.5 + base * 0.3, foot, base, {40, 110, 190}, 0.55);
    acrobat(c, w * 0.5 + sway, foot - base * 0.8, base * 0.92, {240, 180, 40}, 0.75 + 0.25 * sway);
    return true;
  }
  if (s.look == "sealion") {
    // A sea lion sitting up on the deck (14 above the frame's foot), a ball spinning on its nose.
    const double foot = h - 14, u = foot - 2, bob = std::sin(t * kPi / 4) * 1.5;
    const Colour coat{110, 82, 60}, belly{165, 130, 95};
    c.fillEllipse(w * 0.18, foot - 2, w * 0.14, 2.5, coat.scaled(0.75));  // the tail flippers, flat behind
    blob(c, w * 0.4, foot - u * 0.2, w * 0.24, u * 0.2, coat);            // the body, upright
    c.line(w * 0.46, foot - u * 0.3, w * 0.56, foot - u * 0.56, w * 0.2, coat);  // the neck
    c.fillEllipse(w * 0.5, foot - u * 0.24, w * 0.11, u * 0.15, belly);
    c.fillEllipse(w * 0.32, foot - u * 0.3, w * 0.08, u * 0.06, coat.scaled(1.3));  // a shine on the wet coat
    c.line(w * 0.56, foot - u * 0.22, w * 0.74, foot - 1.5, w * 0.08, coat.scaled(0.8));  // the front flipper
    const double hx = w * 0.6, hy = foot - u * 0.64 + bob * 0.3;
    blob(c, hx, hy, w * 0.12, u * 0.075, coat);
    c.line(hx + w * 0.06, hy, hx + w * 0.16, hy - u * 0.05, u * 0.08, coat.scaled(1.1));  // the muzzle, raised
    c.fillEllipse(hx + w * 0.17, hy - u * 0.055, 1.6, 1.4, kDark);                          // the nose
    c.fillEllipse(hx + w * 0.01, hy - u * 0.02, 1.3, 1.3, kDark);                           // the eye
    for (int side : {-1, 1}) c.line(hx + w * 0.12, hy - u * 0.02, hx + w * 0.2, hy - u * 0.02 + side * 2, 0.8, {230, 220, 200});
    const double br = std::min(w * 0.14, u * 0.11), bx = hx + w * 0.18, by = hy - u * 0.08 - br + bob;
    c.fillEllipse(bx, by, br + 1, br + 1, kDark);
    for (int q = 0; q < 4; ++q) {  // the ball's coloured quarters turn as it spins
      const Colour cols[4] = {{220, 50, 50}, {250, 250, 240}, {50, 110, 210}, {250, 210, 50}};
      const double a0 = (q + t * 0.5) * kPi / 2;
      c.fillPolygon({{bx, by}, {bx + br * std::cos(a0), by + br * std::sin(a0)},
                     {bx + br * std::cos(a0 + kPi / 4), by + br * std::sin(a0 + kPi / 4)},
                     {bx + br * std::cos(a0 + kPi / 2), by + br * std::sin(a0 + kPi / 2)}},
                    cols[q]);
    }
    return true;
  }
  if (s.look == "tiger") {
    // A tiger sitting at the last wagon's end, facing forward; the game centres the frame 14 below
    // the deck. It flicks its tail.
    const double foot = h / 2 - 14, u = foot - 2;  // its height
    const Colour fur{230, 140, 40}, pale{250, 235, 210};
    const double tail = std::sin(t * kPi / 4);
    c.line(w * 0.2, foot - 2, w * 0.05, foot - u * (0.5 + 0.2 * tail), 2.5, fur);  // the tail
    blob(c, w * 0.42, foot - u * 0.3, w * 0.3, u * 0.3, fur);                      // haunch and body
    c.line(w * 0.55, foot - u * 0.45, w * 0.66, foot - u * 0.7, w * 0.24, fur);    // the chest
    c.line(w * 0.68, foot - u * 0.45, w * 0.7, foot - 1, 3, fur);                  // a foreleg
    c.fillEllipse(w * 0.74, foot - 1.5, 2.5, 1.5, pale);
    const double hx = w * 0.68, hy = foot - u * 0.78, hr = u * 0.2;
    for (double ex : {-0.6, 0.5}) blob(c, hx + hr * ex, hy - hr * 0.9, hr * 0.3, hr * 0.3, fur);  // ears
    blob(c, hx, hy, hr, hr * 0.9, fur);
    c.fillEllipse(hx + hr * 0.55, hy + hr * 0.35, hr * 0.5, hr * 0.35, pale);
    c.fillEllipse(hx + hr * 0.95, hy + hr * 0.2, 1.2, 1.0, kDark);  // the nose
    c.fillEllipse(hx + hr * 0.3, hy - hr * 0.2, 1.0, 1.0, kDark);
    for (double sx : {0.25, 0.42, 0.58}) c.line(w * sx, foot - u * 0.52, w * (sx + 0.05), foot - u * 0.1, 1.3, kDark);
    c.line(hx - hr * 0.3, hy - hr * 0.8, hx - hr * 0.1, hy - hr * 0.3, 1, kDark);
    return true;
  }
  if (s.look == "smoke") {
    // Puffs leaving the funnel (at 0.79 across, 0.4 down) and drifting back and up, growing.
    for (int i = 0; i < 5; ++i) {
      const double k = (i + t / 6.0) / 5.0;  // how far this puff has come
      const double x = w * (0.79 - 0.62 * k), y = h * (0.36 - 0.3 * k), r = w * (0.06 + 0.09 * k);
      const uint8_t a = static_cast<uint8_t>(230 - 150 * k);
      c.fillEllipse(x, y, r, r * 0.85, Colour{150, 150, 155}.withAlpha(a));
      c.fillEllipse(x - r * 0.15, y - r * 0.15, r * 0.8, r * 0.7, s.colour.withAlpha(a));
    }
    return true;
  }
  return false;
}

namespace {

// A round big top seen from the side: striped wall, striped cone, a pole and a flag; its foot at
// (cx, foot), `r` its half width.
void bigTopTent(Canvas& c, double cx, double foot, double r, Colour stripe) {
  const Colour white{250, 246, 236};
  const double wallTop = foot - r * 0.55, peak = wallTop - r * 0.75;
  c.fillEllipse(cx, foot, r * 1.05, r * 0.12, {0, 0, 0, 60});
  const int n = 8;
  for (int i = 0; i < n; ++i) {  // wall and roof in stripes
    const double x0 = cx - r + 2 * r * i / n, x1 = cx - r + 2 * r * (i + 1) / n;
    const Colour col = i % 2 ? white : stripe;
    c.fillRect(static_cast<int>(x0), static_cast<int>(wallTop), static_cast<int>(std::ceil(x1 - x0)),
               static_cast<int>(foot - wallTop), col.scaled(0.92));
    c.fillPolygon({{cx, peak}, {x1, wallTop}, {x0, wallTop}}, col);
  }
  c.line(cx - r, wallTop, cx + r, wallTop, 2, edge(stripe));
  for (int i = 0; i < 6; ++i)  // scalloped rim
    c.fillEllipse(cx - r + r * (2 * i + 1) / 6, wallTop + 1, r / 6, r * 0.07, stripe.scaled(0.9));
  c.fillRoundRect(static_cast<int>(cx - r * 0.16), static_cast<int>(foot - r * 0.38), static_cast<int>(r * 0.32),
                  static_cast<int>(r * 0.38), static_cast<int>(r * 0.12), {60, 30, 30});  // the entrance
  c.line(cx, peak, cx, peak - r * 0.3, 1.5, {80, 60, 40});
  c.fillPolygon({{cx, peak - r * 0.3}, {cx + r * 0.28, peak - r * 0.22}, {cx, peak - r * 0.14}}, {250, 200, 40});
}

void tree(Canvas& c, double x, double foot, double hgt, Colour leaf) {
  c.fillRect(static_cast<int>(x - hgt * 0.05), static_cast<int>(foot - hgt * 0.4), std::max(2, static_cast<int>(hgt * 0.1)),
             static_cast<int>(hgt * 0.4), {110, 75, 45});
  c.fillEllipse(x, foot - hgt * 0.62, hgt * 0.3, hgt * 0.36, leaf.scaled(0.8));
  c.fillEllipse(x - hgt * 0.06, foot - hgt * 0.68, hgt * 0.22, hgt * 0.26, leaf);
}

}  // namespace

void Painter::railwayLand(Canvas& c, const PictureStyle& s) {
  // The country the circus train crosses: sky, far and near hills with big tops and trees, a meadow
  // and the railway the train runs on. The game stands the train's foot 11 above this picture's foot
  // and its rails 53 above that: the rails lie 64 above the foot.
  const double w = s.width, h = s.height, rail = h - 64;
  c.fillVerticalGradient(0, 0, s.width, static_cast<int>(h * 0.7), {100, 165, 230}, {190, 225, 245});
  for (int i = 0; i < 3; ++i) {  // clouds
    const double cx = w * (0.15 + 0.33 * i), cy = h * (0.12 + 0.08 * (i % 2)), r = h * 0.05;
    for (int k = 0; k < 4; ++k)
      c.fillEllipse(cx + (k - 1.5) * r * 1.1, cy - (k == 1 || k == 2 ? r * 0.5 : 0), r * 1.1, r * 0.8, {255, 255, 255, 225});
  }
  auto hills = [&](double base, double amp, double phase, double waves, Colour col) {
    std::vector<PointF> pts{{0, h}};
    for (int i = 0; i <= 64; ++i) {
      const double u = i / 64.0;
      pts.push_back({w * u, base - amp * (0.5 + 0.5 * std::sin(2 * kPi * (u * waves + phase)))});
    }
    pts.push_back({w, h});
    c.fillPolygon(pts, col);
  };
  hills(h * 0.5, h * 0.16, 0.1, 1.6, {120, 165, 140});  // far hills, hazy
  hills(h * 0.62, h * 0.12, 0.55, 2.1, {80, 140, 70});
  // Big tops and trees on the near hills, standing on its crest.
  auto crest = [&](double x) {
    const double u = x / w;
    return h * 0.62 - h * 0.12 * (0.5 + 0.5 * std::sin(2 * kPi * (u * 2.1 + 0.55))) + 4;
  };
  bigTopTent(c, w * 0.24, crest(w * 0.24), h * 0.08, {210, 50, 50});
  bigTopTent(c, w * 0.71, crest(w * 0.71), h * 0.065, {50, 100, 200});
  for (double x : {0.08, 0.14, 0.4, 0.47, 0.56, 0.86, 0.93}) tree(c, w * x, crest(w * x), h * 0.09, {60, 130, 55});
  // The meadow, and the railway: a gravel bed, sleepers and the rail at the train's.
  c.fillVerticalGradient(0, static_cast<int>(h * 0.7), s.width, s.height - static_cast<int>(h * 0.7), {95, 160, 70}, {70, 135, 55});
  c.fillRect(0, static_cast<int>(rail - 2), s.width, 12, {150, 135, 115});
  c.fillRect(0, static_cast<int>(rail + 8), s.width, 2, {110, 100, 85});
  for (double x = 4; x < w; x += 14) c.fillRect(static_cast<int>(x), static_cast<int>(rail + 2), 7, 3, {95, 70, 50});
  c.fillRect(0, static_cast<int>(rail), s.width, 2, {110, 110, 120});
  for (int i = 0; i < 14; ++i) {  // tufts of grass and flowers in the meadow
    const double x = w * (0.035 + 0.07 * i), y = rail + 20 + (i * 37 % 5) * 7;
    c.line(x, y, x - 2, y - 5, 1.5, {60, 120, 45});
    c.line(x, y, x + 2, y - 5, 1.5, {60, 120, 45});
    if (i % 3 == 0) c.fillEllipse(x + 4, y - 3, 2, 2, {250, 240, 120});
  }
}

}  // namespace makecontent
