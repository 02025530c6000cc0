/*
 * Checks that a PNG's size can be read from its leading bytes, that pictures decode to RGBA32
 * surfaces from a path or from memory, and that failures give null plus a single log line. Tests
 * encode a small surface with SDL_image, then cut or patch the encoded bytes to make the bad
 * inputs. Width and height differ, so swapping them would fail the size checks.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "support/MediaTestFiles.h"
#include "engine/render/ImageLoader.h"

using engine::ImageLoader;

namespace {

// A 37 x 21 picture, red on the left half, half-transparent blue on the right.
std::string writePng(const MediaTestFiles& files, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    // Columns 0-17 and 18-36 meet without a gap, since 18 + 19 = 37. SDL_FillRect stores the
    // colour without blending, so alpha 128 reaches the file unchanged.
    SDL_Rect left{0, 0, 18, 21}, right{18, 0, 19, 21};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    std::string path = files.path(name);
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

std::string readAll(const std::string& path) {
    // Binary mode keeps newline translation from altering the PNG bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageLoaderTest, APngSizeComesFromItsHeader) {
    MediaTestFiles files;
    std::string png = writePng(files, "Hud_XpBg.png");
    int w = 0, h = 0;
    ASSERT_TRUE(ImageLoader::readPngSize(png, &w, &h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);

    // Only the first 24 bytes are needed: the rest of the file may be anything.
    std::string header = readAll(png).substr(0, 24);
    std::string cut = files.write("cut.png", header + "garbage");
    // Cleared so the sizes from the previous call can't satisfy the checks below.
    w = h = 0;
    EXPECT_TRUE(ImageLoader::readPngSize(cut, &w, &h));
    EXPECT_EQ(w, 37);

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(header.data());
    EXPECT_FALSE(ImageLoader::readPngSize(bytes, 23, &w, &h)) << "short header";
    std::string zero = header;
    // Bytes 16-19 hold the big-endian width, 0 0 0 37 here, so this makes the width zero and
    // leaves the height at 21.
    zero[16] = zero[17] = zero[18] = zero[19] = 0;
    EXPECT_FALSE(ImageLoader::readPngSize(reinterpret_cast<const std::uint8_t*>(zero.data()), 24, &w, &h));
    std::string notIhdr = header;
    // Byte 12 starts the chunk type. The signature before it stays intact, so only the IHDR check
    // can reject this header.
    notIhdr[12] = 'X';
    EXPECT_FALSE(ImageLoader::readPngSize(reinterpret_cast<const std::uint8_t*>(notIhdr.data()), 24, &w, &h));
    EXPECT_FALSE(ImageLoader::readPngSize(files.write("text.png", "GIF89a and then some more bytes"), &w, &h));
    EXPECT_FALSE(ImageLoader::readPngSize(files.path("missing.png"), &w, &h));
}

TEST(ImageLoaderTest, LoadingGivesRgbaPixelsWhateverTheFileIsCalled) {
    MediaTestFiles files;
    std::string png = writePng(files, "picture.dat");
    SDL_Surface* s = ImageLoader::loadSurface(png);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 37);
    EXPECT_EQ(s->h, 21);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* px = static_cast<const Uint8*>(s->pixels);
    // Row 5, column 2, at 4 bytes a pixel. Rows are stepped by pitch because they may be padded.
    const Uint8* red = px + 5 * s->pitch + 2 * 4;
    const Uint8* blue = px + 5 * s->pitch + 30 * 4;
    EXPECT_EQ((std::vector<int>{red[0], red[1], red[2], red[3]}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<int>{blue[0], blue[1], blue[2], blue[3]}), (std::vector<int>{0, 0, 255, 128}));
    SDL_FreeSurface(s);

    std::string bytes = readAll(png);
    s = ImageLoader::loadSurface(bytes.data(), bytes.size(), "in memory");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 37);
    SDL_FreeSurface(s);

    int w = 0, h = 0;
    ASSERT_TRUE(ImageLoader::readImageSize(png, &w, &h));
    EXPECT_EQ(h, 21);
}

TEST(ImageLoaderTest, MissingOrCorruptPicturesAnswerNullWithOneLogLine) {
    MediaTestFiles files;
    std::string png = writePng(files, "whole.png");
    // 40 bytes keep the signature and the whole IHDR chunk (8 + 25 = 33), so the header is valid
    // but the pixel data is missing.
    std::string truncated = files.write("truncated.png", readAll(png).substr(0, 40));
    std::string text = files.write("text.png", "definitely not a picture");
    struct Case {
        std::string path;
        std::string name;
    };
    for (const Case& c : {Case{files.path("missing.png"), "missing.png"}, Case{truncated, "truncated.png"},
                          Case{text, "text.png"}}) {
        // A new capture for each case, so the count of one covers that load alone.
        LogCapture log;
        EXPECT_EQ(ImageLoader::loadSurface(c.path), nullptr) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.countContaining(c.name), 1u) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(ImageLoader::loadSurface(nullptr, 0, "nothing"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
