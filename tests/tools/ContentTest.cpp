// The generated package folder: every manifest entry and catalogue item is there with the
// declared kind and size, and the generator gives the same bytes on every run.

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>

#include "engine/render/ImageLoader.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = TEMBOLARIA_SOURCE_DIR;
const std::string kPackage = std::string(TEMBOLARIA_BINARY_DIR) + "/package";
const std::string kTool = std::string(TEMBOLARIA_BINARY_DIR) + "/tools/make-content/make-content";

// Gives the whole file as bytes, and an empty string when it can't be opened; the format checks
// below then fail on their length tests.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the size from the header without decoding the picture. A PNG has 8 signature bytes, then
// the IHDR chunk's 4 length bytes and 4 name bytes, so width stands at byte 16 and height at 20;
// 33 bytes is the signature and the whole IHDR chunk. Both outputs stay untouched when it answers
// false.
bool pngSize(const std::string& path, int& w, int& h) {
  std::string d = readFile(path);
  if (d.size() < 33 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0) return false;
  // PNG numbers are big-endian: 00 00 03 C0 gives 960. Each byte goes through uint8_t first, since
  // a plain char may be signed and a byte from 0x80 up would smear ones over the higher bits.
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24) | (static_cast<uint8_t>(d[at + 1]) << 16) |
           (static_cast<uint8_t>(d[at + 2]) << 8) | static_cast<uint8_t>(d[at + 3]);
  };
  w = static_cast<int>(be32(16));
  h = static_cast<int>(be32(20));
  return true;
}

// Number of entries of the "frames" dictionary, -1 when the file is no property list with one.
int plistFrameCount(const std::string& path, std::string* texture = nullptr) {
  std::string d = readFile(path);
  plist_t root = nullptr;
  plist_from_xml(d.data(), static_cast<uint32_t>(d.size()), &root);
  if (!root) return -1;
  int count = -1;
  plist_t frames = plist_dict_get_item(root, "frames");
  // A "frames" node that is no dictionary leaves the count at -1, the same as a missing one.
  if (frames && plist_get_node_type(frames) == PLIST_DICT) count = static_cast<int>(plist_dict_get_size(frames));
  plist_t meta = plist_dict_get_item(root, "metadata");
  plist_t name = meta ? plist_dict_get_item(meta, "textureFileName") : nullptr;
  if (texture && name) {
    // libplist hands out its own copy of the string, which must be freed here; the nodes
    // themselves belong to root and go with it.
    char* s = nullptr;
    plist_get_string_val(name, &s);
    if (s) *texture = s;
    free(s);
  }
  plist_free(root);
  return count;
}

// Accepts just the plain layout with a 44-byte header: the data chunk's name must stand at byte
// 36, so a file with another chunk before its samples is refused.
bool isWav(const std::string& path) {
  std::string d = readFile(path);
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0 || d.compare(36, 4, "data") != 0)
    return false;
  uint32_t data = static_cast<uint8_t>(d[40]) | (static_cast<uint8_t>(d[41]) << 8) | (static_cast<uint8_t>(d[42]) << 16) |
                  (static_cast<uint32_t>(static_cast<uint8_t>(d[43])) << 24);
  // The declared sample bytes must fill the rest of the file exactly: 1000 bytes of data need a
  // file of 1044. A cut-off file or one with no samples fails.
  return data + 44 == d.size() && data > 0;
}

bool isTrueType(const std::string& path) {
  std::string d = readFile(path);
  // The version tag contains zero bytes, so its length is given; built from the bare literal, the
  // string would end at the first zero and be empty. The 1000-byte floor turns away a mere stub.
  return d.size() > 1000 && (d.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || d.compare(0, 4, "true") == 0);
}

// One line of content-index.txt. What detail holds depends on type: "960x640" or "sheet" for a
// png, the number of frames for a plist. The path is relative to the package folder.
struct IndexLine {
  std::string type, detail, path;
};

// Fields are split at white space, so a path with a space in it would put all later lines out of
// step. A missing index gives an empty list, which the caller has to rule out.
std::vector<IndexLine> readIndex(const std::string& root) {
  std::vector<IndexLine> out;
  std::istringstream in(readFile(root + "/content-index.txt"));
  IndexLine l;
  while (in >> l.type >> l.detail >> l.path) out.push_back(l);
  return out;
}

// Expands "%d" / "%0Nd" the way the manifest's ranges do.
std::string expand(const std::string& pattern, int n) {
  // Cuts out the piece from '%' to 'd' and lets snprintf format it: "a_%02d.png" with 7 gives "07"
  // and so "a_07.png". The pattern must have a '%', or substr throws.
  size_t pct = pattern.find('%');
  size_t d = pattern.find('d', pct);
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern.substr(pct, d - pct + 1).c_str(), n);
  return pattern.substr(0, pct) + buf + pattern.substr(d + 1);
}

// Splits a manifest line into its options. The first two words have no key of their own and are
// kept as "@kind" and "@path"; later words count only when they hold a '='. Quotes keep spaces
// together and are dropped: caption="Big Top" gives the key caption with the value Big Top, and
// caption="" a key with an empty value.
std::map<std::string, std::string> params(const std::string& line) {
  std::map<std::string, std::string> out;
  std::string cur;
  bool quoted = false;
  std::vector<std::string> tokens;
  // The added space ends the last word, which would otherwise never be pushed.
  for (char ch : line + " ") {
    if (ch == '"') quoted = !quoted;
    else if (ch == ' ' && !quoted) {
      if (!cur.empty()) tokens.push_back(cur);
      cur.clear();
    } else cur.push_back(ch);
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    size_t eq = tokens[i].find('=');
    if (i < 2) out[i == 0 ? "@kind" : "@path"] = tokens[i];
    else if (eq != std::string::npos) out[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
  }
  return out;
}

}  // namespace

TEST(Content, EveryIndexedFileHasItsKindAndSize) {
  std::vector<IndexLine> index = readIndex(kPackage);
  // Without a floor, an unbuilt package would give an empty index and the loop would pass having
  // checked nothing.
  ASSERT_GT(index.size(), 300u) << "the build did not generate " << kPackage;
  for (const auto& l : index) {
    SCOPED_TRACE(l.path);
    std::string path = kPackage + "/" + l.path;
    ASSERT_TRUE(fs::is_regular_file(path));
    if (l.type == "png") {
      int w = 0, h = 0;
      ASSERT_TRUE(pngSize(path, w, h));
      // The index gives no size for a sheet's picture, so a readable PNG header is all that is
      // asked of it.
      if (l.detail != "sheet") {
        EXPECT_EQ(l.detail, std::to_string(w) + "x" + std::to_string(h));
      }
    } else if (l.type == "plist") {
      std::string texture;
      EXPECT_EQ(plistFrameCount(path, &texture), std::atoi(l.detail.c_str()));
      int w = 0, h = 0;
      // A frame list names its picture relative to its own folder, not to the package. A list that
      // names none leaves texture empty, and the check fails on the folder path.
      EXPECT_TRUE(pngSize(fs::path(path).parent_path().string() + "/" + texture, w, h)) << texture;
    } else if (l.type == "wav") {
      EXPECT_TRUE(isWav(path));
    } else if (l.type == "ttf") {
      EXPECT_TRUE(isTrueType(path));
    } else if (l.type == "sprite") {
      std::string text = readFile(path);
      EXPECT_NE(text.find("</sprite>"), std::string::npos);
      int w = 0, h = 0;
      // Seven is the length of ".sprite": "Alerts/questAlerts_optim.sprite" needs
      // "Alerts/questAlerts_optim.png" beside it.
      EXPECT_TRUE(pngSize(path.substr(0, path.size() - 7) + ".png", w, h));
    }
  }
}

// Works out from each manifest line which files it should yield, then looks for them in the
// package. Section headers set the folder for the lines that follow, so the lines must be read in
// order.
TEST(Content, EveryManifestEntryIsGenerated) {
  std::istringstream in(readFile(kSource + "/content/manifest.txt"));
  std::string line, section;
  int checked = 0;
  while (std::getline(in, line)) {
    // Indented lines detail the entry above them, such as a layout's frames and slots, and name no
    // files of their own.
    if (line.empty() || line[0] == '#' || line[0] == ' ') continue;
    if (line[0] == '[') {
      std::istringstream s(line.substr(1, line.find(']') - 1));
      std::string what, name;
      s >> what >> name;
      // "[package]" adds no folder and "[server]" adds "server/"; a header with a word not tested
      // for here takes its second word as a pack, so the name o902 gives "server/packs/o902/".
      section = what == "package" ? "" : what == "default" ? "DefaultResources/Images/" : what == "server" ? "server/" : "server/packs/" + name + "/";
      continue;
    }
    auto p = params(line);
    std::string kind = p["@kind"], path = p["@path"];
    std::vector<std::string> expected;
    if (kind == "sheet") {
      expected.push_back(path);
      // A sheet is a frame list and a picture in the same folder. Unless image= names the picture,
      // it takes the list's stem: "Tutorial/a.plist" expects "Tutorial/a.png".
      std::string image = p.count("image") ? p["image"] : fs::path(path).stem().string() + ".png";
      std::string folder = fs::path(path).parent_path().string();
      expected.push_back(folder.empty() ? image : folder + "/" + image);
    } else if (kind == "layout") {
      expected = {path + ".sprite", path + ".png"};
    } else if (kind == "objects" || kind == "footprints") {
      continue;  // checked against the catalogue and by the index
    } else if (p.count("range")) {
      int from = 0, to = 0;
      ASSERT_EQ(std::sscanf(p["range"].c_str(), "%d-%d", &from, &to), 2) << line;
      // Both ends of a range count: "Land_%d.png" with range=1-2 expects Land_1.png and
      // Land_2.png.
      for (int n = from; n <= to; ++n) expected.push_back(expand(path, n));
    } else {
      expected.push_back(path);
    }
    for (const auto& rel : expected) {
      std::string full = kPackage + "/" + section + rel;
      EXPECT_TRUE(fs::is_regular_file(full)) << full;
      int w = 0, h = 0;
      int dw = 0, dh = 0;
      // Sheets are left out because their first expected file is a frame list, which has no PNG
      // header to read. A size not written as WxH fails the scan and is not compared.
      if (p.count("size") && kind != "sheet" && std::sscanf(p["size"].c_str(), "%dx%d", &dw, &dh) == 2) {
        ASSERT_TRUE(pngSize(full, w, h)) << full;
        EXPECT_EQ(w, dw) << full;
        EXPECT_EQ(h, dh) << full;
      }
      if (kind == "sound" || kind == "music") {
        EXPECT_TRUE(isWav(full)) << full;
      }
      if (kind == "font") {
        EXPECT_TRUE(isTrueType(full)) << full;
      }
      ++checked;
    }
  }
  // Counts files, not lines, so a range adds each of its pictures. The floor catches a manifest
  // that is missing or mostly skipped.
  EXPECT_GT(checked, 150);
}

TEST(Content, StartUpAndMapAssetsArePresent) {
  const char* required[] = {"LoadingScreen/960X640.png", "LoadingScreen/a1.png", "LoadingScreen/a12.png",
                            "romebg_1.png", "romebg_10.png", "romebg_ship_10.png", "parisbg_10.png",
                            "ConstructionImages/Monkey1.plist", "ConstructionImages/con_7_7.png",
                            "New_mudPatches/mudPatches.plist", "green_8_8.png", "red_1_1.png",
                            "normalpatch-light.png", "Tap_To_Expand_Right.png", "Ship_Images/ship_5.png",
                            "Fonts/FOO.ttf", "Fonts/MyriadPro_Regular.ttf", "Alerts/questAlerts_optim.sprite",
                            "DefaultResources/Images/Roman_Modern_Theme.mp3",
                            "DefaultResources/Images/Ticket_Kalimba_01.wav", "server/packs/o902/o902_1.png",
                            "server/packs/o900/o900_10.png"};
  // EXPECT rather than ASSERT, so one run lists all the missing files.
  for (const char* rel : required) EXPECT_TRUE(fs::is_regular_file(kPackage + "/" + rel)) << rel;
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(kPackage + "/LoadingScreen/960X640.png", w, h));
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 640);
  EXPECT_EQ(plistFrameCount(kPackage + "/ConstructionImages/Monkey1.plist"), 8);
  // Background packs of cities 3 to 5 are asked for with quality "ald".
  std::string index = readFile(kPackage + "/server/packs/index.txt");
  // The line break is part of the search, so a longer quality that merely starts with "ald" does
  // not match.
  EXPECT_NE(index.find("o902 ald\n"), std::string::npos);
  EXPECT_NE(index.find("o900 ald\n"), std::string::npos);
}

// The dim mask is scaled over the whole map view: an outline around it would show as black bands.
TEST(Content, TheDimMaskIsOneEvenShade) {
  SDL_Surface* mask = engine::ImageLoader::loadSurface(kPackage + "/Alerts/tranBg.png");
  ASSERT_NE(mask, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(mask, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(mask);
  ASSERT_NE(rgba, nullptr);
  // Whole 32-bit pixels are compared with the top left one, so a difference in alpha alone counts
  // as well as one in colour.
  const auto* first = static_cast<const uint32_t*>(rgba->pixels);
  int odd = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows start pitch bytes apart, which can be more than four times the width; stepping by width
    // could read padding as pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) odd += row[x] != *first;
  }
  SDL_FreeSurface(rgba);
  EXPECT_EQ(odd, 0);
}

// The act loads only its own sheets for Brunda's rope: a length in each, wide and thin, twice the
// size in the -hd form, and drawn (not a clear rectangle).
TEST(Content, TheActsSheetsCarryBrundasRope) {
  // Indexed by form, then width and height: sizes[0] is the plain sheet's rope and sizes[1] the
  // -hd one's, compared once both have been read.
  int sizes[2][2] = {};
  for (int hd = 0; hd < 2; ++hd) {
    const std::string base = kPackage + "/Cannon_images/Cannon/cannonTexture" + (hd ? "-hd" : "");
    plist_t root = nullptr;
    const std::string text = readFile(base + ".plist");
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
    ASSERT_NE(root, nullptr) << base;
    plist_t frames = plist_dict_get_item(root, "frames");
    plist_t rope = frames ? plist_dict_get_item(frames, "roof.png") : nullptr;
    plist_t rect = rope ? plist_dict_get_item(rope, "frame") : nullptr;
    char* value = nullptr;
    if (rect) plist_get_string_val(rect, &value);
    int x = 0, y = 0, w = 0, h = 0;
    // The frame is written as "{{x,y},{w,h}}", and all four numbers must scan. The result is kept
    // in a flag so that the string and the tree are freed before the assertion, which leaves the
    // test at once when it fails.
    const bool read = value && std::sscanf(value, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
    free(value);
    plist_free(root);
    ASSERT_TRUE(read) << base << ".plist has no roof.png";
    EXPECT_GT(w, 4 * h) << "a rope is long and thin";
    sizes[hd][0] = w;
    sizes[hd][1] = h;

    SDL_Surface* sheet = engine::ImageLoader::loadSurface(base + ".png");
    ASSERT_NE(sheet, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(sheet);
    ASSERT_NE(rgba, nullptr);
    // The pixel loop below trusts the frame's rectangle, so one reaching past the sheet must stop
    // the test before it reads outside the surface.
    ASSERT_LE(x + w, rgba->w);
    ASSERT_LE(y + h, rgba->h);
    // Every column of the length has rope across its middle row, so lengths join without a gap.
    const auto* middle = static_cast<const uint8_t*>(rgba->pixels) + (y + h / 2) * rgba->pitch;
    int clear = 0;
    // The fourth byte of an RGBA32 pixel is alpha; below 200 the column counts as a gap.
    for (int c = x; c < x + w; ++c) clear += middle[4 * c + 3] < 200;
    SDL_FreeSurface(rgba);
    EXPECT_EQ(clear, 0) << base;
  }
  // Exact doubling: a plain rope of 100 x 10 would need an -hd one of 200 x 20.
  EXPECT_EQ(sizes[1][0], 2 * sizes[0][0]);
  EXPECT_EQ(sizes[1][1], 2 * sizes[0][1]);
}

// The act's tutorial cards show what their words ask, below the words: the striped performer in the
// ring (a plain gradient once stood behind the words), and each card its own scene.
TEST(Content, TheActsTutorialCardsShowThePerformerInTheRing) {
  // The pixels of both cards outlive their surfaces here, so the cards can be compared after the
  // loop.
  std::vector<std::vector<uint32_t>> cards;
  for (int card = 1; card <= 2; ++card) {
    const std::string path = kPackage + "/Cannon_images/cannongame_tutorial_" + std::to_string(card) + ".png";
    SDL_Surface* picture = engine::ImageLoader::loadSurface(path);
    ASSERT_NE(picture, nullptr) << path;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    int stripes = 0, top = 0;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        const uint8_t* p = row + 4 * x;
        // Strong red with little green or blue: (200, 40, 40) counts as a stripe, while an orange
        // (200, 90, 40) fails on its green.
        const bool red = p[0] > 180 && p[1] < 70 && p[2] < 80;
        stripes += red;
        // The top sixth: on a card 640 high, rows 0 to 105. A single red pixel there fails the
        // card.
        top += red && y < rgba->h / 6;  // where the words stand
        pixels.push_back(*reinterpret_cast<const uint32_t*>(p));
      }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(stripes, 500) << path << ": no performer";
    EXPECT_EQ(top, 0) << path << ": the performer under the words";
    cards.push_back(std::move(pixels));
  }
  EXPECT_NE(cards[0], cards[1]);
}

TEST(Content, EveryCatalogueItemHasItsPack) {
  // The catalogue's codes, or the stand-in list while there is none.
  std::set<std::string> codes;
  std::string catalogue = readFile(kSource + "/content/server/GameInfo.json");
  if (catalogue.empty()) {
    std::istringstream in(readFile(kSource + "/content/objects-fallback.txt"));
    std::string group, code, rest;
    while (in >> group) {
      // A '#' line is skipped whole; its first word has been read already, so only the rest is
      // left to drop.
      if (group[0] == '#') {
        std::getline(in, rest);
        continue;
      }
      in >> code;
      // Drops the sizes and the label. Labels can hold spaces, as in "oc2 o1 2 2 Popcorn Cart",
      // and their words would otherwise be read as the next group and code.
      std::getline(in, rest);
      codes.insert(code);
    }
  } else {
    // With a catalogue present, the codes are those the package's index lists as "hd"; the
    // background packs listed as "ald" are left out, since the checks below are for items.
    std::istringstream in(readFile(kPackage + "/server/packs/index.txt"));
    std::string code, quality;
    while (in >> code >> quality)
      if (quality == "hd") codes.insert(code);
  }
  ASSERT_FALSE(codes.empty());
  std::string index = readFile(kPackage + "/server/packs/index.txt");
  for (const auto& code : codes) {
    SCOPED_TRACE(code);
    EXPECT_NE(index.find(code + " hd\n"), std::string::npos);
    std::string pack = kPackage + "/server/packs/" + code + "/" + code;
    // A pack opens with either a still picture or a frame list, so one of the two is enough.
    EXPECT_TRUE(fs::is_regular_file(pack + "_1.png") || fs::is_regular_file(pack + "_1_1.plist"));
  }
  // Rome's starter objects ship with the package, the tent as one still picture.
  for (const char* code : {"o225", "o13", "o9"}) {
    EXPECT_TRUE(fs::is_regular_file(kPackage + "/DefaultResources/Images/" + code + "_1.png")) << code;
    EXPECT_TRUE(fs::is_regular_file(kPackage + "/DefaultResources/Images/" + code + "_2.png")) << code;
  }
  EXPECT_FALSE(fs::exists(kPackage + "/DefaultResources/Images/o225_2.plist"));
}

TEST(Content, GeneratorGivesTheSameBytesOnEveryRun) {
  // The process number keeps test programs running side by side out of each other's folder, and
  // clearing it first removes what an earlier process with the same number left.
  fs::path out = fs::temp_directory_path() / ("make-content-" + std::to_string(::getpid()));
  fs::remove_all(out);
  std::string catalogue = kSource + "/content/server/GameInfo.json";
  std::string cmd = "'" + kTool + "' --manifest '" + kSource + "/content/manifest.txt' --content '" + kSource +
                    "/content' --catalogue '" + catalogue + "' --fallback '" + kSource +
                    "/content/objects-fallback.txt' --out '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), out).string();
    SCOPED_TRACE(rel);
    ASSERT_TRUE(fs::is_regular_file(kPackage + "/" + rel));
    // Compared inside EXPECT_TRUE so that a mismatch reports the file's name from the trace and
    // does not print two binary files.
    EXPECT_TRUE(readFile(entry.path().string()) == readFile(kPackage + "/" + rel));
    ++files;
  }
  EXPECT_EQ(files, readIndex(out.string()).size() + 1);  // every file is indexed, the index itself too
  fs::remove_all(out);
}

TEST(Content, GeneratorRefusesPathsLeavingThePackage) {
  fs::path dir = fs::temp_directory_path() / ("make-content-bad-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  // Taken from the out folder, "../escape.png" would land in the folder above it, which is where
  // the last check looks.
  std::ofstream(dir / "manifest.txt") << "[package]\npicture ../escape.png size=8x8\n";
  std::ofstream(dir / "objects.txt") << "oc5 o1 1 1 Thing\n";
  // The generator is meant to fail here, so its error output is thrown away.
  std::string cmd = "'" + kTool + "' --manifest '" + (dir / "manifest.txt").string() + "' --content '" + dir.string() +
                    "' --fallback '" + (dir / "objects.txt").string() + "' --out '" + (dir / "out").string() +
                    "' 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(fs::exists(dir / "escape.png"));
  fs::remove_all(dir);
}

TEST(Content, LayoutFilesDeclareWhatTheyHold) {
  // Counts in the headers must match the entry lines: the reader sizes its tables from them.
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
    if (entry.path().extension() != ".sprite") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    std::istringstream in(readFile(entry.path().string()));
    std::string line;
    // Starting at -1 makes a missing header fail: the counted lines start at 0 and can't equal it.
    int modules = -1, frames = -1, fills = -1, moduleLines = 0, frameLines = 0, fillLines = 0;
    int children = 0, childLines = 0;
    bool closed = false;
    // Reads the number after "key=": a line with count=12 gives 12, and one without the key gives
    // -1.
    auto value = [](const std::string& l, const std::string& key) {
      size_t at = l.find(key + "=");
      return at == std::string::npos ? -1 : std::atoi(l.c_str() + at + key.size() + 1);
    };
    while (std::getline(in, line)) {
      ASSERT_TRUE(line.empty() || line[0] != ' ');
      // The space after the name tells the header from the "<module_id" lines. Those lines have
      // two meanings: before the frame header they are modules of the sheet, and after it children
      // of the current frame, so the order of these branches matters.
      if (line.rfind("<module ", 0) == 0) modules = value(line, "count");
      else if (line.rfind("<frame ", 0) == 0) {
        frames = value(line, "count");
        fills = value(line, "fillcolor");
      } else if (line.rfind("<module_id", 0) == 0 && frames < 0) ++moduleLines;
      else if (line.rfind("<frame_id", 0) == 0) {
        ++frameLines;
        children = value(line, "children");
        // Children are counted afresh for each frame and compared at its closing line; the fill
        // boxes are also totalled over the whole file.
        childLines = 0;
      } else if (line.rfind("</frame_id", 0) == 0) EXPECT_EQ(children, childLines);
      else if (line.rfind("<module_id", 0) == 0) ++childLines;
      else if (line.rfind("<fillcolor_id", 0) == 0) {
        // A fill box counts twice, as a child of its frame and towards the header's total: a frame
        // of two modules and one fill box must declare children=3 and adds one to fillcolor.
        ++childLines;
        ++fillLines;
        EXPECT_NE(line.find("color=\"255, 0, 255\">"), std::string::npos);
      } else if (line == "</sprite>") closed = true;
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(modules, moduleLines);
    EXPECT_EQ(frames, frameLines);
    EXPECT_EQ(fills, fillLines);
  }
  // Keeps the test from passing when the walk finds few layouts or none.
  EXPECT_GE(files, 6);
  // The title-and-text dialogs read slots -15 and -14 of frame 6.
  std::string quest = readFile(kPackage + "/Alerts/questAlerts_optim.sprite");
  // The space after the 6 keeps frames such as 60 from matching.
  size_t frame6 = quest.find("<frame_id=6 ");
  ASSERT_NE(frame6, std::string::npos);
  // Cut at the frame's own end, so the same slots in a later frame can't satisfy the checks.
  std::string body = quest.substr(frame6, quest.find("</frame_id>", frame6) - frame6);
  EXPECT_NE(body.find("<fillcolor_id=-15 "), std::string::npos);
  EXPECT_NE(body.find("<fillcolor_id=-14 "), std::string::npos);
}

// A slot may carry art of its frame: a button painted under it (a row whose hit area is an
// invisible label), or a plate with no slot; a plain slot leaves the panel as it is.
TEST(Content, LayoutSlotsPaintTheirButtons) {
  fs::path dir = fs::temp_directory_path() / ("make-content-slots-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  // One 200 x 60 panel in dark grey holds three boxes side by side: a plain slot from x 10 to 49,
  // a red plate from 60 to 129 and a slot with a red button from 140 to 189. Each test point below
  // falls inside one of them.
  std::ofstream(dir / "manifest.txt") << "[package]\nlayout Rows colour=#202020\n  frame 1 200x60 caption=\"\"\n"
                                      << "  slot -1 10 10 40 40\n  slot -2 140 10 50 40 button=\"Go\" colour=red\n"
                                      << "  art 0 60 10 70 40 colour=red\n";
  std::ofstream(dir / "objects.txt") << "oc5 o1 1 1 Thing\n";
  std::string cmd = "'" + kTool + "' --manifest '" + (dir / "manifest.txt").string() + "' --content '" + dir.string() +
                    "' --fallback '" + (dir / "objects.txt").string() + "' --out '" + (dir / "out").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  SDL_Surface* sheet = IMG_Load((dir / "out" / "Rows.png").string().c_str());
  ASSERT_NE(sheet, nullptr);
  // IMG_Load may return different pixel formats, so the pixel's own number of bytes is copied and
  // SDL decodes them by the surface's format.
  auto at = [&](int x, int y) {
    SDL_Color c{};
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch + x * sheet->format->BytesPerPixel,
                sheet->format->BytesPerPixel);
    SDL_GetRGBA(v, sheet->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  // (30, 45) lies in the plain slot, where the panel's #202020 should give about 32 in red. (145,
  // 30) lies near the button's left edge, away from the middle.
  const SDL_Color plain = at(30, 45), button = at(145, 30);
  EXPECT_LT(plain.r, 90) << "no art under a plain slot";
  EXPECT_GT(button.r, 150) << "the button's colour under its slot";
  // Red must lead green clearly, since a bright grey or white would pass the check above too.
  EXPECT_GT(button.r, button.g + 60);
  const SDL_Color plate = at(95, 30);
  EXPECT_GT(plate.r, 150) << "a plate is painted too";
  // ... but names no fill box: the file holds the two slots only.
  const std::string sprite = readFile((dir / "out" / "Rows.sprite").string());
  // The plate was given as art, not as a slot; had it become a fill box, the header would say 3.
  EXPECT_NE(sprite.find("fillcolor=2>"), std::string::npos) << sprite;
  SDL_FreeSurface(sheet);
  fs::remove_all(dir);
}

TEST(Content, ItemsDroppedFromTheCatalogueLeaveNoPack) {
  fs::path dir = fs::temp_directory_path() / ("make-content-stale-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "manifest.txt") << "[server]\nobjects - codes=* quality=hd\n";
  // Each call rewrites the item list but keeps the same out folder, so the second run meets the
  // first one's files and has to remove what is no longer listed.
  auto run = [&](const std::string& items) {
    std::ofstream(dir / "objects.txt") << items;
    std::string cmd = "'" + kTool + "' --manifest '" + (dir / "manifest.txt").string() + "' --content '" +
                      dir.string() + "' --fallback '" + (dir / "objects.txt").string() + "' --out '" +
                      (dir / "out").string() + "'";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run("oc5 o1 1 1 Lamp\noc4 o2 2 3 Ride\n"), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "out/server/packs/o2/o2_2.plist"));
  ASSERT_EQ(run("oc5 o1 1 1 Lamp\n"), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "out/server/packs/o1/o1_1.png"));
  EXPECT_FALSE(fs::exists(dir / "out/server/packs/o2"));
  // The exact text shows that the index is written anew, with no line for o2 and none repeated for
  // o1.
  EXPECT_EQ(readFile((dir / "out/server/packs/index.txt").string()), "o1 hd\n");
  fs::remove_all(dir);
}

// No file's name, item code or label is painted: the game writes every name it shows, and a
// flipped sprite would show it mirrored. Pieces of one landscape row are alike, a picture without
// a caption is the blank one, and an item looks the same whatever its label says.
TEST(Content, ArtCarriesNoNamesOfItsOwn) {
  fs::path dir = fs::temp_directory_path() / ("make-content-names-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Named.png gives no caption and Blank.png an empty one; with all other options the same, their
  // bytes can differ only if the generator paints something of its own. The two Land pieces differ
  // in nothing but their number.
  std::ofstream(dir.string() + ".manifest") << "[package]\n"
                                            << "background Land_%d.png range=1-2 size=120x80 colour=#6f9a3a scene=land\n"
                                            << "button Named.png size=80x40 colour=#3a6ab0\n"
                                            << "button Blank.png size=80x40 colour=#3a6ab0 caption=\"\"\n"
                                            << "objects - codes=o1,o7\n";
  for (const std::string run : {"a", "b"}) {
    fs::create_directories(dir / run);
    // Groups, codes and sizes are the same in both runs, so the labels are the one difference
    // between their inputs.
    const std::string labels = run == "a" ? "oc2 o1 2 2 Popcorn Cart\noc1 o7 4 4 Big Top\n"
                                                       : "oc2 o1 2 2 Something Else Entirely\noc1 o7 4 4 X\n";
    std::ofstream((dir / run / "objects.txt").string()) << labels;
    std::string cmd = "'" + kTool + "' --manifest '" + dir.string() + ".manifest' --content '" + dir.string() +
                      "' --fallback '" + (dir / run / "objects.txt").string() + "' --out '" +
                      (dir / run / "out").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  auto bytes = [&](const std::string& run, const std::string& file) {
    // Two missing files would both read as empty and compare equal, so each one must be shown to
    // hold something.
    std::string b = readFile((dir / run / "out" / file).string());
    EXPECT_FALSE(b.empty()) << file;
    return b;
  };
  EXPECT_TRUE(bytes("a", "Land_1.png") == bytes("a", "Land_2.png"));
  EXPECT_TRUE(bytes("a", "Named.png") == bytes("a", "Blank.png"));
  for (const std::string file : {"o1_1.png", "o1_0.png", "o7_1.png", "o7_2.png"})
    EXPECT_TRUE(bytes("a", file) == bytes("b", file)) << file;
  fs::remove_all(dir);
  // The manifest stands beside the folder, not in it, and needs its own removal.
  fs::remove(dir.string() + ".manifest");
}
