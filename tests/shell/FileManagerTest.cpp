/*
 * Exercises the start-up work on the cache folder: creating the game's directories, copying the
 * default pictures and looking for a saved session. The folders are real ones on disk, whereas the
 * picture copy is only a recorded Java call. Flags in the user defaults record that a step was
 * done, yet the two steps treat them differently: directories are restored on a later start,
 * pictures are not copied again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DeviceFixture.h"
#include "engine/data/UserDefault.h"
#include "shell/FileManager.h"

namespace {
using FileManagerTest = DeviceFixture;
}  // namespace

TEST_F(FileManagerTest, FirstStartCreatesTheLayout) {
    FileManager::getInstance()->createGameDirectories();
    for (const char* name : FileManager::kGameDirectories) EXPECT_TRUE(isFolder(name)) << name;
    // Pins the table's size, so adding or removing a directory has to be a deliberate change here
    // too.
    EXPECT_EQ(std::size(FileManager::kGameDirectories), 10u);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsDirectoriesCreated"));
}

TEST_F(FileManagerTest, LaterStartRestoresADeletedFolderAndKeepsTheRest) {
    FileManager* files = FileManager::getInstance();
    files->createGameDirectories();
    // A file in a folder that stays in place shows that the second run does not recreate or empty
    // existing folders.
    writeCacheFile("OwnerSession/SessionInfo.json", "{}");
    std::filesystem::remove_all(cacheDir() + "GameData");
    ASSERT_FALSE(isFolder("GameData"));

    engine::UserDefault::purgeSharedUserDefault();  // a new run reads the stored flag afresh
    // The flag must have survived the purge. Otherwise the next call would be just another first
    // start and would not test the restoring.
    ASSERT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsDirectoriesCreated"));
    files->createGameDirectories();
    EXPECT_TRUE(isFolder("GameData"));
    EXPECT_TRUE(files->isFileExist(cacheDir() + "OwnerSession/SessionInfo.json"));
}

TEST_F(FileManagerTest, NoCachePathCreatesNothingInTheWorkingFolder) {
    java->setAnswer("getExternalPath", std::string());
    const auto here = std::filesystem::current_path();
    // With an empty cache path, a folder name alone would be a relative path and land in the
    // working folder. Moving to the scratch folder makes such a stray folder visible.
    std::filesystem::current_path(scratchDir());
    FileManager::getInstance()->createGameDirectories();
    // Restored before the expectations, since the working folder belongs to the whole process and
    // later tests would inherit it.
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::is_empty(scratchDir()));
    EXPECT_TRUE(logContains("no cache folder"));
}

TEST_F(FileManagerTest, DefaultPicturesAreCopiedOnce) {
    FileManager* files = FileManager::getInstance();
    files->copyDefaultResourcesToCacheFolder();
    ASSERT_EQ(java->countOf("copyFilesToSdCard"), 1);
    EXPECT_EQ(java->lastCall("copyFilesToSdCard")->text(0), "DefaultResources/Images");
    EXPECT_EQ(java->lastCall("copyFilesToSdCard")->text(1), "Images");
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsDefaultResourcesCopied"));

    files->copyDefaultResourcesToCacheFolder();
    EXPECT_EQ(java->countOf("copyFilesToSdCard"), 1);
}

TEST_F(FileManagerTest, LocalSessionAndFileExistence) {
    FileManager* files = FileManager::getInstance();
    files->createGameDirectories();
    EXPECT_FALSE(files->isLocalSessionValid());
    EXPECT_FALSE(files->isFileExist(cacheDir() + "OwnerSession/SessionInfo.json"));
    writeCacheFile("OwnerSession/SessionInfo.json", "{}");
    EXPECT_TRUE(files->isLocalSessionValid());
    EXPECT_TRUE(files->isFileExist(cacheDir() + "OwnerSession/SessionInfo.json"));
}
