// The train between cities in the generated package: each rider drawn as itself, its feet on the
// train where the game places its frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PackagePicture.h"

namespace {

const std::string kSheet = std::string(TEMBOLARIA_BINARY_DIR) + "/package/CityChangePics/cityswitching";

using namespace packagepicture;

// The game's places for the riders on the train (sprites anchored at their centres, TW the train's
// width, TY its y: half its height + 11), as AlertViewController sets them.
struct Rider {
  const char* first;
  const char* second;
  double (*x)(double tw, double w);
  double (*y)(double ty, double h);
};
const Rider kRiders[] = {
    {"Group0000.png", "Group0001.png", [](double tw, double) { return tw * 2 / 5; }, [](double ty, double h) { return ty + h / 2; }},
    {"Penguines0000.png", "Penguines0001.png", [](double tw, double) { return tw / 4; }, [](double ty, double h) { return ty + h; }},
    {"Lumaro01.png", "Lumaro02.png", [](double tw, double) { return tw * 7 / 11; }, [](double ty, double h) { return ty + h / 2; }},
    {"Grusko0000.png", "Grusko0001.png", [](double tw, double w) { return tw / 16 - w / 2; }, [](double ty, double) { return ty; }},
};

class TrainArt : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet = load(kSheet + ".png");
    plist = readFile(kSheet + ".plist");
    train = frame(sheet, plist, "Train.png");
    ASSERT_GT(train.w, 0);
  }
  Picture sheet, train;
  std::string plist;
};

}  // namespace

TEST_F(TrainArt, EachRiderIsDrawnAsItselfAndMoves) {
  std::vector<Picture> firsts;
  for (const Rider& r : kRiders) {
    SCOPED_TRACE(r.first);
    firsts.push_back(frame(sheet, plist, r.first));
    ASSERT_GT(firsts.back().w, 0);
    EXPECT_GT(changedShare(firsts.back(), frame(sheet, plist, r.second)), 0.005) << "its animation stands still";
  }
  // A troupe, penguins, a sea lion and a tiger: no two in the same colours.
  for (size_t i = 0; i < firsts.size(); ++i)
    for (size_t j = i + 1; j < firsts.size(); ++j)
      EXPECT_GT(paletteDistance(firsts[i], firsts[j]), 0.5) << kRiders[i].first << " and " << kRiders[j].first;
}

TEST_F(TrainArt, RidersFeetRestOnTheTrain) {
  // In the train's own picture, y down from its top; the sprite's y is measured up from its foot.
  const double tw = train.w, ty = train.h / 2.0 + 11;
  for (const Rider& r : kRiders) {
    SCOPED_TRACE(r.first);
    const Picture p = frame(sheet, plist, r.first);
    ASSERT_GT(p.w, 0);
    const double left = r.x(tw, p.w) - p.w / 2.0, top = train.h - (r.y(ty, p.h) + p.h / 2.0);
    // The drawing's lowest row, and how many of its columns stand on the train there.
    int lowest = -1;
    for (int y = p.h - 1; y >= 0 && lowest < 0; --y)
      for (int x = 0; x < p.w; ++x)
        if (p.opaque(x, y)) lowest = y;
    ASSERT_GE(lowest, 0);
    int feet = 0, supported = 0, outside = 0;
    for (int x = 0; x < p.w; ++x) {
      if (!p.opaque(x, lowest)) continue;
      ++feet;
      const int tx = static_cast<int>(left) + x, footY = static_cast<int>(top) + lowest;
      if (tx < 0 || tx >= train.w) ++outside;
      // The train's top under that foot: within 2 px below it (standing on it), not above it.
      int surface = -1;
      for (int y = 0; y < train.h && surface < 0; ++y)
        if (train.opaque(tx, y)) surface = y;
      if (surface >= 0 && footY < surface + 3 && footY >= surface - 3) ++supported;
    }
    EXPECT_EQ(outside, 0) << "feet off the train's ends";
    EXPECT_GE(supported * 10, feet * 8) << supported << " of " << feet << " foot pixels on the train";
  }
}

TEST_F(TrainArt, TheTrainRunsOnTheRailwayOfTheCountryBehindIt) {
  // The country fills the clipping layer; the game stands the train's foot 11 above that foot.
  const Picture land = load(std::string(TEMBOLARIA_BINARY_DIR) + "/package/Alerts/Track_optim.png");
  ASSERT_GT(land.w, 0);
  int lowest = -1;  // the train's lowest drawn row: its sleepers under the wheels
  for (int y = train.h - 1; y >= 0 && lowest < 0; --y)
    for (int x = 0; x < train.w; ++x)
      if (train.opaque(x, y)) lowest = y;
  ASSERT_GE(lowest, 0);
  const int under = land.h - 11 - (train.h - lowest);  // that row in the country's picture
  // Along the whole width, the rows round it are the railway's bed, not the meadow's green.
  for (int y = under - 2; y <= under + 2; ++y) {
    int green = 0;
    for (int x = 0; x < land.w; ++x) {
      const uint8_t* p = &land.rgba[4 * (y * land.w + x)];
      if (p[1] > p[0] + 30 && p[1] > p[2] + 30) ++green;
    }
    EXPECT_LT(green * 10, land.w) << "row " << y << ": " << green << " green columns";
  }
}
