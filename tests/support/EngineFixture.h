#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh engine for every test: the clock in manual mode at a fixed instant, a temporary cache
// folder (removed afterwards), the package folder at the build's generated content, a director
// with no timers or actions, and the log captured (and still echoed to standard error).
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary cache folder, ending in "/".
    const std::string& cacheDir() const { return cacheDir_; }
    // A scratch folder of the test's own beside the cache folder, ending in "/".
    const std::string& scratchDir() const { return scratchDir_; }

    // Runs `frames` director steps of `dt` seconds, moving the clock along with them.
    void stepFrames(int frames, float dt);

    // Log lines written since SetUp.
    const std::vector<std::string>& logLines() const { return logLines_; }
    bool logContains(const std::string& text) const;

  private:
    std::string rootDir_;
    std::string cacheDir_;
    std::string scratchDir_;
    std::vector<std::string> logLines_;
};
