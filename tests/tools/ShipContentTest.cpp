// The ship screen's generated art: each part drawn as itself, and the counters' signs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/PackagePicture.h"

namespace {

const std::string kPackage = std::string(TEMBOLARIA_BINARY_DIR) + "/package";

// The picture's pixels as RGBA bytes, row after row; empty when it cannot be read.
std::vector<uint8_t> rgbaOf(const std::string& path, int& w, int& h) {
    packagepicture::Picture picture = packagepicture::load(path);
    if (picture.rgba.empty()) return {};
    w = picture.w;
    h = picture.h;
    return std::move(picture.rgba);
}

int count(const std::vector<uint8_t>& px, int w, int left, int right, int h,
          const std::function<bool(const uint8_t*)>& match) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = left; x < right; ++x) n += match(&px[(y * w + x) * 4]);
    return n;
}

}  // namespace

// The sample parts (hull, deck, mast, sail, figurehead, chimney, anchor, flags): no two cards show
// the same picture, and no two pieces on the blueprint are the same block.
TEST(ShipContent, EveryPartHasAPictureOfItsOwnOnItsCardAndOnTheBlueprint) {
    const std::vector<std::string> codes{"o400", "o401", "o402", "o403", "o404", "o405", "o406", "o407"};
    for (const char* suffix : {"_1.png", "_2.png"}) {
        std::vector<std::vector<uint8_t>> pictures;
        for (const std::string& code : codes) {
            int w = 0, h = 0;
            pictures.push_back(rgbaOf(kPackage + "/DefaultResources/Images/" + code + suffix, w, h));
            ASSERT_FALSE(pictures.back().empty()) << code << suffix;
            const int drawn = count(pictures.back(), w, 0, w, h, [](const uint8_t* p) { return p[3] > 128; });
            EXPECT_GT(drawn, w * h / 20) << code << suffix << " draws something";
            // On its card the part fills its slot (the flags' thin line of pennants covered a twelfth).
            if (std::string(suffix) == "_1.png") {
                EXPECT_GT(drawn, w * h / 9) << code << " fills its card";
            }
        }
        for (std::size_t i = 0; i < codes.size(); ++i)
            for (std::size_t j = i + 1; j < codes.size(); ++j)
                EXPECT_NE(pictures[i], pictures[j]) << codes[i] << " and " << codes[j] << suffix;
    }
}

// The bolt and banana bars show only a number (the game writes it at 0.6 across): the sign of what
// they count stands in the bar's left fifth, a steel nut and a gold "B" coin.
TEST(ShipContent, TheBoltAndBananaBarsCarryTheirSigns) {
    struct Sign {
        const char* file;
        std::function<bool(const uint8_t*)> match;
    };
    const Sign signs[] = {
        {"Ship_Bolt_Bar.png",
         [](const uint8_t* p) { return p[3] > 200 && p[0] > 120 && std::abs(p[0] - p[2]) < 40; }},
        {"Ship_Banana_Bar.png",
         [](const uint8_t* p) { return p[3] > 200 && p[0] > 200 && p[1] > 170 && p[2] < 120; }},
    };
    for (const Sign& sign : signs) {
        int w = 0, h = 0;
        const std::vector<uint8_t> bar = rgbaOf(kPackage + "/Ship_Images/" + sign.file, w, h);
        ASSERT_FALSE(bar.empty()) << sign.file;
        EXPECT_GT(count(bar, w, 0, w / 5, h, sign.match), h * h / 4) << sign.file;
        EXPECT_EQ(count(bar, w, w / 2, w, h, sign.match), 0)
            << sign.file << ": the number's half stays plain";
    }
}

// The blueprint outlines each part where the catalogue places it: an anchor moved in the catalogue
// takes its chalk outline along (the screen lays the bought piece at the catalogue's place).
TEST(ShipContent, TheBlueprintOutlinesEachPartWhereTheCatalogueSaysItGoes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("make-content-ship-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "manifest.txt")
        << "[package]\nsketch Ship_Images/ship_Sketch.png size=640x560 colour=#2c5a9a caption=\"\"\n";
    const std::string tool = std::string(TEMBOLARIA_BINARY_DIR) + "/tools/make-content/make-content";
    // Chalk pixels (the outline's near-white) inside the anchor's 56 x 76 piece at (x, y).
    auto chalkAt = [&](const std::string& position, int x, int y) {
        std::ofstream(dir / "GameInfo.json")
            << R"({"entityGroups":[{"code":"oc42","entities":[{"code":"o406","label":"Anchor","position":")"
            << position << R"("}]}]})";
        const std::string cmd = "'" + tool + "' --manifest '" + (dir / "manifest.txt").string() + "' --content '" +
                                dir.string() + "' --catalogue '" + (dir / "GameInfo.json").string() + "' --out '" +
                                (dir / "out").string() + "'";
        if (std::system(cmd.c_str()) != 0) return -1;
        int w = 0, h = 0;
        const std::vector<uint8_t> px = rgbaOf((dir / "out/Ship_Images/ship_Sketch.png").string(), w, h);
        if (px.empty()) return -1;
        int n = 0;
        for (int j = y; j < y + 76; ++j)
            for (int i = x; i < x + 56; ++i) {
                const uint8_t* p = &px[(j * w + i) * 4];
                n += p[0] > 170 && p[1] > 170 && p[2] > 200;
            }
        return n;
    };
    EXPECT_GT(chalkAt("{330,200}", 330, 200), 100);
    EXPECT_EQ(chalkAt("{100,380}", 330, 200), 0) << "the outline left its old place";
    EXPECT_GT(chalkAt("{100,380}", 100, 380), 100);
    fs::remove_all(dir);
}
