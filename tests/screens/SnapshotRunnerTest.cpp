#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/DevServerProcess.h"

namespace {

// The real program, headless against the local server: the city plate slides the top bar out,
// the camera then photographs the circus into the cache's "snap.png", an opaque picture of the
// window's size, and asks for the snapshot dialog.
TEST(SnapshotRunner, CameraAfterTheBarSlidesPhotographsTheWindow) {
    std::string pattern = ::testing::TempDir() + "tembolaria-snaprun-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    std::ofstream(root / "events.txt") << "300 tap 835 85\n420 tap 40 88\n";
    const std::string command = std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames 440" +
                                " --size 960x640 --cache '" + (root / "cache").string() + "' --cloud '" +
                                (root / "cloud").string() + "' --server " + server.url() + " --events '" +
                                (root / "events.txt").string() + "' --screenshot '" + (root / "last.png").string() +
                                "' > '" + (root / "game.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    server.stop();
    ASSERT_EQ(status, 0);

    SDL_Surface* picture = IMG_Load((root / "cache" / "snap.png").string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 960);
    EXPECT_EQ(picture->h, 640);
    EXPECT_EQ(picture->format->Amask, 0u);
    SDL_FreeSurface(picture);
    std::ifstream log(root / "game.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("state 2 -> 5"), std::string::npos);
    EXPECT_NE(text.find("alert 29 shown"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
