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

#include "engine/render/ImageLoader.h"

namespace {

const std::string kSheet = std::string(TEMBOLARIA_BINARY_DIR) + "/package/CityChangePics/cityswitching";

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && rgba[4 * (y * w + x) + 3] >= 128; }
};

Picture load(const std::string& path) {
  Picture p;
  SDL_Surface* raw = engine::ImageLoader::loadSurface(path);
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    p.rgba.insert(p.rgba.end(), row, row + 4 * s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One frame of the sheet, cut out by the rectangle its property list gives.
Picture frame(const Picture& sheet, const std::string& plist, const std::string& name) {
  std::array<int, 4> r{};
  const size_t key = plist.find("<key>" + name + "</key>");
  const size_t at = key == std::string::npos ? key : plist.find("<string>{{", key);
  if (at != std::string::npos) std::sscanf(plist.c_str() + at, "<string>{{%d,%d},{%d,%d}}", &r[0], &r[1], &r[2], &r[3]);
  Picture p;
  if (r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > sheet.w || r[1] + r[3] > sheet.h) return p;
  p.w = r[2];
  p.h = r[3];
  for (int y = r[1]; y < r[1] + r[3]; ++y)
    p.rgba.insert(p.rgba.end(), sheet.rgba.begin() + 4 * (y * sheet.w + r[0]),
                  sheet.rgba.begin() + 4 * (y * sheet.w + r[0] + r[2]));
  return p;
}

// Share of the pixels of two pictures that differ visibly (1 when their sizes differ).
double changedShare(const Picture& a, const Picture& b) {
  if (a.w != b.w || a.h != b.h || a.rgba.empty()) return 1;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
    if (d > 24) ++changed;
  }
  return static_cast<double>(changed) / (a.rgba.size() / 4);
}

// Share of the opaque pixels in each of 64 colour boxes (four steps a channel).
std::array<double, 64> palette(const Picture& p) {
  std::array<double, 64> bins{};
  double n = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    if (p.rgba[i + 3] < 200) continue;
    bins[(p.rgba[i] / 64) * 16 + (p.rgba[i + 1] / 64) * 4 + p.rgba[i + 2] / 64] += 1;
    n += 1;
  }
  for (double& b : bins) b = n > 0 ? b / n : 0;
  return bins;
}

// 0 for the same colours in the same shares, 2 for no colour in common.
double paletteDistance(const Picture& a, const Picture& b) {
  auto pa = palette(a), pb = palette(b);
  double d = 0;
  for (size_t i = 0; i < pa.size(); ++i) d += std::abs(pa[i] - pb[i]);
  return d;
}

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
