/*
 * Checks how the device handler obtains its cache path and identity, and how it passes a copy
 * request to Java. The recorded Java side supplies the answers and counts the questions, while the
 * identity comes from a text file that the tests write into the cache folder. An answer of the
 * right kind is remembered, so the order of writes and calls within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DeviceFixture.h"
#include "shell/DeviceHandler.h"

namespace {
using DeviceHandlerTest = DeviceFixture;
}  // namespace

TEST_F(DeviceHandlerTest, CachePathIsAskedUntilTheJavaSideAnswers) {
    // Replaces the fixture's usual answer, so the handler starts without a usable path.
    java->setAnswer("getExternalPath", std::string());
    DeviceHandler* device = DeviceHandler::getInstance();
    EXPECT_EQ(device->getCachePath(), "");
    EXPECT_EQ(device->getCachePath(), "");
    EXPECT_EQ(java->countOf("getExternalPath"), 2);

    java->setAnswer("getExternalPath", cacheDir());
    EXPECT_EQ(device->getCachePath(), cacheDir());
    // A different answer now must not show through. The count stays at 3, two empty replies plus
    // the one that succeeded, which proves that the path is kept and not asked for again.
    java->setAnswer("getExternalPath", std::string("/elsewhere/"));
    EXPECT_EQ(device->getCachePath(), cacheDir());
    EXPECT_EQ(java->countOf("getExternalPath"), 3);
}

TEST_F(DeviceHandlerTest, IdentityIsTheFirstWordOfTheFile) {
    DeviceHandler* device = DeviceHandler::getInstance();
    EXPECT_EQ(device->getDeviceID(), "") << "no file yet";

    writeCacheFile("DeviceId.txt", "  a1b2-c3_d4.e5 second-word\n");
    EXPECT_EQ(device->getDeviceID(), "a1b2-c3_d4.e5");

    // Read again at every call; a file that went away leaves the last identity.
    writeCacheFile("DeviceId.txt", "other");
    EXPECT_EQ(device->getDeviceID(), "other");
    std::filesystem::remove(cacheDir() + "DeviceId.txt");
    EXPECT_EQ(device->getDeviceID(), "other");
}

TEST_F(DeviceHandlerTest, IdentityThatCannotBeAFileNameCountsAsNone) {
    DeviceHandler* device = DeviceHandler::getInstance();
    const std::string longest(DeviceHandler::kMaxDeviceIdLength, 'a');
    struct Case {
        std::string content;
        std::string identity;
    };
    for (const Case& c : {
             Case{"good-id", "good-id"},
             Case{"../../etc/passwd", ""},
             Case{"a/b", ""},
             Case{"..", ""},
             Case{"id?x=1&y=2", ""},
             Case{"caf\xc3\xa9", ""},
             Case{longest, longest},
             Case{longest + "a", ""},
             Case{"", ""},
             Case{" \n ", ""},
         }) {
        // Each round first loads a valid identity. An empty result then shows that the bad content
        // cleared it, unlike a missing file, which leaves the last identity in place.
        writeCacheFile("DeviceId.txt", "good-id");
        device->getDeviceID();
        writeCacheFile("DeviceId.txt", c.content);
        EXPECT_EQ(device->getDeviceID(), c.identity) << c.content;
    }
}

TEST_F(DeviceHandlerTest, PackageCopyGoesToTheJavaActivity) {
    java->setAnswer("copyFilesToSdCard", std::string("copied 3"));
    EXPECT_EQ(DeviceHandler::getInstance()->copyFilesToSDCard("DefaultResources/Images", "Images"), "copied 3");
    const RecordingJava::Call* call = java->lastCall("copyFilesToSdCard");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->text(0), "DefaultResources/Images");
    EXPECT_EQ(call->text(1), "Images");
}
