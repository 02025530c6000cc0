/*
 * Checks stored settings: typed values kept under string keys in one text file and loaded into a
 * shared instance. Reads are answered from the loaded values, so the tests purge that instance to
 * force a fresh load, as a restart would. Anything that cannot be read as the requested type, or a
 * file that cannot be parsed, falls back to the caller's default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using UserDefaultTest = EngineFixture;

TEST_F(UserDefaultTest, MissingFileMeansDefaults) {
    UserDefault* d = UserDefault::getInstance();
    EXPECT_FALSE(d->getBoolForKey("IsSoundOn"));
    EXPECT_TRUE(d->getBoolForKey("IsSoundOn", true));
    EXPECT_EQ(d->getIntegerForKey("chancesLeft", 3), 3);
    EXPECT_EQ(d->getStringForKey("string"), "");
    EXPECT_FLOAT_EQ(d->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_FALSE(d->hasKey("IsSoundOn"));
    // Reading defaults must not create the file.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(UserDefault::getFilePath()));
}

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    UserDefault* d = UserDefault::getInstance();
    d->setBoolForKey("IsMusicOn", true);
    d->setBoolForKey("IsHelpOn", false);
    d->setIntegerForKey("unlockLevel", -42);
    // The largest 32-bit int, to show that it is stored without loss.
    d->setIntegerForKey("Count_Number", 2147483647);
    d->setFloatForKey("volume", 0.1f);
    d->setDoubleForKey("d", 1.0 / 3.0);
    // Tabs and line breaks separate keys and entries in the file, and the backslash starts an
    // escape, so all of them must be escaped when written and restored when read.
    d->setStringForKey("string", "tab\there\nline \\ back\\slash\r");
    // An empty key is an ordinary key and has to survive the reload too.
    d->setStringForKey("", "empty key");
    EXPECT_EQ(UserDefault::getFilePath(), cacheDir() + "UserDefault.txt");

    // No flush is called, so the values must have reached the file by the time the instance is
    // gone.
    UserDefault::purgeSharedUserDefault();  // as a new start would
    d = UserDefault::getInstance();
    EXPECT_TRUE(d->getBoolForKey("IsMusicOn"));
    // The default is the opposite of the stored value, so falling back to it would be noticed.
    EXPECT_FALSE(d->getBoolForKey("IsHelpOn", true));
    EXPECT_EQ(d->getIntegerForKey("unlockLevel"), -42);
    EXPECT_EQ(d->getIntegerForKey("Count_Number"), 2147483647);
    // Compared exactly, not nearly: the text must carry enough digits to give back the same float,
    // and the same double below.
    EXPECT_EQ(d->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(d->getDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(d->getStringForKey("string"), "tab\there\nline \\ back\\slash\r");
    EXPECT_EQ(d->getStringForKey(""), "empty key");

    d->removeKey("IsMusicOn");
    UserDefault::purgeSharedUserDefault();
    // The removal has to reach the file as well, or the key would return with the reload.
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("IsMusicOn"));

    // Written whole: nothing but the file itself in the folder.
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(cacheDir())) {
        EXPECT_EQ(e.path().filename(), "UserDefault.txt");
        ++count;
    }
    EXPECT_EQ(count, 1);
}

TEST_F(UserDefaultTest, WrongTypesReadAsTheDefault) {
    UserDefault* d = UserDefault::getInstance();
    d->setStringForKey("s", "12abc");
    d->setStringForKey("big", "99999999999");
    // Digits followed by other text are refused as a whole, not read as 12.
    EXPECT_EQ(d->getIntegerForKey("s", 7), 7);
    // Too large for an int, so the default is given; String::intValue stops at the largest int
    // instead.
    EXPECT_EQ(d->getIntegerForKey("big", 7), 7);
    EXPECT_TRUE(d->getBoolForKey("s", true));
    EXPECT_FLOAT_EQ(d->getFloatForKey("s", 2.0f), 2.0f);
}

TEST_F(UserDefaultTest, DamagedFileMeansDefaultsAndIsReplacedOnTheNextWrite) {
    const std::string path = UserDefault::getFilePath();
    const std::string damaged[] = {
        "",                                                 // empty
        std::string("\x00\x01garbage\xff", 11),             // binary junk
        "IsSoundOn\ttrue\n",                                // no header
        "tembolaria-user-defaults 1\nIsSoundOn true\n",     // no tab
        "tembolaria-user-defaults 1\nIsSoundOn\ttr\\ue\n",  // bad escape
        "tembolaria-user-defaults 1\nIsSoundOn\ttrue\\",    // cut in an escape
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(FileUtils::writeFileWhole(path, text));
        // Drops the values loaded in the previous round; without it the damaged text would never
        // be read.
        UserDefault::purgeSharedUserDefault();
        UserDefault* d = UserDefault::getInstance();
        EXPECT_FALSE(d->getBoolForKey("IsSoundOn"));
        EXPECT_FALSE(d->hasKey("IsSoundOn"));
        // Writing after a failed load must produce a complete, valid file, which the purge and the
        // second read confirm.
        d->setIntegerForKey("k", 1);
        UserDefault::purgeSharedUserDefault();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("k"), 1);
    }
}

TEST_F(UserDefaultTest, PurgeReadsTheFileAfresh) {
    UserDefault::getInstance()->setBoolForKey("IsConNotOn", true);
    // Changes the file behind the loaded instance, which keeps answering from memory until it is
    // purged.
    ASSERT_TRUE(FileUtils::writeFileWhole(UserDefault::getFilePath(),
                                          "tembolaria-user-defaults 1\nIsConNotOn\tfalse\n"));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("IsConNotOn"));  // still the loaded values
    UserDefault::purgeSharedUserDefault();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("IsConNotOn", true));
}

TEST_F(UserDefaultTest, AnUnwritableFolderKeepsValuesInMemory) {
    // The path runs through UserDefault.txt, which is made a plain file next, so the folder can
    // never be created.
    FileUtils::getInstance()->setWritablePath(cacheDir() + "UserDefault.txt/inside-a-file");
    ASSERT_TRUE(FileUtils::writeFileWhole(cacheDir() + "UserDefault.txt", "not a folder"));
    UserDefault::purgeSharedUserDefault();
    UserDefault* d = UserDefault::getInstance();
    d->setIntegerForKey("k", 5);
    EXPECT_EQ(d->getIntegerForKey("k"), 5);
    // The failed write is reported here, while the value set above stays readable.
    EXPECT_FALSE(d->flush());
}

}  // namespace
