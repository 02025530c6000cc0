/*
 * Draws a picture from a style record. Painting first settles the size, then deals with margins,
 * picks a drawing routine by kind, and lays the animation mark, badge and plus sign over the
 * result. A kind without a branch of its own ends in the plain routine, which chooses again by
 * look. The routines share the canvas they are handed and take their proportions from the style's
 * width and height, so the size must be settled before they run. Tiles and objects stand on a
 * common grid of 64x32 diamonds.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

#include "ShipArt.h"

namespace makecontent {

namespace {

constexpr int kTileW = 64;
constexpr int kTileH = 32;

// Grows with the shorter side and stops growing at 8 tiles: 2x3 gives 48, and 10x12 gives 120.
int blockHeight(int rows, int cols) { return 24 + 12 * std::min(std::min(rows, cols), 8); }

PointF lerp(PointF a, PointF b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Opaque even when the fill is see-through.
Colour outlineOf(Colour c) { return c.scaled(0.45).withAlpha(255); }

}  // namespace

// "picture" has no branch in paint and is drawn by plain. A new kind has to be added both here and
// in paint's chain, or it will be drawn as a plain one.
bool Painter::knownKind(const std::string& kind) {
  return kind == "picture" || kind == "panel" || kind == "button" || kind == "icon" || kind == "background" ||
         kind == "tile" || kind == "object" || kind == "bar" || kind == "figure" || kind == "sketch" ||
         kind == "shade" || kind == "arrow" || kind == "emblem";
}

// Replaces the given size for these two kinds. With 2 rows and 3 columns a tile is 160x80, and an
// object is 160x128 because the 48 of its block come on top.
void Painter::measure(PictureStyle& s) {
  int span = s.rows + s.cols;
  if (s.kind == "tile") {
    s.width = span * kTileW / 2;
    s.height = span * kTileH / 2;
  } else if (s.kind == "object") {
    s.width = span * kTileW / 2;
    s.height = span * kTileH / 2 + blockHeight(s.rows, s.cols);
  }
}

// The style is taken by value, so measuring it leaves the caller's copy alone.
Canvas Painter::paint(PictureStyle s) {
  measure(s);
  if ((s.pad > 0 && s.width > 2 * s.pad) || (s.vpad > 0 && s.height > 2 * s.vpad) ||
      (s.padRight > 0 && s.width > s.padRight + 2 * s.pad + 8)) {
    // The drawing narrowed by the margins, set into a transparent picture of the full size.
    const int pad = s.width > 2 * s.pad ? s.pad : 0, vpad = s.height > 2 * s.vpad ? s.vpad : 0;
    // The right margin needs more than 8 pixels left beside it. A picture 100 wide with pad 10 and
    // padRight 20 passes (100 > 48) and leaves 60 for the drawing.
    const int right = s.width > s.padRight + 2 * pad + 8 ? s.padRight : 0;
    PictureStyle inner = s;
    // Clearing the margins ends the recursion after one step. Badge and plus sign are switched off
    // as well, since decorate places them by the full size afterwards. The window stays in the
    // inner style, so its offsets count from inside the margins.
    inner.pad = inner.vpad = inner.padRight = 0;
    inner.badge = false;
    inner.plusAt = 0;
    inner.width = s.width - 2 * pad - right;
    inner.height = s.height - 2 * vpad;
    Canvas c(s.width, s.height);
    c.draw(paint(inner), pad, vpad);
    decorate(c, s);
    return c;
  }
  Canvas c(s.width, s.height);
  if (s.kind == "panel") panel(c, s);
  else if (s.kind == "button") button(c, s);
  else if (s.kind == "icon") icon(c, s);
  else if (s.kind == "background") background(c, s);
  else if (s.kind == "tile") tile(c, s);
  else if (s.kind == "object") object(c, s);
  else if (s.kind == "bar") bar(c, s);
  else if (s.kind == "figure") figure(c, s);
  else if (s.kind == "sketch") sketch(c, s);
  else if (s.kind == "arrow") arrow(c, s);
  else if (s.kind == "emblem") emblem(c, s);
  else if (s.kind == "shade") c.fillRect(0, 0, s.width, s.height, s.colour);  // scaled over a whole view: no edge
  else plain(c, s);
  if (s.frameCount > 1 && s.kind != "figure") frameMark(c, s);
  decorate(c, s);
  // Cut last, so the hole goes through the frame mark and the decorations too.
  if (s.windowW > 0 && s.windowH > 0) c.clearRect(s.windowX, s.windowY, s.windowW, s.windowH);
  return c;
}

void Painter::plain(Canvas& c, const PictureStyle& s) {
  if (s.look == "crates") {
    // Stands in for the block height that object passes: the picture's height less the depth of
    // the footprint, which may take at most half. At 100 high with 2x2 tiles, the depth of 64 is
    // cut to 50 and 50 remain.
    crates(c, s, s.height - std::min(s.height / 2, (s.rows + s.cols) * kTileH / 2));
    return;
  }
  if (s.look == "photo") {
    photo(c, s);
    return;
  }
  if (s.look == "ship") {
    ship(c, s);
    return;
  }
  if (s.look == "lock" || s.look == "hammer" || s.look == "bolt" || s.look == "tick" || s.look == "ticket") {
    tool(c, s);
    return;
  }
  if (s.look == "expansion-band" || s.look == "expansion-patch") {
    expansionShape(c, s);
    return;
  }
  if (s.look == "train") {
    train(c, s);
    return;
  }
  if (trainRider(c, s)) return;
  if (s.look == "litter") {
    // A few dry leaves lying flat.
    for (int i = 0; i < 4; ++i) {
      // (i * 3) % 4 runs 0, 3, 2, 1, so the leaves step evenly to the right while their heights go
      // 0.45, 0.57, 0.53, 0.49.
      double cx = s.width * (0.25 + 0.17 * i), cy = s.height * (0.45 + 0.12 * ((i * 3) % 4) / 3.0);
      Colour leaf = s.colour.scaled(0.8 + 0.15 * i);
      c.fillEllipse(cx, cy, s.width * 0.13, s.height * 0.12, outlineOf(leaf));
      c.fillEllipse(cx, cy, s.width * 0.13 - 1.5, s.height * 0.12 - 1.5, leaf);
      c.line(cx - s.width * 0.1, cy, cx + s.width * 0.1, cy, 1, outlineOf(leaf));
    }
    return;
  }
  if (s.colour.a == 0 && s.caption.empty()) return;  // a see-through stand-in, nothing drawn
  c.fillRect(0, 0, s.width, s.height, s.colour);
  int t = std::max(1, std::min(s.width, s.height) / 24);
  c.strokeRect(0, 0, s.width, s.height, t, outlineOf(s.colour));
  text_.drawCentred(c, s.caption, t + 1, t + 1, s.width - 2 * t - 2, s.height - 2 * t - 2, {255, 255, 255}, 48,
                    s.narrow);
}

void Painter::panel(Canvas& c, const PictureStyle& s) {
  int r = std::max(2, std::min(s.width, s.height) / 12);
  int t = std::max(2, std::min(s.width, s.height) / 40);
  // Three nested layers: the outline, a lighter rim and the gradient, each t further in. A panel
  // whose shorter side is 120 has corners of 10 and layers of 3.
  c.fillRoundRect(0, 0, s.width, s.height, r, outlineOf(s.colour));
  c.fillRoundRect(t, t, s.width - 2 * t, s.height - 2 * t, std::max(1, r - t), s.colour.scaled(1.15));
  c.fillVerticalGradient(2 * t, 2 * t, s.width - 4 * t, s.height - 4 * t, s.colour.scaled(1.1), s.colour.scaled(0.85));
  // The caption sits in the top band so slots for the game's own text stay readable.
  int band = std::max(8, std::min(s.height / 6, 36));
  // The foot caption replaces the one in the top band. Its strip is a sixth of the height but no
  // more than 16, and ends 2 * t above the lower edge.
  if (s.captionAtFoot) {
    band = std::min(16, s.height / 6);
    text_.drawCentred(c, s.caption, 3 * t, s.height - 2 * t - band, s.width - 6 * t, band, {255, 255, 255, 150}, 12);
    return;
  }
  text_.drawCentred(c, s.caption, 3 * t, 2 * t, s.width - 6 * t, band, {255, 255, 255, 170}, 22);
}

// narrow divides the caption's size limit, so it must not be 0; a value of 0.5 raises the limit
// from 48 to 96.
void Painter::button(Canvas& c, const PictureStyle& s) {
  int r = std::max(2, s.height / 4);
  int t = std::max(1, s.height / 16);
  c.fillRoundRect(0, 0, s.width, s.height, r, outlineOf(s.colour));
  c.fillRoundRect(t, t, s.width - 2 * t, s.height - 2 * t, std::max(1, r - t), s.colour.scaled(0.8));
  c.fillRoundRect(t, t, s.width - 2 * t, (s.height - 2 * t) / 2, std::max(1, r - t), s.colour.scaled(1.25));
  // Overlaps the lower edge of the highlight, so the light half runs into the plain colour. At
  // height 64 the highlight ends at 32 and this strip covers 28 to 44.
  c.fillRect(2 * t, s.height / 2 - t, s.width - 4 * t, s.height / 4, s.colour);
  // A switch's caption keeps to the side its knob leaves free (scene=left or right).
  int tx = 2 * t + 2, tw = s.width - 4 * t - 4;
  if (s.scene == "left" || s.scene == "right") {
    // On a button of 100x32 the 88 pixels for text shrink to 52. "left" keeps them starting at 6,
    // and "right" moves them to 42 so they still end at 94.
    tw = tw * 3 / 5;
    if (s.scene == "right") tx = s.width - 2 * t - 2 - tw;
  }
  // A narrowed caption may stand taller than a plain one: that is what narrowing is for.
  text_.drawCentred(c, s.caption, tx, t, tw, s.height - 2 * t, {255, 255, 255}, static_cast<int>(48 / s.narrow),
                    s.narrow);
}

void Painter::icon(Canvas& c, const PictureStyle& s) {
  double rx = s.width / 2.0, ry = s.height / 2.0;
  c.fillEllipse(rx, ry, rx, ry, outlineOf(s.colour));
  double t = std::max(1.0, std::min(rx, ry) / 10);
  c.fillEllipse(rx, ry, rx - t, ry - t, s.colour);
  c.fillEllipse(rx, ry * 0.7, (rx - t) * 0.7, (ry - t) * 0.45, s.colour.scaled(1.3).withAlpha(140));
  // The caption box gives up the full inset above and below but only half of it at each side, as
  // text is wider than tall. A 100x100 icon leaves a box of 85x70.
  int inset = static_cast<int>(std::min(rx, ry) * 0.3);
  text_.drawCentred(c, s.caption, inset / 2, inset, s.width - inset, s.height - 2 * inset, {255, 255, 255}, 48,
                    s.narrow);
}

void Painter::sketch(Canvas& c, const PictureStyle& s) {
  // Blueprint paper with the ship drawn in chalk where its bought parts go.
  ShipArt::sketch(c, s.colour);
  text_.drawCentred(c, s.caption, s.width / 8, static_cast<int>(0.76 * s.height), s.width * 3 / 4, s.height / 8,
                    {235, 240, 255, 200}, 28);
}

void Painter::tile(Canvas& c, const PictureStyle& s) {
  // Rows run from the top corner down to the left, columns down to the right. For 2 rows and 3
  // columns the corners are (64,0), (160,48), (96,80) and (0,32).
  PointF top{s.rows * kTileW / 2.0, 0}, right{s.width * 1.0, s.cols * kTileH / 2.0};
  PointF bottom{s.cols * kTileW / 2.0, s.height * 1.0}, left{0, s.rows * kTileH / 2.0};
  // A fully opaque colour is thinned to 200, while a lower alpha chosen in the style is kept.
  c.fillPolygon({top, right, bottom, left}, s.colour.withAlpha(s.colour.a == 255 ? 200 : s.colour.a));
  Colour grid = s.colour.scaled(0.6).withAlpha(220);
  // Starts at 1 because the outline already draws the outer edges: 3 rows need two inner lines.
  for (int i = 1; i < s.rows; ++i) {
    double t = static_cast<double>(i) / s.rows;
    PointF a = lerp(top, left, t), b = lerp(right, bottom, t);
    c.line(a.x, a.y, b.x, b.y, 1, grid);
  }
  for (int j = 1; j < s.cols; ++j) {
    double t = static_cast<double>(j) / s.cols;
    PointF a = lerp(top, right, t), b = lerp(left, bottom, t);
    c.line(a.x, a.y, b.x, b.y, 1, grid);
  }
  c.strokePolygon({top, right, bottom, left}, 1.5, s.colour.scaled(0.5));
  if (!s.caption.empty())
    text_.drawCentred(c, s.caption, s.width / 6, s.height / 4, s.width * 2 / 3, s.height / 2, {255, 255, 255});
}

// A look picks its own drawing over a common footprint shadow, and one that is not recognised
// becomes crates. Without a look the captioned block below is drawn. The block height comes from
// the same function that measure used, so the footprint ends exactly at the picture's lower edge.
void Painter::object(Canvas& c, const PictureStyle& s) {
  const double hb = blockHeight(s.rows, s.cols);
  if (!s.look.empty()) {
    footprintShadow(c, s, hb);
    if (s.look == "tent") roundTent(c, s, hb, false);
    else if (s.look == "bigtop") bigTop(c, s, hb);
    else if (s.look == "ride") roundTent(c, s, hb, true);
    else if (s.look == "booth") booth(c, s, hb);
    else if (isDecoration(s.look)) decoration(c, s, hb);
    else if (s.look == "site") buildingSite(c, s, hb);
    else crates(c, s, hb);
    return;
  }
  const double baseW = s.width, baseH = (s.rows + s.cols) * kTileH / 2.0;
  // The same diamond as a tile's, moved down by the block height: for 2x3 the top corner is
  // (64,48) and the bottom one (96,128).
  PointF top{s.rows * kTileW / 2.0, hb}, right{baseW, hb + s.cols * kTileH / 2.0};
  PointF bottom{s.cols * kTileW / 2.0, hb + baseH}, left{0, hb + s.rows * kTileH / 2.0};
  // Shadow over the whole footprint, with its tiles drawn so the size shows at a glance.
  c.fillPolygon({top, right, bottom, left}, {0, 0, 0, 90});
  for (int i = 1; i < s.rows; ++i) {
    double t = static_cast<double>(i) / s.rows;
    PointF a = lerp(top, left, t), b = lerp(right, bottom, t);
    c.line(a.x, a.y, b.x, b.y, 1, {0, 0, 0, 110});
  }
  for (int j = 1; j < s.cols; ++j) {
    double t = static_cast<double>(j) / s.cols;
    PointF a = lerp(top, right, t), b = lerp(left, bottom, t);
    c.line(a.x, a.y, b.x, b.y, 1, {0, 0, 0, 110});
  }
  c.strokePolygon({top, right, bottom, left}, 1, {0, 0, 0, 160});
  // The block stands on the footprint, inset a little so the shadow frames it.
  PointF centre{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2};
  auto inset = [&](PointF p) { return lerp(centre, p, 0.86); };
  PointF t2 = inset(top), r2 = inset(right), b2 = inset(bottom), l2 = inset(left);
  auto up = [&](PointF p) { return PointF{p.x, p.y - hb}; };
  Colour edge = outlineOf(s.colour);
  // Only the two walls facing the viewer and the roof are filled, each in its own shade. The edges
  // follow, as the fills would cover them.
  c.fillPolygon({l2, b2, up(b2), up(l2)}, s.colour.scaled(0.7));
  c.fillPolygon({b2, r2, up(r2), up(b2)}, s.colour.scaled(0.88));
  c.fillPolygon({up(t2), up(r2), up(b2), up(l2)}, s.colour.scaled(1.2));
  c.strokePolygon({up(t2), up(r2), up(b2), up(l2)}, 1.5, edge);
  c.line(l2.x, l2.y, up(l2).x, up(l2).y, 1.5, edge);
  c.line(b2.x, b2.y, up(b2).x, up(b2).y, 1.5, edge);
  c.line(r2.x, r2.y, up(r2).x, up(r2).y, 1.5, edge);
  c.line(l2.x, l2.y, b2.x, b2.y, 1.5, edge);
  c.line(b2.x, b2.y, r2.x, r2.y, 1.5, edge);
  // A pennant on top marks the front; the caption covers the block's middle.
  PointF mast = up(t2);
  // The tip is held at the canvas top. For 2x3 the roof's back corner lies 5.6 pixels down while
  // the mast would rise 14.4, so it stops at 0.
  c.line(mast.x, mast.y, mast.x, std::max(0.0, mast.y - hb * 0.3), 2, edge);
  c.fillPolygon({{mast.x, std::max(0.0, mast.y - hb * 0.3)}, {mast.x + 12, std::max(0.0, mast.y - hb * 0.22)},
                 {mast.x, std::max(0.0, mast.y - hb * 0.14)}},
                s.colour.scaled(1.4));
  int tx = static_cast<int>(baseW * 0.12), tw = static_cast<int>(baseW * 0.76);
  // The box reaches from the upper part of the walls past the block height into the footprint, so
  // the caption can use the front of the block.
  int ty = static_cast<int>(hb * 0.35), th = static_cast<int>(hb * 0.65 + baseH * 0.55);
  text_.drawCentred(c, s.caption, tx, ty, tw, th, {255, 255, 255}, 28);
}

void Painter::bar(Canvas& c, const PictureStyle& s) {
  int r = std::max(2, s.height / 2);
  c.fillRoundRect(0, 0, s.width, s.height, r, {40, 30, 20, 230});
  int t = std::max(2, s.height / 8);
  // The clamp keeps a fill outside 0 to 1 within the frame. A bar of 100x16 at 0.5 is filled for
  // 48 of its 96 inner pixels.
  int fillW = static_cast<int>((s.width - 2 * t) * std::clamp(s.fill, 0.0, 1.0));
  if (fillW > 0) c.fillRoundRect(t, t, fillW, s.height - 2 * t, std::max(1, r - t), s.colour);
  // The ship screen's bolt counter carries a nut where other counters carry a badge.
  if (s.look == "bolt") ShipArt::nut(c, std::max(s.width / 7.0, s.height * 0.6), s.height / 2.0, s.height * 0.5, {156, 156, 172});
  text_.drawCentred(c, s.caption, t, t, s.width - 2 * t, s.height - 2 * t, {255, 255, 255});
}

void Painter::decorate(Canvas& c, const PictureStyle& s) {
  if (s.badge) {
    // At a seventh of the width (where the level sits on the XP box), kept inside the margin.
    double r = s.height * (s.badgeSize > 0 ? s.badgeSize : 0.4);
    // badgeAt is a fraction of the width; without it the badge moves right when the margin calls
    // for it. At 140x40 with pad 10, r is 16 and the centre goes to 23.6 instead of 20.
    double cx = s.badgeAt > 0 ? s.width * s.badgeAt : std::max(s.width / 7.0, s.pad + r * 0.85), cy = s.height / 2.0;
    c.fillEllipse(cx, cy, r, r, outlineOf(s.badgeColour));
    c.fillEllipse(cx, cy, r - 2, r - 2, s.badgeColour);
    c.fillEllipse(cx, cy * 0.8, (r - 2) * 0.7, (r - 2) * 0.4, s.badgeColour.scaled(1.3).withAlpha(140));
    if (!s.badgeCaption.empty()) {
      // A square of 1.2 radii has its corners about 0.85 radii from the centre, so the caption
      // stays inside the circle.
      int box = static_cast<int>(r * 1.2);
      text_.drawCentred(c, s.badgeCaption, static_cast<int>(cx) - box / 2, static_cast<int>(cy) - box / 2, box, box,
                        {255, 255, 255});
    }
  }
  if (s.plusAt > 0) {
    double r = s.height * 0.28, cx = s.width * s.plusAt, cy = s.height / 2.0;
    c.fillEllipse(cx, cy, r, r, {20, 110, 30});
    c.fillEllipse(cx, cy, r - 2, r - 2, {60, 190, 70});
    // The bars keep a thickness of at least 2, so the sign still shows on a small picture.
    double arm = r * 0.55, t = std::max(2.0, r * 0.22);
    c.fillRect(static_cast<int>(cx - arm), static_cast<int>(cy - t / 2), static_cast<int>(2 * arm), static_cast<int>(t),
               {255, 255, 255});
    c.fillRect(static_cast<int>(cx - t / 2), static_cast<int>(cy - arm), static_cast<int>(t), static_cast<int>(2 * arm),
               {255, 255, 255});
  }
}

void Painter::frameMark(Canvas& c, const PictureStyle& s) {
  // A dot that walks round the picture's edge from frame to frame, so an animation is visible.
  double a = 6.283185307179586 * s.frame / s.frameCount;
  double rx = s.width * 0.4, ry = s.height * 0.4;
  double x = s.width / 2.0 + rx * std::cos(a), y = s.height / 2.0 + ry * std::sin(a);
  double d = std::max(2.0, std::min(s.width, s.height) / 12.0);
  c.fillEllipse(x, y, d, d, {255, 255, 255, 230});
  c.fillEllipse(x, y, d * 0.6, d * 0.6, {220, 30, 30, 255});
}

}  // namespace makecontent
