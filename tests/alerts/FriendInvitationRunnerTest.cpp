#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/DevServerProcess.h"
#include "support/ReturningPlayer.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The real program, headless, with the simulated account logged in: the shop's settings button,
// Invite, two friends ticked on the grid and a third refused, then Invite posts two invitations.
TEST(FriendInvitationRunner, InviteFromTheShopPostsToTheTwoTickedFriends) {
    std::string pattern = ::testing::TempDir() + "tembolaria-friendsrun-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    // Shop, its settings button, Invite; after the first poll tick friends 2, 4 and 5 of the top
    // row, then Invite.
    std::ofstream(root / "events.txt") << "300 tap 895 592\n370 tap 835 90\n430 tap 814 329\n"
                                          "610 tap 328 290\n620 tap 544 290\n625 tap 652 290\n640 tap 613 528\n";
    // A returning player past Rome's tutorial, so nothing stands between the script and the map.
    const long long clock = 1767000000000LL;
    ASSERT_TRUE(ReturningPlayer::writeSave((root / "cache").string(), clock));
    std::ofstream(root / "cache" / "social-account.txt") << "logged in\n";
    const std::string command = std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames 700 --clock " +
                                std::to_string(clock) + " --size 960x640 --cache '" + (root / "cache").string() +
                                "' --cloud '" + (root / "cloud").string() + "' --server " + server.url() + " --events '" +
                                (root / "events.txt").string() + "' > '" + (root / "game.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    server.stop();
    ASSERT_EQ(status, 0);

    const std::string log = readAll(root / "game.log");
    EXPECT_NE(log.find("AlertViewController: dialog 33"), std::string::npos);
    EXPECT_EQ(count(log, "toast: Hey, You can select maximum 2 friends."), 1u);
    const std::string posts = readAll(root / "cache" / "social-posts.log");
    EXPECT_EQ(count(posts, "\n"), 2u) << posts;
    EXPECT_EQ(count(posts, "\"postInviteMessageOnFBWall\""), 2u);
    EXPECT_NE(posts.find("\"sample_friend_101\"]"), std::string::npos);
    EXPECT_NE(posts.find("\"sample_friend_103\"]"), std::string::npos);
    EXPECT_NE(posts.find("GREATEST CIRCUS EVER!"), std::string::npos);
    EXPECT_NE(log.find("state 5 -> 2"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
