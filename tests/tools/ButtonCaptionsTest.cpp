// Buttons the game shows side by side carry their captions at one letter size, however long the
// words: the edit bar's Save, Rotate and Sell (or Remove) at every width, and the city map's names.

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageLoader.h"

namespace {

const std::string kPackage = std::string(TEMBOLARIA_BINARY_DIR) + "/package";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// The frame's place in its sheet; the whole picture when `sheet` names a picture.
bool frameBox(const std::string& sheet, const std::string& frame, Box& box) {
  const std::string text = readFile(kPackage + "/" + sheet);
  plist_t root = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
  if (!root) return false;
  plist_t frames = plist_dict_get_item(root, "frames");
  plist_t item = frames ? plist_dict_get_item(frames, frame.c_str()) : nullptr;
  plist_t rect = item ? plist_dict_get_item(item, "frame") : nullptr;
  char* value = nullptr;
  if (rect) plist_get_string_val(rect, &value);
  const bool read = value && std::sscanf(value, "{{%d,%d},{%d,%d}}", &box.x, &box.y, &box.w, &box.h) == 4;
  free(value);
  plist_free(root);
  return read;
}

// Height in pixels of the caption's first letter: the white ink of the leftmost run of columns
// that hold any, down to its line's end (the captions are white on coloured buttons and start
// with a capital).
int firstLetterHeight(const std::string& picture, const Box* frame) {
  SDL_Surface* loaded = engine::ImageLoader::loadSurface(kPackage + "/" + picture);
  if (!loaded) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return -1;
  const Box b = frame ? *frame : Box{0, 0, rgba->w, rgba->h};
  auto white = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
    return p[0] >= 235 && p[1] >= 235 && p[2] >= 235 && p[3] >= 200;
  };
  // The columns of the first letter (with any that touch it).
  int from = -1, to = -1;
  for (int x = b.x; x < b.x + b.w; ++x) {
    bool ink = false;
    for (int y = b.y; y < b.y + b.h && !ink; ++y) ink = white(x, y);
    if (ink && from < 0) from = x;
    if (!ink && from >= 0) break;
    if (ink) to = x;
  }
  // Its rows down from its top, to the first blank row (a second line's letters lie below).
  int top = -1, bottom = -1;
  for (int y = b.y; from >= 0 && y < b.y + b.h; ++y) {
    bool ink = false;
    for (int x = from; x <= to && !ink; ++x) ink = white(x, y);
    if (ink && top < 0) top = y;
    if (!ink && top >= 0) break;
    if (ink) bottom = y;
  }
  SDL_FreeSurface(rgba);
  return top < 0 ? 0 : bottom - top + 1;
}

struct Caption {
  const char* sheet;  // a frame list, or nullptr for a picture of its own
  const char* name;   // the frame's or the picture's name
  float shown;        // the scale the game draws it at, beside its siblings
};

struct Siblings {
  const char* what;
  std::vector<Caption> captions;
};

}  // namespace

TEST(ButtonCaptions, SiblingsShareOneLetterSize) {
  // The city map draws Rome's and Paris's pictures, and London's button, at 0.9.
  const std::vector<Siblings> groups = {
      {"the edit bar from 960 up",
       {{"HudResources/Hud-hd.plist", "status_save.png", 1},
        {"HudResources/Hud-hd.plist", "status_rotate.png", 1},
        {"HudResources/Hud-hd.plist", "status_sell.png", 1},
        {"HudResources/Hud-hd.plist", "status_remove.png", 1}}},
      {"the edit bar at 480",
       {{"HudResources/Hud.plist", "status_save.png", 1},
        {"HudResources/Hud.plist", "status_rotate.png", 1},
        {"HudResources/Hud.plist", "status_sell.png", 1},
        {"HudResources/Hud.plist", "status_remove.png", 1}}},
      {"the edit bar at 800 and 854",
       {{nullptr, "SideBarImages/Save.png", 1},
        {nullptr, "SideBarImages/Rotate.png", 1},
        {nullptr, "SideBarImages/Sell.png", 1},
        {nullptr, "SideBarImages/Remove.png", 1}}},
      {"the city map",
       {{"CityChangePics/cityswitching.plist", "Rome_normal.png", 0.9f},
        {"CityChangePics/cityswitching.plist", "Rome_selected.png", 0.9f},
        {"CityChangePics/cityswitching.plist", "Paris_normal.png", 0.9f},
        {"CityChangePics/cityswitching.plist", "Paris_selected.png", 0.9f},
        {"CityChangePics/cityswitching.plist", "Moscow_normal.png", 1},
        {"CityChangePics/cityswitching.plist", "Moscow_selected.png", 1},
        {"CityChangePics/cityswitching.plist", "London_normal.png", 0.9f},
        {"CityChangePics/cityswitching.plist", "London_selected.png", 0.9f},
        {"CityChangePics/cityswitching.plist", "NewYork_normal.png", 1},
        {"CityChangePics/cityswitching.plist", "NewYork_selected.png", 1}}},
  };
  for (const Siblings& group : groups) {
    float least = 1e9f, most = 0;
    std::string sizes;
    for (const Caption& c : group.captions) {
      Box box;
      int height = 0;
      if (c.sheet) {
        ASSERT_TRUE(frameBox(c.sheet, c.name, box)) << c.sheet << " lacks " << c.name;
        const std::string sheet = c.sheet;
        height = firstLetterHeight(sheet.substr(0, sheet.size() - 6) + ".png", &box);
      } else {
        height = firstLetterHeight(c.name, nullptr);
      }
      ASSERT_GT(height, 0) << c.name << " shows no caption";
      const float shown = static_cast<float>(height) * c.shown;
      least = std::min(least, shown);
      most = std::max(most, shown);
      sizes += std::string(" ") + c.name + "=" + std::to_string(shown);
    }
    // A pixel apart is the letters' own rounding.
    EXPECT_LE(most - least, 1.5f) << group.what << ":" << sizes;
  }
}
