#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

// A temporary root holding a cache folder laid out as the game lays it out, a small package
// for the devserver (a catalogue and the pictures of object "o12"), the server's data folder and
// its request log; and the client pointed at the server with short time-outs.
class NetworkServerFixture : public ::testing::Test {
protected:
    static constexpr const char* kCatalogue = "{\"levels\":[{\"level\":\"1\"}],\"quests\":[]}";
    static constexpr const char* kApi = "/api/v1/tembolaria-dev-sandbox";

    void SetUp() override;
    void TearDown() override;

    // Starts the server with the extra switches and points the client at it.
    bool startServer(const std::vector<std::string>& switches = {});
    // The request targets the server logged since the last call.
    std::vector<std::string> newTargets();
    std::string cache() const { return root_ / "cache/"; }
    // Every file under the root apart from the server's own folders.
    std::vector<std::string> filesOutsideServer() const;

    NetTestFolder root_;
    DevServerProcess server_;
    std::size_t seenTargets_ = 0;
};
