// Every layout file the generator writes for the package follows the format the reader
// expects, and holds every frame and slot the game asks of it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "layout/SpriteDecoder.h"

namespace fs = std::filesystem;

namespace {

// The first test walks the package folder and reads each layout twice: as raw text lines it counts
// itself, then through SpriteDecoder, whose row counts must agree with its own. From the decoded
// rows it goes on to check module rectangles against the sheet picture and slot sizes against each
// other. The second test starts from the other end, with a table of frames and slots, and asks one
// decoder per file for each of them. The text helpers stay free of the decoder, so a row that it
// drops shows up as a difference in counts.
const std::string kPackage = std::string(TEMBOLARIA_BINARY_DIR) + "/package";

// The frame is an id counted from 1, not a row index. An empty slot list still asks something: the
// frame must exist, have a positive size and hold at least one child.
struct Needs {
    const char* file;
    int frame;
    std::vector<int> slots;
};

// The frames and slots the dialogs, the settings box and the tutorial ask for.
const std::vector<Needs> kNeeds = {
    {"Alerts/questAlerts_optim", 1, {-2, -1}},
    {"Alerts/questAlerts_optim", 2, {-3, -19}},
    {"Alerts/questAlerts_optim", 3, {-60, -9}},
    {"Alerts/questAlerts_optim", 4, {-20, -12, -39}},
    {"Alerts/questAlerts_optim", 5, {-23, -22}},
    {"Alerts/questAlerts_optim", 6, {-15, -14}},
    {"Alerts/questAlerts_optim", 7, {-16, -17, -18, -19}},
    {"Alerts/questAlerts_optim", 9, {-69, -41, -40, -43, -42}},
    {"Alerts/questAlerts_optim", 10, {-33, -34, -36, -35, -37}},
    {"Alerts/questAlerts_optim", 19, {-50, -51, -52, -54, -53}},
    {"Alerts/questAlerts_optim", 20, {}},
    {"Alerts/questAlerts_optim", 21, {}},
    {"Alerts/WelcomeScreen_optim", 1, {}},
    {"Alerts/WelcomeScreen_optim", 2, {}},
    {"Alerts/WelcomeScreen_optim", 6, {}},
    {"Alerts/WelcomeScreen_optim", 7, {}},
    {"Alerts/WelcomeScreen_optim", 8, {}},
    {"Alerts/WelcomeScreen_optim", 9, {}},
    {"Alerts/WelcomeScreen_optim", 10, {}},
    {"Alerts/FBInvite_optim", 2, {-1, -3, -4, -5, -2}},
    {"Alerts/Track_optim", 1, {}},
    {"Alerts/BusinessAlert_optim", 8, {-18}},
    {"Alerts/BusinessAlert_optim", 9, {-18}},
    {"Alerts/BusinessAlert_optim", 12, {-18}},
    {"Tutorial/tutorial_text_bubble_optim", 2, {}},
    {"Tutorial/tutorial_text_bubble_optim", 4, {}},
    {"Tutorial/tutorial_text_bubble_optim", 5, {}},
    {"Tutorial/tutorial_text_bubble_optim", 6, {}},
    {"Tutorial/tutorial_text_bubble_optim", 8, {}},
};
// Shared by several frames of one file, so the second test adds these rows to a copy of the table
// instead of repeating them there.
const std::vector<int> kStartRow = {-2, -3, -25, -31, -28, -29, -30, -21, -22, -23, -34};
const std::vector<int> kSellingRow = {-12, -13, -14, -15, -16, -26, -35, -24};

// getline drops the newline, so a text that ends in one gives no empty last line. A blank line in
// the middle does come out as an empty string, which the format test rejects.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts spaces plus one, so the answer is right only where single spaces part the tokens.
// "<module_id=1 x=0 y=0 width=10 height=10>" has four spaces and gives 5.
int countTokens(const std::string& line) {
    int tokens = 1;
    for (char c : line) tokens += c == ' ';
    return tokens;
}

// With a start position of 0, rfind can match only at the very beginning, so the rest of the
// string is not searched.
bool startsWith(const std::string& s, const char* tag) { return s.rfind(tag, 0) == 0; }

class PackageLayoutTest : public LayoutFixture {};

}  // namespace

TEST_F(PackageLayoutTest, EveryLayoutFileIsWrittenInTheReadersFormat) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
        if (entry.path().extension() != ".sprite") continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        // Binary mode keeps line endings as they are on disk; text mode on Windows would hide the
        // '\r' looked for below.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        // Fatal, because back() needs at least one character.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);

        // Lines by kind, counted apart from the reader.
        int modules = 0, frames = 0, fills = 0, hyperAnims = 0, anims = 0;
        std::vector<int> childCounts;
        std::vector<int> fillIdsOfFrame;
        // The section the current line belongs to. It is needed because "<module_id" opens both a
        // module row and a frame's child, and "<frame_id" both a frame and a step of an anim.
        // Closing tags leave it alone; the next section header replaces it.
        const char* block = "";
        for (const std::string& line : linesOf(text)) {
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line[0], ' ') << line;
            EXPECT_EQ(line.find("  "), std::string::npos) << line;
            EXPECT_NE(line.back(), ' ') << line;
            // The space in the tag matters: it matches "<module count=3>" but not "<module_id=1",
            // where an underscore follows the word.
            if (startsWith(line, "<module ")) block = "module";
            else if (startsWith(line, "<frame ")) block = "frame";
            else if (startsWith(line, "<anim ")) block = "anim";
            const std::string b = block;
            if (b == "module" && startsWith(line, "<module_id")) {
                EXPECT_EQ(countTokens(line), 5) << line;
                // 11 is the length of "<module_id=", so the number runs from there to the first
                // space. The counter rises before the comparison, so the first id must be 1.
                EXPECT_EQ(SpriteDecoder::convertToInt(line, 11, line.find(' ')), ++modules) << "numbered in file order";
            } else if (b == "frame" && startsWith(line, "<frame_id")) {
                EXPECT_EQ(SpriteDecoder::convertToInt(line, 10, line.find(' ')), ++frames) << "numbered in file order";
                // Opens this frame's child total, which the child rows below add to through
                // back(). The order of fill ids starts afresh too, since it holds only within one
                // frame.
                childCounts.push_back(0);
                fillIdsOfFrame.clear();
            } else if (b == "frame" && (startsWith(line, "<module_id") || startsWith(line, "<hyperframe_id") ||
                                        startsWith(line, "<hyperanim_id"))) {
                EXPECT_LE(countTokens(line), 7) << line;
                hyperAnims += startsWith(line, "<hyperanim_id");
                // Modules, nested frames, animated children and fill boxes all go into one total,
                // as the decoder keeps them in one table per frame.
                ++childCounts.back();
            } else if (b == "frame" && startsWith(line, "<fillcolor_id")) {
                // Six tokens, then the colour token "R, G, B".
                EXPECT_EQ(countTokens(line), 9) << line;
                EXPECT_NE(line.find(" color=\""), std::string::npos) << line;
                const int id = SpriteDecoder::convertToInt(line, 14, line.find(' '));
                // A frame's first fill box has no predecessor to compare with. The comparison is
                // strict, so -1 then -2 passes, while a repeated -2 fails.
                if (!fillIdsOfFrame.empty()) {
                    EXPECT_LT(id, fillIdsOfFrame.back()) << "fill ids descend: " << line;
                }
                fillIdsOfFrame.push_back(id);
                ++fills;
                ++childCounts.back();
            } else if (b == "anim" && startsWith(line, "<anim_id")) {
                ++anims;
            }
        }
        SpriteDecoder d;
        d.decode(entry.path().string(), true);
        EXPECT_EQ(d.getModuleListRowCount(), modules);
        EXPECT_EQ(d.getFrameListRowCount(), frames);
        EXPECT_EQ(d.getFillColorListRowCount(), fills);
        EXPECT_EQ(d.getHyperAnimListRowCount(), hyperAnims);
        EXPECT_EQ(d.getAnimListRowCount(), anims);
        // Fatal, because the loop below uses the same index in both the decoder's tables and
        // childCounts.
        ASSERT_EQ(d.getFrameModuleLength(), frames);
        for (int f = 0; f < frames; ++f) EXPECT_EQ(d.getFrameModule()[static_cast<size_t>(f)].getRowCount(), childCounts[static_cast<size_t>(f)]);
        // Header counts equal the lines: a decoder that read every line above got them all.
        EXPECT_NE(text.find("<module count=" + std::to_string(modules) + ">"), std::string::npos);
        EXPECT_NE(text.find("<frame count=" + std::to_string(frames) + " hyperanim=" + std::to_string(hyperAnims) +
                            " fillcolor=" + std::to_string(fills) + ">"),
                  std::string::npos);

        // Every module lies inside the sheet.
        std::string png = entry.path().string();
        // Swaps the 7 characters of ".sprite" for ".png"; the sheet lies beside its layout under
        // the same name.
        png.replace(png.size() - 7, 7, ".png");
        SDL_Surface* sheet = IMG_Load(png.c_str());
        ASSERT_NE(sheet, nullptr) << png;
        for (const auto& m : d.getModuleList()) {
            EXPECT_GE(m[1], 0);
            EXPECT_GE(m[2], 0);
            EXPECT_GT(m[3], 0);
            EXPECT_GT(m[4], 0);
            // Columns 1 and 2 are the corner, 3 and 4 the size. Touching the edge is allowed: x 20
            // with width 10 fits a sheet 30 wide.
            EXPECT_LE(m[1] + m[3], sheet->w) << "module " << m[0];
            EXPECT_LE(m[2] + m[4], sheet->h) << "module " << m[0];
        }
        SDL_FreeSurface(sheet);

        // One size per slot id in the file: every fill row of an id matches its first.
        std::map<int, std::pair<int, int>> sizes;
        for (const auto& f : d.getFillColorList()) {
            // emplace leaves an existing entry alone and answers with it, so a later row is
            // compared with the first size stored for its id. The first row is compared with
            // itself.
            auto [at, fresh] = sizes.emplace(f[0], std::make_pair(f[1], f[2]));
            EXPECT_EQ(at->second, std::make_pair(f[1], f[2])) << "slot " << f[0];
        }
    }
    // Without this an empty folder would pass, as the loop would have nothing to check. The table
    // of needs names six different files as well.
    EXPECT_EQ(files, 6);
}

TEST_F(PackageLayoutTest, EveryFrameAndSlotTheGameAsksForIsThere) {
    std::vector<Needs> needs = kNeeds;
    for (int frame : {6, 10, 13, 2}) needs.push_back({"Alerts/BusinessAlert_optim", frame, kStartRow});
    for (int frame : {7, 11, 14, 3}) needs.push_back({"Alerts/BusinessAlert_optim", frame, kSellingRow});
    std::map<std::string, std::unique_ptr<SpriteDecoder>> decoders;
    for (const Needs& n : needs) {
        SCOPED_TRACE(std::string(n.file) + " frame " + std::to_string(n.frame));
        // A reference into the map: a name not met before gets a null entry, and filling it below
        // keeps the decoder for later rows of the same file.
        auto& d = decoders[n.file];
        if (!d) {
            d = std::make_unique<SpriteDecoder>();
            d->decode(std::string(n.file) + ".sprite", true);
        }
        const int width = d->getFrameWidth(n.frame), height = d->getFrameHeight(n.frame);
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        // The renderer finds the frame at row id - 1 and draws its panel module.
        const int row = SpriteDecoder::findRow(d->getFrameList(), n.frame, d->getFrameListRowCount());
        // Ids must therefore run without gaps from 1: frame 6 has to be row 5.
        ASSERT_EQ(row, n.frame - 1);
        EXPECT_GE(d->getFrameModule()[static_cast<size_t>(row)].getRowCount(), 1);
        for (int slot : n.slots) {
            auto r = d->getFrameModule(slot, n.frame);
            // Fatal, because the result is dereferenced next. The box must then lie wholly inside
            // the frame, though it may touch the right and bottom edges.
            ASSERT_TRUE(r) << "slot " << slot;
            EXPECT_GT(r->width, 0) << "slot " << slot;
            EXPECT_GT(r->height, 0) << "slot " << slot;
            EXPECT_GE(r->x, 0);
            EXPECT_GE(r->y, 0);
            EXPECT_LE(r->x + r->width, width) << "slot " << slot;
            EXPECT_LE(r->y + r->height, height) << "slot " << slot;
        }
    }
    // The selling rows take their picture from slot -2 of frame 2.
    EXPECT_TRUE(decoders["Alerts/BusinessAlert_optim"]->getFrameModule(-2, 2));
}
