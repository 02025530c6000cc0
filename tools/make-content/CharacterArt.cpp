// Tutorial characters that are no people: the performing dogs London's tutorial shows.
#include <algorithm>
#include <cmath>

#include "Painter.h"

namespace makecontent {

namespace {

// One dog standing side-on, facing right: its feet at footY, its body `len` long.
void oneDog(Canvas& c, double x, double footY, double len, Colour coat, Colour collar) {
  const double bodyY = footY - len * 0.55, legW = std::max(2.0, len * 0.11);
  const Colour dark = coat.scaled(0.7), edge = coat.scaled(0.45);
  c.fillEllipse(x + len * 0.5, footY, len * 0.55, len * 0.07, {0, 0, 0, 80});
  // Far legs darker, behind the body; near legs in front.
  for (double lx : {0.2, 0.78}) c.line(x + len * (lx + 0.06), bodyY, x + len * (lx + 0.06), footY, legW, dark);
  c.line(x + len * 0.04, bodyY - len * 0.05, x - len * 0.14, bodyY - len * 0.3, legW * 0.8, dark);  // the tail
  c.fillEllipse(x + len * 0.5, bodyY, len * 0.45, len * 0.2, edge);
  c.fillEllipse(x + len * 0.5, bodyY, len * 0.43, len * 0.18, coat);
  for (double lx : {0.2, 0.78}) c.line(x + len * lx, bodyY + len * 0.05, x + len * lx, footY, legW, coat);
  // Head raised at the front, a long ear, the snout and its nose, an eye.
  const double hx = x + len * 0.95, hy = bodyY - len * 0.3, hr = len * 0.17;
  c.line(x + len * 0.8, bodyY - len * 0.05, hx - hr * 0.3, hy + hr * 0.3, len * 0.16, coat);
  c.fillRect(static_cast<int>(x + len * 0.7), static_cast<int>(bodyY - len * 0.16), static_cast<int>(len * 0.18),
             std::max(2, static_cast<int>(len * 0.05)), collar);
  c.fillEllipse(hx, hy, hr, hr, coat);
  c.fillEllipse(hx + hr * 0.95, hy + hr * 0.3, hr * 0.6, hr * 0.42, coat.scaled(1.1));
  c.fillEllipse(hx + hr * 1.5, hy + hr * 0.2, hr * 0.18, hr * 0.15, {30, 25, 25});
  c.fillEllipse(hx + hr * 0.3, hy - hr * 0.25, hr * 0.14, hr * 0.14, {30, 25, 25});
  c.fillEllipse(hx - hr * 0.45, hy + hr * 0.2, hr * 0.35, hr * 0.75, dark);
}

}  // namespace

void Painter::dogs(Canvas& c, const PictureStyle& s) {
  // Two dogs, the bigger one behind, in the lower part of the frame where a person's feet stand.
  const double w = s.width, h = s.height;
  oneDog(c, w * 0.12, h * 0.86, w * 0.5, s.colour, {210, 40, 40});
  oneDog(c, w * 0.36, h * 0.95, w * 0.4, s.colour.scaled(1.35), {40, 90, 200});
}

}  // namespace makecontent
