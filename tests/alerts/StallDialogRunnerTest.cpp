#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/DevServerProcess.h"

namespace {

// The colour of the pixel at (x, y) from the top-left of a picture.
SDL_Color pixelAt(SDL_Surface* picture, int x, int y) {
    SDL_Color colour{};
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    std::memcpy(&value, row + x * picture->format->BytesPerPixel, picture->format->BytesPerPixel);
    SDL_GetRGBA(value, picture->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

// A player back in Rome past its tutorial, today's reward taken, with the starter layout on the
// map: the tent, the strongman's bell and the popcorn cart, built with nothing cooking.
void writeStarterSave(const std::filesystem::path& cache, long long clock) {
    const std::string stamp = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(clock)));
    std::filesystem::create_directories(cache / "OwnerSession");
    std::ofstream(cache / "OwnerSession" / "SessionInfo.json")
        << R"({"gameScores":{"points":"0","ticketStubs":"700","gems":"8","level_id":"1","currentCity":"1",)"
        << R"("currentVersion":"2.0.0"},"rewardsData":{"rewarded_day":"1","reward_timestamp":")" << stamp
        << R"("},"completedQuests":[]})";
    std::ofstream(cache / "OwnerSession" / "romeSession.json")
        << R"({"gameObjects":[)"
        << R"({"objId":"o9","objRowId":"3","objColId":"14","objCatCode":"6","linkid":"","objState":"2",)"
        << R"("isRotated":"0","products_data":[{"productCode":"o100","productState":"1"},)"
        << R"({"productCode":"o101","productState":"1"},{"productCode":"o102","productState":"1"}],)"
        << R"("pendingTickets":"0","pendingPoints":"0","pendingBananas":"0"},)"
        << R"({"objId":"o13","objRowId":"13","objColId":"3","objCatCode":"3","linkid":"","objState":"2",)"
        << R"("isRotated":"0","objTimeStamp":")" << stamp << R"("},)"
        << R"({"objId":"o225","objRowId":"7","objColId":"7","objCatCode":"1","linkid":"","objState":"2",)"
        << R"("isRotated":"0"}],)"
        << R"("expansionData":{"currentExpansion":"14","expansionBitValue":"0"},"otherData":{"timeStamp":")"
        << stamp << R"("}})";
}

// The real program, headless against the local server: a tap on the starter layout's popcorn
// cart (built, nothing cooking) opens its products over the map.
TEST(StallDialogRunner, ATapOnTheStarterCartOpensItsProducts) {
    std::string pattern = ::testing::TempDir() + "tembolaria-stallrun-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    DevServerProcess server;
    ASSERT_TRUE(
        server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    std::ofstream(root / "events.txt") << "300 tap 620 428\n";
    const long long clock = 1767000000000LL;
    writeStarterSave(root / "cache", clock);
    const std::string command =
        std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames 340 --clock " +
        std::to_string(clock) + " --size 960x640 --cache '" + (root / "cache").string() + "' --cloud '" +
        (root / "cloud").string() + "' --server " + server.url() + " --events '" +
        (root / "events.txt").string() + "' --screenshot '" + (root / "last.png").string() + "' > '" +
        (root / "game.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    server.stop();
    ASSERT_EQ(status, 0);

    std::ifstream log(root / "game.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    const std::size_t tap = text.find("events: frame 300: tap 620 428");
    ASSERT_NE(tap, std::string::npos);
    const std::size_t opened = text.find("state 2 -> 5", tap);
    ASSERT_NE(opened, std::string::npos) << text.substr(tap);
    EXPECT_NE(text.find("AlertViewController: dialog 12", opened), std::string::npos);

    // The products panel (brown, below its four rows) where the map was, its first row's Start
    // (green) at the right.
    SDL_Surface* picture = IMG_Load((root / "last.png").string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 960);
    const SDL_Color panel = pixelAt(picture, 300, 525);
    EXPECT_GT(panel.r, panel.g + 20);
    EXPECT_GT(panel.g, panel.b);
    const SDL_Color start = pixelAt(picture, 700, 170);
    EXPECT_GT(start.g, start.r + 40);
    SDL_FreeSurface(picture);
    if (const char* keep = std::getenv("TEMBOLARIA_SHOT_DIR"))
        std::filesystem::copy_file(root / "last.png", std::filesystem::path(keep) / "stall-runner-960.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(root);
}

}  // namespace
