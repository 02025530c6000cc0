#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"

// A test of whole runs of the program: a fresh temporary folder each, `root` with a trailing "/",
// removed afterwards; ProgramRun's helpers by their plain names.
class ProgramRunTest : public ::testing::Test, protected ProgramRun {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tembolaria-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
    }
    void TearDown() override {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }

    std::string root;
};
