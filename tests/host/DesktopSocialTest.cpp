/*
 * Checks the desktop version of the social features: login state, friend list and wall posts, all
 * kept as local files in the cache folder. Tests call the bridge functions and then read the
 * toasts caught by the listener and the files that were written. Login decides the path: without
 * it a request ends in a toast and writes nothing, with it the friend list, pictures or post lines
 * appear on disk.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "host/java/DesktopJava.h"
#include "net/JavaBridge.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses EXPECT because the ASSERT macros return without a value and so cannot be used in a function
// that returns one. After a parse error the test goes on with whatever was read, and later checks
// may fail as well.
Json::Value parse(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors;
    return value;
}

// The desktop Java side on a fresh cache folder, with its toasts captured.
class DesktopSocialTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-social-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
        cache = root + "cache/";
        // Log lines are dropped, since these tests judge only toasts and files.
        engine::setLogSink([](const std::string&) {});
        java.setCacheFolder(cache);
        java.setCloudFolder(root + "cloud/");
        ASSERT_TRUE(java.install());
        // Other notices, such as those of the spinner, are ignored so that the toast counts stay
        // exact.
        java.setNoticeListener([this](DesktopJava::Notice n, const std::string& t) {
            if (n == DesktopJava::Notice::Toast) toasts.push_back(t);
        });
        dismissSpinningWheel(0);
    }
    void TearDown() override {
        java.uninstall();
        java.setNoticeListener(nullptr);
        engine::setLogSink(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    DesktopJava& java = DesktopJava::getInstance();
    std::string root, cache;
    std::vector<std::string> toasts;
};

TEST_F(DesktopSocialTest, LoggedOutAtFirstRefusesWithAToastAndPostsNothing) {
    EXPECT_FALSE(isUserLogin());
    EXPECT_FALSE(loadFriendListFromUserFB());
    // The bridge answers true for a post when the method exists; the post itself is refused.
    postMessageOnFBWall("hello");
    postInviteMessageOnFBWall("come", "x");
    // The friend list request and the two posts give one toast each; asking for the login state
    // gives none.
    EXPECT_EQ(toasts.size(), 3u);
    for (const std::string& t : toasts) EXPECT_EQ(t, DesktopSocial::kLoggedOutToast);
    EXPECT_FALSE(fs::exists(cache + DesktopSocial::kPostsFileName));
    EXPECT_FALSE(fs::exists(cache + DesktopSocial::kFriendListFileName));
    EXPECT_FALSE(fs::exists(cache + DesktopSocial::kPicturesFolder));
}

TEST_F(DesktopSocialTest, LoginAndLogoutActAtOnceAndAreRememberedAcrossStarts) {
    loginUser();
    EXPECT_TRUE(isUserLogin());
    // Reinstalling plays a restart. It is done once after login and once after logout, because
    // both states have to be remembered.
    java.uninstall();
    ASSERT_TRUE(java.install());
    EXPECT_TRUE(isUserLogin());
    logoutUser();
    EXPECT_FALSE(isUserLogin());
    java.uninstall();
    ASSERT_TRUE(java.install());
    EXPECT_FALSE(isUserLogin());
}

TEST_F(DesktopSocialTest, FriendRequestWritesFourteenFriendsWithTheirPictures) {
    loginUser();
    EXPECT_TRUE(loadFriendListFromUserFB());
    EXPECT_TRUE(toasts.empty());
    Json::Value list = parse(slurp(cache + DesktopSocial::kFriendListFileName));
    ASSERT_TRUE(list["data"].isArray());
    ASSERT_EQ(list["data"].size(), 14u);
    std::set<std::string> ids;
    for (const Json::Value& f : list["data"]) {
        std::string id = f["id"].asString();
        ids.insert(id);
        EXPECT_FALSE(f["name"].asString().empty());
        // The friend's id is also the name of the picture file. The loaded surface belongs to the
        // test and is freed at the end of the loop body; the ASSERT keeps a null one from being
        // read.
        SDL_Surface* picture = IMG_Load((cache + "FBImages/" + id + ".png").c_str());
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->w, 80);
        EXPECT_EQ(picture->h, 80);
        SDL_FreeSurface(picture);
    }
    // A set drops duplicates, so 14 entries mean that no two friends share an id, and thus a
    // picture file.
    EXPECT_EQ(ids.size(), 14u);
    // Nothing half-written is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(cache)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(DesktopSocialTest, PostsGoAsJsonLinesWhileLoggedIn) {
    loginUser();
    // No such picture was created: the post records the path as text and does not need the file.
    EXPECT_TRUE(postImageOnFBWall(cache + "Tembolaria/Snap-5.png"));
    EXPECT_TRUE(postInviteMessageOnFBWall("Look out, \"Europe\"!", "sample_friend_101"));
    std::istringstream log(slurp(cache + DesktopSocial::kPostsFileName));
    std::vector<Json::Value> posts;
    // Each line must parse by itself, which also shows that the quotes in the invitation were
    // escaped.
    for (std::string line; std::getline(log, line);) posts.push_back(parse(line));
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]["method"].asString(), "postImageOnFBWall");
    EXPECT_EQ(posts[0]["args"][0].asString(), cache + "Tembolaria/Snap-5.png");
    EXPECT_EQ(posts[1]["method"].asString(), "postInviteMessageOnFBWall");
    EXPECT_EQ(posts[1]["args"][0].asString(), "Look out, \"Europe\"!");
    EXPECT_EQ(posts[1]["args"][1].asString(), "sample_friend_101");
    logoutUser();
    postMessageOnFBWall("after");
    // The earlier posts stay in the file after logout; only the new message must be absent.
    EXPECT_EQ(slurp(cache + DesktopSocial::kPostsFileName).find("after"), std::string::npos);
}

}  // namespace
