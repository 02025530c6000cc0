// The later cities' art in the generated package: each city's big top and sky its own, not Rome's,
// and the tutorial characters' pictures the size of their peers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PackagePicture.h"

namespace {

const std::string kPackage = std::string(TEMBOLARIA_BINARY_DIR) + "/package";

using namespace packagepicture;

}  // namespace

TEST(CityArt, EachCitysBigTopIsItsOwnAtItsFootprintsSize) {
  struct BigTop {
    const char* city;
    const char* code;
    int tiles;  // square footprint, as the catalogue gives it
  };
  const BigTop kBigTops[] = {{"Rome", "o225", 8}, {"Paris", "o527", 8}, {"Moscow", "o621", 7},
                             {"London", "o787", 8}, {"NYC", "o790", 8}};
  std::vector<Picture> pictures;
  for (const BigTop& b : kBigTops) {
    SCOPED_TRACE(b.city);
    pictures.push_back(load(kPackage + "/server/packs/" + b.code + "/" + b.code + "_1.png"));
    const Picture& p = pictures.back();
    ASSERT_FALSE(p.rgba.empty());
    // The map stands the picture on the footprint: 64 x 32 tiles, the tent rising above them.
    EXPECT_EQ(p.w, 2 * b.tiles * 32);
    EXPECT_EQ(p.h, b.tiles * 32 + 24 + 12 * b.tiles);
    // Nothing cut at the top: the flags stand clear of the edge (Rome's pennant pole meets it).
    for (int x = 0; x < p.w && std::string(b.city) != "Rome"; ++x) EXPECT_LT(p.rgba[4 * x + 3], 200) << "top row, x " << x;
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(paletteDistance(pictures[i], pictures[j]), 0.5) << kBigTops[i].city << " and " << kBigTops[j].city;
}

TEST(CityArt, LaterCitiesHaveTheirOwnSkyAndSkyline) {
  const Picture romeSky = load(kPackage + "/romebg_1.png");
  ASSERT_FALSE(romeSky.rgba.empty());
  for (const std::string& stem : {std::string("parisbg"), std::string("server/packs/o902/o902"),
                                  std::string("server/packs/o901/o901"), std::string("server/packs/o900/o900")}) {
    SCOPED_TRACE(stem);
    const Picture sky = load(kPackage + "/" + stem + "_1.png");
    ASSERT_FALSE(sky.rgba.empty());
    EXPECT_GT(paletteDistance(sky, romeSky), 0.5);
    // The middle piece of the lower row carries the city's landmark; its neighbour of the same
    // size only houses.
    const std::string landmark = readFile(kPackage + "/" + stem + "_6.png"), houses = readFile(kPackage + "/" + stem + "_5.png");
    ASSERT_FALSE(landmark.empty());
    EXPECT_NE(landmark, houses);
  }
}

TEST(CityArt, TutorialCharactersOfTheirOwnAreTheSheetsSize) {
  // Moscow's tutorial shows Grusko from pictures of his own in place of the sheet's frames; the
  // tutorial places and scales them the same way, so they must be drawn as large.
  const std::string plist = readFile(kPackage + "/Tutorial/tutorial_assets.plist");
  for (const std::string name : {"grusko1.png", "grusko3.png"}) {
    SCOPED_TRACE(name);
    const size_t key = plist.find("<key>" + name + "</key>");
    ASSERT_NE(key, std::string::npos);
    const size_t frame = plist.find("<string>{{", key);
    ASSERT_NE(frame, std::string::npos);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(plist.c_str() + frame, "<string>{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
    const Picture own = load(kPackage + "/Tutorial/" + name);
    EXPECT_EQ(own.w, w);
    EXPECT_EQ(own.h, h);
  }
  // Both are Grusko: the same face and clothes from one step to the next.
  EXPECT_LT(paletteDistance(load(kPackage + "/Tutorial/grusko1.png"), load(kPackage + "/Tutorial/grusko3.png")), 0.1);
}

TEST(CityArt, EachTutorialCharacterIsAlikeInAllHisPictures) {
  const std::string plist = readFile(kPackage + "/Tutorial/tutorial_assets.plist");
  const Picture sheet = load(kPackage + "/Tutorial/tutorial_assets.png");
  ASSERT_FALSE(sheet.rgba.empty());
  auto frame = [&](const std::string& name) { return crop(sheet, frameRect(plist, name)); };
  // The tutorials swap these pictures from step to step as one character speaks on.
  const std::vector<std::vector<std::string>> kSameCharacter = {
      {"1.png", "2.png", "3.png", "4.png"}, {"Pilko_1.png", "Pilko_2.png", "Pilko_3.png"},
      {"Hollick1.png", "Hollick2.png"}, {"grusko1.png", "grusko3.png"}};
  for (const auto& pictures : kSameCharacter) {
    const Picture first = frame(pictures[0]);
    ASSERT_FALSE(first.rgba.empty()) << pictures[0];
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_LT(changedShare(first, frame(pictures[i])), 0.02) << pictures[i];
  }
  // Different characters stand apart, and Moscow's own pictures of Grusko show the sheet's Grusko.
  EXPECT_GT(paletteDistance(frame("1.png"), frame("Pilko_1.png")), 0.3);
  EXPECT_GT(paletteDistance(frame("Pilko_1.png"), frame("Hollick1.png")), 0.3);
  EXPECT_LT(changedShare(frame("grusko1.png"), load(kPackage + "/Tutorial/grusko1.png")), 0.02);
  // London's dogs stand on four legs: longer than they are tall.
  const Picture dogs = frame("Dogs2.png");
  int left = dogs.w, right = -1, top = dogs.h, bottom = -1;
  for (int y = 0; y < dogs.h; ++y)
    for (int x = 0; x < dogs.w; ++x)
      if (dogs.rgba[4 * (y * dogs.w + x) + 3] > 200) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left);
  EXPECT_GT(right - left, bottom - top);
}
