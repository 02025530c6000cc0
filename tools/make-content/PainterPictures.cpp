// Smaller pictures drawn as what they are: arrows, emblems, the ship by stage, the show's photo,
// padlocks, hammers, bolts, check marks and tickets. No writing on any of them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Painter.h"
#include "ShipArt.h"

namespace makecontent {

namespace {

constexpr double kPi = 3.14159265358979323846;

Colour edgeOf(Colour c) { return c.scaled(0.45).withAlpha(255); }

// Small, steady variation from a seed: 0 .. n-1.
int pick(unsigned seed, unsigned salt, int n) { return static_cast<int>(((seed ^ (salt * 2654435761u)) >> 7) % n); }

}  // namespace

void Painter::arrow(Canvas& c, const PictureStyle& s) {
  // A thick arrow pointing down (dir=down), right, left or up, outlined so it shows on any ground.
  const double w = s.width, h = s.height;
  std::vector<PointF> down{{0.3, 0.0}, {0.7, 0.0}, {0.7, 0.5}, {0.95, 0.5}, {0.5, 1.0}, {0.05, 0.5}, {0.3, 0.5}};
  std::vector<PointF> pts;
  for (PointF p : down) {
    PointF q = p;
    if (s.scene == "right") q = {p.y, p.x};
    else if (s.scene == "left") q = {1 - p.y, p.x};
    else if (s.scene == "up") q = {p.x, 1 - p.y};
    pts.push_back({2 + q.x * (w - 4), 2 + q.y * (h - 4)});
  }
  c.fillPolygon(pts, edgeOf(s.colour));
  PointF mid{w / 2, h / 2};
  std::vector<PointF> inner;
  for (PointF p : pts) inner.push_back({mid.x + (p.x - mid.x) * 0.84, mid.y + (p.y - mid.y) * 0.84});
  c.fillPolygon(inner, s.colour);
}

void Painter::emblem(Canvas& c, const PictureStyle& s) {
  // A round icon with a shape in it, for records that have no picture of their own (products,
  // cities, rewards): a star, a heart, a diamond or a ring, chosen by the item.
  const double rx = s.width / 2.0, ry = s.height / 2.0, r = std::min(rx, ry);
  c.fillEllipse(rx, ry, rx, ry, edgeOf(s.colour));
  c.fillEllipse(rx, ry, rx - r * 0.08, ry - r * 0.08, s.colour);
  c.fillEllipse(rx, ry * 0.7, rx * 0.6, ry * 0.35, s.colour.scaled(1.3).withAlpha(120));
  const Colour mark{255, 250, 235};
  const double m = r * 0.5;
  if (s.look == "bananas" || s.look == "tickets") {
    // A pack of the shop: as many bananas (or ticket stubs) as its place in the row, 1 to 4.
    const int n = std::clamp(s.frame, 1, 4);
    const double m = r * 0.95;
    for (int i = 0; i < n; ++i) {
      const double spread = n > 1 ? (i - (n - 1) / 2.0) / (n - 1) : 0;  // -0.5 .. 0.5
      const double cx = rx + spread * m * 1.1, cy = ry + std::fabs(spread) * m * 0.3;
      if (s.look == "bananas") {
        // A crescent: the outer arc, then the inner arc back, tipped with a brown stalk.
        const double a0 = kPi * 0.15 + spread * 0.5, a1 = kPi * 0.85 + spread * 0.5;
        std::vector<PointF> moon;
        for (int k = 0; k <= 12; ++k) {
          const double a = a0 + (a1 - a0) * k / 12;
          moon.push_back({cx + m * 0.75 * std::cos(a), cy - m * 0.35 + m * 0.75 * std::sin(a)});
        }
        for (int k = 12; k >= 0; --k) {
          const double a = a0 + (a1 - a0) * k / 12;
          moon.push_back({cx + m * 0.62 * std::cos(a), cy - m * 0.52 + m * 0.62 * std::sin(a)});
        }
        c.fillPolygon(moon, {120, 90, 20});
        for (auto& p : moon) p = {cx + (p.x - cx) * 0.9, cy + (p.y - cy) * 0.9};
        c.fillPolygon(moon, {250, 215, 50});
        c.fillEllipse(cx + m * 0.75 * std::cos(a0) * 0.9, cy + (-m * 0.35 + m * 0.75 * std::sin(a0)) * 0.9, m * 0.08,
                      m * 0.08, {90, 60, 20});
      } else {
        const double tw = m * 0.9, th = m * 0.55, x = cx - tw / 2, y = cy - th / 2 - spread * m * 0.4;
        c.fillRoundRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(tw), static_cast<int>(th),
                        std::max(1, static_cast<int>(th / 5)), {120, 20, 20});
        c.fillRoundRect(static_cast<int>(x + 1.5), static_cast<int>(y + 1.5), static_cast<int>(tw - 3),
                        static_cast<int>(th - 3), std::max(1, static_cast<int>(th / 6)), {220, 60, 50});
        c.fillEllipse(x + tw * 0.35, y + th / 2, th * 0.18, th * 0.18, {250, 215, 60});
      }
    }
    return;
  }
  switch (pick(s.seed, 19, 4)) {
    case 0: {
      std::vector<PointF> star;
      for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? m * 0.45 : m;
        star.push_back({rx + rr * std::cos(a), ry + rr * std::sin(a)});
      }
      c.fillPolygon(star, mark);
      break;
    }
    case 1:
      c.fillEllipse(rx - m * 0.45, ry - m * 0.2, m * 0.5, m * 0.5, mark);
      c.fillEllipse(rx + m * 0.45, ry - m * 0.2, m * 0.5, m * 0.5, mark);
      c.fillPolygon({{rx - m * 0.93, ry - m * 0.05}, {rx + m * 0.93, ry - m * 0.05}, {rx, ry + m * 0.9}}, mark);
      break;
    case 2:
      c.fillPolygon({{rx, ry - m}, {rx + m * 0.7, ry}, {rx, ry + m}, {rx - m * 0.7, ry}}, mark);
      break;
    default:
      c.fillEllipse(rx, ry, m, m, mark);
      c.fillEllipse(rx, ry, m * 0.55, m * 0.55, s.colour.scaled(0.8));
      break;
  }
}

void Painter::ship(Canvas& c, const PictureStyle& s) {
  // The ship moored beside the circus, built of the blueprint's parts stage by stage.
  ShipArt::moored(c, s.frame);
}

void Painter::photo(Canvas& c, const PictureStyle& s) {
  // A snapshot of the show: the performer under a spotlight in the ring, in a white photo border.
  const int w = s.width, h = s.height, b = std::max(4, std::min(w, h) / 16);
  c.fillRect(0, 0, w, h, s.colour);
  c.fillVerticalGradient(b, b, w - 2 * b, h - 2 * b, {90, 20, 40}, {40, 10, 20});
  c.fillPolygon({{w * 0.42, static_cast<double>(b)}, {w * 0.58, static_cast<double>(b)}, {w * 0.78, h * 0.85},
                 {w * 0.22, h * 0.85}},
                {255, 240, 170, 70});
  c.fillEllipse(w * 0.5, h * 0.85, w * 0.3, h * 0.07, {230, 200, 120, 160});
  PictureStyle performer;
  performer.kind = "figure";
  performer.width = h * 2 / 5;
  performer.height = h * 2 / 3;
  performer.colour = {220, 40, 50};
  performer.seed = 1;
  performer.frame = s.frame;
  performer.frameCount = 4;
  Canvas pose(performer.width, performer.height);
  figure(pose, performer);
  c.draw(pose, (w - performer.width) / 2, static_cast<int>(h * 0.88) - performer.height);
}

void Painter::tool(Canvas& c, const PictureStyle& s) {
  const double w = s.width, h = s.height;
  if (s.look == "lock") {
    // A padlock: a shackle over a body with a keyhole.
    const Colour body = s.colour, steel{190, 195, 205};
    c.fillEllipse(w / 2, h * 0.42, w * 0.3, h * 0.3, edgeOf(steel));
    c.fillEllipse(w / 2, h * 0.42, w * 0.3 - std::max(2.0, w * 0.09), h * 0.3 - std::max(2.0, h * 0.09), {0, 0, 0, 0});
    c.clearRect(static_cast<int>(w * 0.32), static_cast<int>(h * 0.28), static_cast<int>(w * 0.36), static_cast<int>(h * 0.3));
    c.fillRect(static_cast<int>(w * 0.2), static_cast<int>(h * 0.3), std::max(2, static_cast<int>(w * 0.1)),
               static_cast<int>(h * 0.2), edgeOf(steel));
    c.fillRect(static_cast<int>(w * 0.7), static_cast<int>(h * 0.3), std::max(2, static_cast<int>(w * 0.1)),
               static_cast<int>(h * 0.2), edgeOf(steel));
    c.fillRoundRect(static_cast<int>(w * 0.14), static_cast<int>(h * 0.46), static_cast<int>(w * 0.72),
                    static_cast<int>(h * 0.5), static_cast<int>(w * 0.1), edgeOf(body));
    c.fillRoundRect(static_cast<int>(w * 0.18), static_cast<int>(h * 0.49), static_cast<int>(w * 0.64),
                    static_cast<int>(h * 0.44), static_cast<int>(w * 0.08), body);
    c.fillEllipse(w / 2, h * 0.65, w * 0.07, h * 0.07, {40, 30, 20});
    c.fillRect(static_cast<int>(w * 0.47), static_cast<int>(h * 0.65), std::max(1, static_cast<int>(w * 0.06)),
               static_cast<int>(h * 0.15), {40, 30, 20});
    return;
  }
  if (s.look == "ticket") {
    // A fan of three admission tickets, notched at their ends, with a perforated stub.
    for (int i = 0; i < 3; ++i) {
      const double dx = w * (0.06 * (i - 1)), dy = h * (0.08 * (1 - i));
      const int x = static_cast<int>(w * 0.12 + dx), y = static_cast<int>(h * 0.22 + dy);
      const int tw = static_cast<int>(w * 0.76), th = static_cast<int>(h * 0.56);
      Colour paper = s.colour.scaled(0.8 + 0.15 * i);
      c.fillRoundRect(x, y, tw, th, std::max(2, th / 10), edgeOf(paper));
      c.fillRoundRect(x + 3, y + 3, tw - 6, th - 6, std::max(2, th / 10), paper);
      c.fillEllipse(x + 3, y + th / 2.0, th * 0.09, th * 0.12, edgeOf(paper));
      c.fillEllipse(x + tw - 3, y + th / 2.0, th * 0.09, th * 0.12, edgeOf(paper));
      for (int k = 0; k < th - 8; k += 8) c.fillRect(x + tw * 3 / 4, y + 4 + k, 2, 4, {255, 240, 220});
      if (i == 2) {
        const double cx = x + tw * 0.38, cy = y + th / 2.0, r = th * 0.28;
        std::vector<PointF> star;
        for (int k = 0; k < 10; ++k) {
          double a = -kPi / 2 + k * kPi / 5, rr = k % 2 ? r * 0.45 : r;
          star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
        }
        c.fillPolygon(star, {255, 220, 80});
      }
    }
    return;
  }
  if (s.look == "tick") {
    // A check mark on a disc.
    c.fillEllipse(w / 2, h / 2, w / 2, h / 2, edgeOf(s.colour));
    c.fillEllipse(w / 2, h / 2, w / 2 - std::max(1.0, w * 0.06), h / 2 - std::max(1.0, h * 0.06), s.colour);
    const double t = std::max(2.0, w * 0.13);
    c.line(w * 0.26, h * 0.52, w * 0.44, h * 0.7, t, {255, 255, 255});
    c.line(w * 0.44, h * 0.7, w * 0.76, h * 0.32, t, {255, 255, 255});
    return;
  }
  if (s.look == "bolt") {
    // A hex nut on a bolt's head.
    std::vector<PointF> hex;
    for (int i = 0; i < 6; ++i) {
      double a = kPi / 6 + i * kPi / 3;
      hex.push_back({w / 2 + w * 0.44 * std::cos(a), h / 2 + h * 0.44 * std::sin(a)});
    }
    c.fillPolygon(hex, edgeOf(s.colour));
    std::vector<PointF> inner;
    for (PointF p : hex) inner.push_back({w / 2 + (p.x - w / 2) * 0.86, h / 2 + (p.y - h / 2) * 0.86});
    c.fillPolygon(inner, s.colour);
    c.fillEllipse(w / 2, h / 2, w * 0.17, h * 0.17, edgeOf(s.colour));
    c.fillEllipse(w * 0.42, h * 0.38, w * 0.12, h * 0.08, s.colour.scaled(1.35).withAlpha(160));
    return;
  }
  // A hammer lying across the picture: a wooden handle and an iron head.
  c.line(w * 0.2, h * 0.85, w * 0.65, h * 0.35, std::max(3.0, w * 0.1), {150, 100, 50});
  c.line(w * 0.2, h * 0.85, w * 0.65, h * 0.35, std::max(1.0, w * 0.04), {185, 130, 70});
  std::vector<PointF> head{{w * 0.45, h * 0.3}, {w * 0.7, h * 0.05}, {w * 0.92, h * 0.27}, {w * 0.67, h * 0.52}};
  c.fillPolygon(head, {70, 75, 85});
  c.strokePolygon(head, std::max(1.0, w * 0.02), {40, 40, 50});
}

}  // namespace makecontent
