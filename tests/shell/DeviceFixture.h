/*
 * Gives tests a Java side that answers the external path with the test's own cache folder. It is
 * installed once the engine is up and uninstalled before the engine goes, so a derived fixture
 * should call these SetUp and TearDown methods around its own work.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/EngineFixture.h"
#include "support/RecordingJava.h"

// A fresh engine plus a recording Java side whose activity names the test's cache folder.
class DeviceFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        java = RecordingJava::install();
        java->setAnswer("getExternalPath", cacheDir());
    }
    void TearDown() override {
        java->uninstall();
        EngineFixture::TearDown();
    }

    void writeCacheFile(const std::string& name, const std::string& text) const {
        std::ofstream(cacheDir() + name, std::ios::binary) << text;
    }
    bool isFolder(const std::string& name) const { return std::filesystem::is_directory(cacheDir() + name); }

    std::shared_ptr<RecordingJava> java;
};
