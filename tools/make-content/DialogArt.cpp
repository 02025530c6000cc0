// Dialog pictures drawn as what they offer: the expansion offer's shape of new ground.
#include <algorithm>
#include <vector>

#include "Painter.h"

namespace makecontent {

namespace {

// One square of isometric ground, (i, j) counted from the far corner; a is the half-width.
std::vector<PointF> diamond(double ox, double oy, double a, double i, double j, double w, double h) {
  const double cx = ox + (i - j) * a, cy = oy + (i + j) * a / 2;
  return {{cx, cy}, {cx + a * w, cy + a * w / 2}, {cx + a * (w - h), cy + a * (w + h) / 2}, {cx - a * h, cy + a * h / 2}};
}

}  // namespace

// look=expansion-band: the open ground (a darker square) with a band of new tiles along its two far
// sides, the L the first purchase opens. look=expansion-patch: the open ground with one square patch
// of tiles beside it. Both fill the same frame, so the dialog's cards show them at one size.
void Painter::expansionShape(Canvas& c, const PictureStyle& s) {
  const bool band = s.look == "expansion-band";
  const int open = 3;                    // the open ground's side, in tiles
  const int patch = band ? 0 : 3;        // the patch's side, beside the open ground
  const double first = band ? 1 : 0;     // the band takes the far row and column
  const double ni = band ? open + 1 : open + patch, nj = band ? open + 1 : open;
  const double depth = 4;                // the ground's edge under the front tiles
  const double a = std::min((s.width - 6) / (ni + nj), (s.height - 6 - depth) / ((ni + nj) / 2));
  const double ox = s.width / 2.0 - (ni - nj) * a / 2, oy = (s.height - depth - (ni + nj) * a / 2) / 2;

  const Colour grass = s.colour, ground = s.colour.scaled(0.5), earth{122, 84, 48};
  const Colour line = s.colour.scaled(0.4);
  struct Cell {
    int i, j;
    bool isNew;
  };
  std::vector<Cell> cells;
  for (int i = 0; i < ni; ++i)
    for (int j = 0; j < nj; ++j) {
      const bool inOpen = i >= first && i < first + open && j >= first && j < first + open;
      cells.push_back({i, j, !inOpen});
    }
  // The ground's thickness first, then the tops over it.
  for (double dy = depth; dy >= 1; dy -= 1)
    for (const Cell& k : cells) c.fillPolygon(diamond(ox, oy + dy, a, k.i, k.j, 1, 1), earth.scaled(dy == depth ? 0.7 : 1));
  c.fillPolygon(diamond(ox, oy, a, first, first, open, open), ground);
  for (const Cell& k : cells) {
    if (!k.isNew) continue;
    auto top = diamond(ox, oy, a, k.i, k.j, 1, 1);
    c.fillPolygon(top, (k.i + k.j) % 2 ? grass : grass.scaled(1.12));
    c.strokePolygon(top, 1, line);
  }
  c.strokePolygon(diamond(ox, oy, a, first, first, open, open), 1.5, ground.scaled(0.6));
}

}  // namespace makecontent
