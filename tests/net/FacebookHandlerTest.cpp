/*
 * Checks the Facebook handler on both its sides: the calls it passes to Java and the friend list
 * file it reads back. The first fixture puts in a recording Java side and a log sink, so a test
 * can choose what Java answers, take a method away, and then count calls and look at their
 * arguments. The second writes a small JSON file for a test and looks at which friends are left
 * after reading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "shell/CustomDictionary.h"
#include "net/FacebookHandler.h"
#include "shell/GameScoreDetails.h"
#include "support/RecordingJava.h"

namespace {

const std::string kMain = "com/lanternbay/tembolaria/Tembolaria";

class FacebookHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown has to take it out before the fixture is gone.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        java = RecordingJava::install();
    }
    void TearDown() override {
        java->uninstall();
        engine::setLogSink(nullptr);
        FacebookHandler::destroyInstance();
        GameScoreDetails::destroyInstance();
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::shared_ptr<RecordingJava> java;
    std::vector<std::string> logLines;
};

// Each boolean operation: its Java method, the answer with the method present (Java saying false),
// and with it missing.
struct PostCase {
    const char* method;
    std::function<bool(FacebookHandler*)> call;
    // True for the three wall posts, which answer only that the method was found; the login check
    // and the friend list pass on Java's own false.
    bool whenPresent;
};

TEST_F(FacebookHandlerTest, OperationsForwardAndAnswerAsTheBridgeDoes) {
    FacebookHandler* fb = FacebookHandler::getInstance();
    const PostCase cases[] = {
        {"postImageOnFBWall", [](FacebookHandler* f) { return f->postImageOnWall("/c/Tembolaria/Snap-1.png"); }, true},
        {"postMessageOnFBWall", [](FacebookHandler* f) { return f->postMessageOnWall("hello"); }, true},
        {"postInviteMessageOnFBWall", [](FacebookHandler* f) { return f->postInviteMessageOnWall("come", "f_7"); },
         true},
        {"isUserLogin", [](FacebookHandler* f) { return f->isLogin(); }, false},
        {"loadFriendListFromUserFB", [](FacebookHandler* f) { return f->loadFriendListFromFb(); }, false},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.method);
        // The row before took its method away and left calls behind, which would spoil the counts
        // of this one.
        java->restoreAll();
        java->clearCalls();
        java->setAnswer(c.method, false);
        EXPECT_EQ(c.call(fb), c.whenPresent);
        EXPECT_EQ(java->countOf(c.method), 1);
        // With Java saying true every row answers true, so it is the false above that tells the
        // two kinds apart.
        java->setAnswer(c.method, true);
        EXPECT_TRUE(c.call(fb));
        java->removeMethod(kMain, c.method);
        java->clearCalls();
        // Without the method every row answers false, and no call is recorded for it.
        EXPECT_FALSE(c.call(fb));
        EXPECT_EQ(java->countOf(c.method), 0);
    }
    java->restoreAll();
    java->clearCalls();
    fb->postImageOnWall("/c/Tembolaria/Snap-1.png");
    fb->postInviteMessageOnWall("come", "f_7");
    EXPECT_EQ(java->lastCall("postImageOnFBWall")->text(0), "/c/Tembolaria/Snap-1.png");
    EXPECT_EQ(java->lastCall("postInviteMessageOnFBWall")->text(0), "come");
    EXPECT_EQ(java->lastCall("postInviteMessageOnFBWall")->text(1), "f_7");
}

TEST_F(FacebookHandlerTest, LoginSendsTheEventWithTheLevelEvenWithoutJavaLogin) {
    GameScoreDetails::getInstance()->setCurrentLevel(9);
    FacebookHandler* fb = FacebookHandler::getInstance();
    fb->login();
    ASSERT_EQ(java->countOf("loginUser"), 1);
    EXPECT_EQ(java->lastCall("loginUser")->integer(0), 9);
    ASSERT_EQ(java->countOf("apsalarFacebookLoggedEvent"), 1);
    EXPECT_EQ(java->lastCall("apsalarFacebookLoggedEvent")->integer(0), 9);

    // The logged event does not hang on the login method: with that gone, exactly one event is
    // still sent.
    java->removeMethod(kMain, "loginUser");
    java->clearCalls();
    fb->login();
    EXPECT_EQ(java->countOf("loginUser"), 0);
    EXPECT_EQ(java->countOf("apsalarFacebookLoggedEvent"), 1);

    fb->logout();
    EXPECT_EQ(java->countOf("logoutUser"), 1);
}

TEST_F(FacebookHandlerTest, FriendListAndInvitationWriteTheirLogLines) {
    FacebookHandler* fb = FacebookHandler::getInstance();
    fb->loadFriendListFromFb();
    EXPECT_TRUE(logged("FacebookHandler::loadFriendListFromFb"));
    // The bridge shows the spinner after its lookup, whatever the answer.
    EXPECT_EQ(java->countOf("handleProgressBar"), 1);
    fb->postInviteMessageOnWall("come", "f_7");
    EXPECT_TRUE(logged("inside postInviteMessageOnWall"));
}

}  // namespace

namespace {

class FriendListReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});
        // The running test's name is part of the path, so the tests of this fixture do not share a
        // file even when they run side by side.
        path = ::testing::TempDir() + "FbFriendList-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    }
    void TearDown() override {
        std::remove(path.c_str());
        engine::setLogSink(nullptr);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Needs a list whose data is an array holding only dictionaries, because the result is
    // dereferenced and each item cast without a test. readFriendList has to have dropped anything
    // else, such as a loose string.
    std::vector<std::string> ids(CustomDictionary* list) {
        std::vector<std::string> out;
        for (engine::Ref* item : *list->objectForKeyAs<engine::Array>("data")) {
            out.push_back(static_cast<engine::Dictionary*>(item)->stringForKey("id"));
        }
        return out;
    }
    std::string path;
};

TEST_F(FriendListReadTest, FriendsWithBadIdsOrNoNameAreLeftOut) {
    // A slash, a space or two dots in a row make an ID bad, while an underscore, a hyphen and a
    // single dot pass. An entry also goes when its ID is a dictionary, when it lacks an ID or a
    // name, or when it is no dictionary at all.
    write(R"({"data": [{"id": "ok_1", "name": "Kept"}, {"id": "../x", "name": "Climber"},
        {"id": "a..b", "name": "Dots"}, {"id": "a b", "name": "Space"}, {"id": "a/b", "name": "Slash"},
        {"name": "No id"}, {"id": "no_name"}, {"id": {"x": "1"}, "name": "Tree"}, "loose",
        {"id": "Z-9.q", "name": "Also kept"}]})");
    CustomDictionary* list = FacebookHandler::readFriendList(path);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ids(list), (std::vector<std::string>{"ok_1", "Z-9.q"}));
    // The list comes back with a reference that the caller has to release.
    list->release();
}

TEST_F(FriendListReadTest, MissingOrBrokenFileReadsAsNothingAndNoDataAsEmpty) {
    // Nothing has been written yet, so there is no file at the path.
    EXPECT_EQ(FacebookHandler::readFriendList(path), nullptr);
    write("{\"data\": [");
    EXPECT_EQ(FacebookHandler::readFriendList(path), nullptr);
    // Valid JSON without data is no failure: the list comes back with an empty array under that
    // key, which ids needs in order to loop.
    write("{\"paging\": {}}");
    CustomDictionary* list = FacebookHandler::readFriendList(path);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(ids(list).empty());
    list->release();
}

}  // namespace
