#include "ShipArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace makecontent {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where a part is drawn: a box on some canvas; points are given as shares of it.
struct Box {
  double x, y, w, h;
  PointF at(double fx, double fy) const { return {x + fx * w, y + fy * h}; }
  double side() const { return std::min(w, h); }
};

Colour edgeOf(Colour c) { return c.scaled(0.45).withAlpha(255); }

std::vector<PointF> inBox(const Box& b, std::initializer_list<PointF> shares) {
  std::vector<PointF> out;
  for (PointF p : shares) out.push_back(b.at(p.x, p.y));
  return out;
}

void shape(Canvas& c, const std::vector<PointF>& pts, Colour fill, double t) {
  c.fillPolygon(pts, fill);
  c.strokePolygon(pts, t, edgeOf(fill));
}

void ring(Canvas& c, double cx, double cy, double r, double t, Colour colour) {
  std::vector<PointF> pts;
  for (int i = 0; i < 20; ++i) pts.push_back({cx + r * std::cos(i * kPi / 10), cy + r * std::sin(i * kPi / 10)});
  c.strokePolygon(pts, t, colour);
}

const Colour kWood{150, 95, 50};
const Colour kPaleWood{196, 142, 84};
const Colour kIron{88, 92, 104};
const Colour kCanvas{246, 238, 214};
const Colour kRed{200, 48, 40};

// The planked hull, bow to the left, portholes along its side and red paint below the waterline.
void hull(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.03);
  shape(c, inBox(b, {{0, 0}, {1, 0}, {0.962, 0.85}, {0.904, 0.96}, {0.212, 0.96}, {0.115, 0.73}}), kWood, t);
  c.fillPolygon(inBox(b, {{0.132, 0.77}, {0.9656, 0.77}, {0.962, 0.85}, {0.904, 0.96}, {0.212, 0.96}}), kRed);
  c.fillPolygon(inBox(b, {{0.008, 0.05}, {0.998, 0.05}, {0.996, 0.13}, {0.02, 0.13}}), kPaleWood);
  for (double y : {0.3, 0.55}) {
    const PointF a = b.at(0.115 * y / 0.73, y), z = b.at(1 - 0.038 * y / 0.85, y);
    c.line(a.x, a.y, z.x, z.y, std::max(1.0, t * 0.6), edgeOf(kWood));
  }
  const double r = b.h * 0.075;
  for (double x : {0.2, 0.29, 0.38, 0.47, 0.76, 0.85}) {  // clear of the anchor, hung at 0.56 to 0.67
    const PointF p = b.at(x, 0.42);
    c.fillEllipse(p.x, p.y, r + t, r + t, {200, 170, 60});
    c.fillEllipse(p.x, p.y, r, r, {40, 60, 90});
  }
  c.strokePolygon(inBox(b, {{0, 0}, {1, 0}, {0.962, 0.85}, {0.904, 0.96}, {0.212, 0.96}, {0.115, 0.73}}), t,
                  edgeOf(kWood));
}

// The deck's bulwark and rail, with the deck house at the stern.
void deck(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.05);
  shape(c, inBox(b, {{0, 0.7}, {1, 0.7}, {1, 1}, {0, 1}}), kPaleWood, t);
  for (double x = 0.02; x < 0.98; x += 0.05) {
    const PointF top = b.at(x, 0.14), foot = b.at(x, 0.7);
    c.line(top.x, top.y, foot.x, foot.y, std::max(2.0, b.w * 0.008), edgeOf(kPaleWood));
  }
  const PointF l = b.at(0, 0.14), r = b.at(1, 0.14);
  c.line(l.x, l.y, r.x, r.y, std::max(2.0, b.h * 0.1), kWood);
  shape(c, inBox(b, {{0.76, 0.08}, {0.97, 0.08}, {0.97, 0.72}, {0.76, 0.72}}), {236, 228, 206}, t);
  shape(c, inBox(b, {{0.74, 0.0}, {0.99, 0.0}, {0.99, 0.12}, {0.74, 0.12}}), kRed, t);
  for (double x : {0.79, 0.87}) c.fillPolygon(inBox(b, {{x, 0.26}, {x + 0.05, 0.26}, {x + 0.05, 0.54}, {x, 0.54}}), {70, 130, 190});
}

// A tapered wooden mast with iron bands and a lookout near its top.
void mast(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.w * 0.08);
  shape(c, inBox(b, {{0.3, 0.04}, {0.7, 0.04}, {0.9, 1}, {0.1, 1}}), {170, 115, 62}, t);
  for (double y : {0.45, 0.75}) {
    const PointF l = b.at(0.18, y), r = b.at(0.82, y);
    c.line(l.x, l.y, r.x, r.y, std::max(1.5, b.h * 0.015), kIron);
  }
  shape(c, inBox(b, {{0.0, 0.14}, {1.0, 0.14}, {0.9, 0.21}, {0.1, 0.21}}), kWood, t);
  const PointF cap = b.at(0.5, 0.04);
  c.fillEllipse(cap.x, cap.y, b.w * 0.28, b.w * 0.28, kIron);
}

// A square sail on its yard, billowing, with a red stripe.
void sail(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.03);
  shape(c, inBox(b, {{0.06, 0.08}, {0.94, 0.08}, {0.9, 0.88}, {0.5, 0.97}, {0.1, 0.88}}), kCanvas, t);
  c.fillPolygon(inBox(b, {{0.075, 0.42}, {0.925, 0.42}, {0.918, 0.56}, {0.082, 0.56}}), kRed);
  for (double x : {0.3, 0.5, 0.7}) {
    const PointF a = b.at(x, 0.1), z = b.at(x, x == 0.5 ? 0.95 : 0.9);
    c.line(a.x, a.y, z.x, z.y, std::max(1.0, t * 0.5), {190, 180, 160});
  }
  const PointF l = b.at(0.0, 0.06), r = b.at(1.0, 0.06);
  c.line(l.x, l.y, r.x, r.y, std::max(2.5, b.h * 0.08), kWood);
}

// The funnel: red with a white band and a black top.
void chimney(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.04);
  shape(c, inBox(b, {{0.22, 0.14}, {0.86, 0.14}, {0.86, 1}, {0.22, 1}}), kRed, t);
  c.fillPolygon(inBox(b, {{0.24, 0.46}, {0.84, 0.46}, {0.84, 0.58}, {0.24, 0.58}}), {245, 245, 240});
  shape(c, inBox(b, {{0.16, 0.0}, {0.92, 0.0}, {0.92, 0.16}, {0.16, 0.16}}), {40, 40, 44}, t);
}

// An iron anchor: ring, stock, shank and the curved arms with their flukes.
void anchor(Canvas& c, const Box& b) {
  const double s = b.w;
  const PointF top = b.at(0.5, 0.11);
  ring(c, top.x, top.y, s * 0.1, std::max(2.0, s * 0.06), kIron);
  const PointF a = b.at(0.5, 0.2), z = b.at(0.5, 0.9);
  c.line(a.x, a.y, z.x, z.y, std::max(3.0, s * 0.13), kIron);
  const PointF l = b.at(0.16, 0.27), r = b.at(0.84, 0.27);
  c.line(l.x, l.y, r.x, r.y, std::max(2.5, s * 0.09), kIron);
  std::vector<PointF> arc;
  for (int i = 0; i <= 12; ++i) {
    const double ang = kPi * i / 12;
    arc.push_back(b.at(0.5 - 0.42 * std::cos(ang), 0.62 + 0.32 * std::sin(ang)));
  }
  for (std::size_t i = 0; i + 1 < arc.size(); ++i)
    c.line(arc[i].x, arc[i].y, arc[i + 1].x, arc[i + 1].y, std::max(3.0, s * 0.11), kIron);
  c.fillPolygon(inBox(b, {{0.0, 0.66}, {0.1, 0.46}, {0.22, 0.7}}), kIron);
  c.fillPolygon(inBox(b, {{1.0, 0.66}, {0.9, 0.46}, {0.78, 0.7}}), kIron);
  c.fillEllipse(top.x - s * 0.03, top.y - s * 0.03, s * 0.03, s * 0.03, {170, 175, 190});
}

// The figurehead: a mermaid leaning out over the bow, arms forward, her tail curled under her.
void mermaid(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.03);
  const Colour skin{236, 184, 140}, tail{40, 160, 120}, hair{220, 110, 40};
  shape(c, inBox(b, {{0.42, 0.52}, {0.82, 0.52}, {0.9, 0.72}, {0.74, 0.88}, {0.98, 0.98}, {0.5, 1.0}, {0.6, 0.86},
                     {0.46, 0.7}}),
        tail, t);
  for (double y : {0.62, 0.72}) {
    const PointF l = b.at(0.52, y), r = b.at(0.8, y);
    c.line(l.x, l.y, r.x, r.y, std::max(1.0, t * 0.5), edgeOf(tail));
  }
  const PointF torso = b.at(0.6, 0.42);
  c.fillEllipse(torso.x, torso.y, b.w * 0.22, b.h * 0.15, edgeOf(skin));
  c.fillEllipse(torso.x, torso.y, b.w * 0.22 - t, b.h * 0.15 - t, skin);
  const PointF sh = b.at(0.5, 0.36), hand = b.at(0.06, 0.26);
  c.line(sh.x, sh.y, hand.x, hand.y, std::max(2.5, b.w * 0.09), edgeOf(skin));
  c.line(sh.x, sh.y, hand.x, hand.y, std::max(1.5, b.w * 0.09 - 2 * t), skin);
  shape(c, inBox(b, {{0.3, 0.1}, {0.6, 0.04}, {0.92, 0.32}, {0.76, 0.4}, {0.52, 0.24}}), hair, t);
  const PointF head = b.at(0.4, 0.19);
  const double hr = b.side() * 0.17;
  c.fillEllipse(head.x, head.y, hr, hr, edgeOf(skin));
  c.fillEllipse(head.x, head.y, hr - t, hr - t, skin);
  c.fillEllipse(head.x - hr * 0.4, head.y - hr * 0.1, std::max(1.0, hr * 0.14), std::max(1.0, hr * 0.14), {40, 30, 30});
  for (double x : {0.5, 0.68}) {
    const PointF p = b.at(x, 0.4);
    c.fillEllipse(p.x, p.y, b.w * 0.07, b.w * 0.06, {170, 90, 170});
  }
}

// A swallow-tailed flag at the masthead and a line of pennants down to the stern.
void flags(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.015);
  const PointF foot = b.at(0.006, 0.17), head = b.at(0.006, 0.0);
  c.line(head.x, head.y, foot.x, foot.y, std::max(2.0, b.w * 0.012), kWood);
  shape(c, inBox(b, {{0.012, 0.0}, {0.18, 0.02}, {0.13, 0.08}, {0.18, 0.15}, {0.012, 0.16}}), kRed, t);
  const PointF end = b.at(0.994, 0.985);
  c.line(foot.x, foot.y, end.x, end.y, std::max(1.0, t), {80, 60, 40});
  static const Colour kColours[] = {{220, 50, 50}, {240, 200, 40}, {50, 110, 210}, {50, 170, 80}, {245, 245, 240}};
  const double dx = end.x - foot.x, dy = end.y - foot.y, len = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / len, uy = dy / len;
  const double half = std::max(len * 0.03, b.h * 0.1), drop = std::max(b.h * 0.26, len * 0.05);
  int k = 0;
  for (double f = 0.07; f < 0.95; f += 0.085, ++k) {
    const PointF p{foot.x + dx * f, foot.y + dy * f};
    std::vector<PointF> pennant{{p.x - ux * half, p.y - uy * half}, {p.x + ux * half, p.y + uy * half}, {p.x, p.y + drop}};
    shape(c, pennant, kColours[k % 5], std::max(1.0, t * 0.6));
  }
}

// The flags on their card: the masthead flag large on its pole and a swag of pennants from the
// pole, so the part fills its slot as the others do (the piece's line runs thin across a card).
void flagsCard(Canvas& c, const Box& b) {
  const double t = std::max(1.5, b.side() * 0.015);
  const PointF top = b.at(0.08, 0.0), foot = b.at(0.08, 1.0);
  c.line(top.x, top.y, foot.x, foot.y, std::max(3.0, b.w * 0.04), kWood);
  shape(c, inBox(b, {{0.1, 0.02}, {0.7, 0.06}, {0.54, 0.21}, {0.7, 0.36}, {0.1, 0.38}}), kRed, t);
  static const Colour kColours[] = {{220, 50, 50}, {240, 200, 40}, {50, 110, 210}, {50, 170, 80}, {245, 245, 240}};
  // The string sags from the pole to the far edge.
  auto along = [&](double f) { return b.at(0.1 + 0.88 * f, 0.48 + 0.12 * f + 0.22 * std::sin(f * kPi)); };
  for (int i = 0; i < 24; ++i) {
    const PointF p = along(i / 24.0), q = along((i + 1) / 24.0);
    c.line(p.x, p.y, q.x, q.y, std::max(1.0, t), {80, 60, 40});
  }
  int k = 0;
  for (double f = 0.06; f < 0.98; f += 0.16, ++k) {
    const PointF l = along(f - 0.06), r = along(f + 0.06), m = along(f);
    shape(c, {l, r, {m.x, m.y + b.h * 0.24}}, kColours[k % 5], std::max(1.0, t * 0.6));
  }
}

// Each part: its key in the label, the size of its piece (it covers the part's place on the
// blueprint), its card's proportions and how high the card sets it.
struct Part {
  const char* key;
  int w, h;
  double cardAspect;  // width over height on the card
  double lift;        // how far above the usual the card places the picture, in the card's units
  void (*draw)(Canvas&, const Box&);
  int stage;  // the first stage of the moored ship that shows it (its city's parts all bought)
  void (*drawCard)(Canvas&, const Box&) = nullptr;  // its card's own look, where the piece's reads thin
};

// The card shows its picture at 0.7, centred at 0.6 of its height; the sail's and the mermaid's
// cards set it at 0.68 and 0.66 (in the card's 362 units: 29 and 22 higher).
constexpr double kCardScale = 0.7;

const Part kParts[] = {
    {"hull", 520, 130, 1.8, 0, hull, 2},
    {"deck", 480, 50, 2.0, 0, deck, 2},
    {"mast", 24, 112, 0.22, 0, mast, 3},
    {"sail", 124, 84, 1.4, 0.08 * 362, sail, 3},
    {"mermaid", 70, 96, 0.75, 0.06 * 362, mermaid, 4},
    {"chimney", 52, 62, 0.85, 0, chimney, 4},
    {"anchor", 56, 76, 0.75, 0, anchor, 5},
    {"flag", 330, 132, 1.15, 0, flags, 5, flagsCard},
};
constexpr std::size_t kPartCount = sizeof kParts / sizeof kParts[0];

// Each part's top-left corner on the 640 x 560 blueprint, as the catalogue gives it (ShipArt::place).
struct Place {
  bool known = false;
  int x = 0, y = 0;
};
Place gPlaces[kPartCount];

const Place& placeOf(const Part& p) { return gPlaces[&p - kParts]; }

const Part* partOf(const std::string& label) {
  std::string lower;
  for (char ch : label) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const Part& p : kParts)
    if (lower.find(p.key) != std::string::npos) return &p;
  return nullptr;
}

// The chalk copy of a painted piece: its outline and the edges between its colours.
Canvas chalkOf(const Canvas& piece, Colour chalk) {
  const int w = piece.width(), h = piece.height();
  const auto& px = piece.pixels();
  auto alpha = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : px[(y * w + x) * 4 + 3]; };
  auto tone = [&](int x, int y) {
    const uint8_t* p = &px[(y * w + x) * 4];
    return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
  };
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (alpha(x, y) < 128) continue;
      bool edge = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (alpha(nx, ny) < 128 || std::abs(tone(nx, ny) - tone(x, y)) > 60) edge = true;
      }
      if (edge) out.blend(x, y, chalk);
    }
  }
  return out;
}

}  // namespace

void ShipArt::place(const Catalogue& catalogue) {
  for (Place& p : gPlaces) p = Place{};
  for (const CatalogueItem& item : catalogue.items())
    if (const Part* p = item.group == "oc42" && item.placed ? partOf(item.label) : nullptr)
      gPlaces[p - kParts] = Place{true, item.x, item.y};
}

bool ShipArt::knows(const std::string& label) { return partOf(label) != nullptr; }

void ShipArt::pieceSize(const std::string& label, int& width, int& height) {
  const Part* p = partOf(label);
  width = p ? p->w : 150;
  height = p ? p->h : 110;
}

void ShipArt::card(Canvas& c, const std::string& label) {
  const Part* p = partOf(label);
  if (!p) return;
  // The largest box of the card's proportions that the picture holds, lowered where the card
  // sets the picture higher than its other parts.
  const double room = std::min(c.width(), c.height()) * 0.94;
  const double drop = p->lift / kCardScale;
  const double tall = std::min(room, c.height() - 2 * drop - c.height() * 0.06);
  double w = room, h = room / p->cardAspect;
  if (h > tall) h = tall, w = tall * p->cardAspect;
  (p->drawCard ? p->drawCard : p->draw)(c, Box{(c.width() - w) / 2, (c.height() - h) / 2 + drop, w, h});
}

void ShipArt::piece(Canvas& c, const std::string& label) {
  if (const Part* p = partOf(label)) p->draw(c, Box{0, 0, static_cast<double>(c.width()), static_cast<double>(c.height())});
}

void ShipArt::sketch(Canvas& c, Colour paper) {
  c.fillRect(0, 0, c.width(), c.height(), paper);
  const Colour grid = paper.scaled(1.25).withAlpha(110);
  for (int x = 0; x < c.width(); x += 40) c.fillRect(x, 0, 1, c.height(), grid);
  for (int y = 0; y < c.height(); y += 40) c.fillRect(0, y, c.width(), 1, grid);
  c.strokeRect(0, 0, c.width(), c.height(), 3, {235, 240, 255});
  const Colour chalk{235, 240, 255, 230};
  // On a blueprint of another size the parts keep their share of it.
  const double sx = c.width() / 640.0, sy = c.height() / 560.0;
  double keel = 330;  // the hull's foot, where the water runs
  for (const Part& p : kParts) {
    const Place& at = placeOf(p);
    if (!at.known) continue;
    Canvas piece(static_cast<int>(p.w * sx), static_cast<int>(p.h * sy));
    p.draw(piece, Box{0, 0, static_cast<double>(piece.width()), static_cast<double>(piece.height())});
    c.draw(chalkOf(piece, chalk), static_cast<int>(at.x * sx), static_cast<int>(at.y * sy));
    if (std::string(p.key) == "hull") keel = at.y + p.h;
  }
  // The water under the hull.
  for (int i = 0; i < 8; ++i) {
    const double x0 = (0.02 + 0.12 * i) * c.width(), y = (keel + 12) * sy;
    c.line(x0, y + 4, x0 + 0.06 * c.width(), y, 2, chalk.withAlpha(140));
    c.line(x0 + 0.06 * c.width(), y, x0 + 0.12 * c.width(), y + 4, 2, chalk.withAlpha(140));
  }
}

void ShipArt::moored(Canvas& c, int stage) {
  const double w = c.width(), h = c.height();
  stage = std::clamp(stage, 1, 5);
  c.fillEllipse(w * 0.5, h * 0.86, w * 0.5, h * 0.13, {60, 120, 180, 230});
  c.fillEllipse(w * 0.5, h * 0.84, w * 0.42, h * 0.07, {110, 170, 220, 200});
  // The blueprint's ship (the parts' extent there), its keel on the water.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const Part& p : kParts) {
    const Place& at = placeOf(p);
    if (!at.known) continue;
    left = std::min<double>(left, at.x), top = std::min<double>(top, at.y);
    right = std::max<double>(right, at.x + p.w), bottom = std::max<double>(bottom, at.y + p.h);
  }
  if (right <= left) return;  // no part placed
  const double spanX = right - left, spanY = bottom - 5 - top;
  const double k = std::min(w * 0.92 / spanX, h * 0.74 / spanY);
  const double ox = (w - spanX * k) / 2 - left * k, oy = h * 0.82 - (bottom - 5) * k;
  auto place = [&](const Part& p) {
    const Place& at = placeOf(p);
    return Box{ox + at.x * k, oy + at.y * k, p.w * k, p.h * k};
  };
  const Colour timber{120, 80, 45};
  const double pole = std::max(3.0, w * 0.008);
  if (stage < 5) {
    // The yard's scaffold: poles and planks where the workers stand (at 0.22 and 0.36 of the height).
    for (double x : {0.18, 0.41, 0.64, 0.87}) c.line(w * x, h * 0.2, w * x, h * 0.8, pole, timber);
    c.line(w * 0.14, h * 0.24, w * 0.91, h * 0.24, pole * 1.4, timber.scaled(1.2));
    c.line(w * 0.6, h * 0.37, w * 0.91, h * 0.37, pole * 1.4, timber.scaled(1.2));
  }
  for (const Part& p : kParts) {
    if (!placeOf(p).known) continue;
    if (std::string(p.key) == "hull" && stage == 1) {
      // Only the keel and the ribs stand on the slip.
      const Box b = place(p);
      const std::vector<PointF> outline = inBox(b, {{0, 0}, {0.115, 0.73}, {0.212, 0.96}, {0.904, 0.96}, {0.962, 0.85}, {1, 0}});
      for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        c.line(outline[i].x, outline[i].y, outline[i + 1].x, outline[i + 1].y, pole * 1.6, timber);
      for (double x = 0.26; x < 0.9; x += 0.08) {
        const PointF foot = b.at(x, 0.96), top = b.at(x, 0.0);
        c.line(foot.x, foot.y, top.x, top.y, pole, timber.scaled(0.8));
      }
      const PointF l = b.at(0, 0), r = b.at(1, 0);
      c.line(l.x, l.y, r.x, r.y, pole * 1.2, timber.scaled(0.8));
      continue;
    }
    if (stage >= p.stage) p.draw(c, place(p));
  }
}

void ShipArt::nut(Canvas& c, double cx, double cy, double r, Colour steel) {
  std::vector<PointF> hex, inner;
  for (int i = 0; i < 6; ++i) {
    const double a = kPi / 6 + i * kPi / 3;
    hex.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    inner.push_back({cx + r * 0.84 * std::cos(a), cy + r * 0.84 * std::sin(a)});
  }
  c.fillPolygon(hex, edgeOf(steel));
  c.fillPolygon(inner, steel);
  c.fillEllipse(cx, cy, r * 0.38, r * 0.38, edgeOf(steel));
  c.fillEllipse(cx - r * 0.2, cy - r * 0.25, r * 0.3, r * 0.18, steel.scaled(1.35).withAlpha(160));
}

}  // namespace makecontent
