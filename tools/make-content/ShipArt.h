#pragma once

#include <string>

#include "Canvas.h"
#include "Catalogue.h"

namespace makecontent {

// The ship's parts as a player sees them: each part on its card, the same part as the piece the
// ship screen lays on its blueprint, and the blueprint itself, whose chalk lines trace the pieces
// where they land, so the bought parts build up the ship drawn there.
class ShipArt {
 public:
  // Takes each part's place on the blueprint from the catalogue's ship parts (their "position"):
  // the blueprint's outlines and the moored ship follow it. Parts it does not place are left out.
  static void place(const Catalogue& catalogue);
  // Whether a part of this catalogue label ("Hull", "Sail Propeller", ...) has a look of its own.
  static bool knows(const std::string& label);
  // The piece's picture size: it covers the part's place on the blueprint.
  static void pieceSize(const std::string& label, int& width, int& height);
  // The part on its card: alone, centred in the picture, as large as its shape allows.
  static void card(Canvas& c, const std::string& label);
  // The part as it stands on the ship, filling the piece's picture.
  static void piece(Canvas& c, const std::string& label);
  // Blueprint paper with every part outlined in chalk at its place.
  static void sketch(Canvas& c, Colour paper);
  // The ship moored beside the circus at its building stage (1 to 5): the parts of the cities
  // done so far, stage 1 only the hull's frame, a scaffold until the ship is finished.
  static void moored(Canvas& c, int stage);
  // A hex nut, the bolts' sign, centred at (cx, cy).
  static void nut(Canvas& c, double cx, double cy, double r, Colour steel);
};

}  // namespace makecontent
