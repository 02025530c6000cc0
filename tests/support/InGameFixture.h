#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Point.h"
#include "support/DevServerProcess.h"

class FoodGameObject;
class GameApplication;
namespace engine {
class Node;
}

// The real game in this process, headless against the local game server, with folders of its own
// for the server, the cache and the cloud. A derived fixture picks its window, whether the player
// returns past the first-city tutorial, and what more the server is started with; a parameterised
// one adds ::testing::WithParamInterface beside it.
class InGameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What the derived fixture changes.
    virtual std::string folderTag() const { return "ingame"; }
    virtual std::pair<int, int> windowSize() const { return {960, 640}; }
    // A returning player's save: the plain circus, no tutorial over it.
    virtual bool returningPlayer() const { return true; }
    virtual std::vector<std::string> extraServerArguments() const { return {}; }

    // What the game keeps for the process: a run here starts as a fresh program would.
    static void resetProcessState();

    // Frames of the fixture's interval, the clock moving with them.
    void frames(int n) { frames(n, frameSeconds); }
    void frames(int n, double seconds);
    // Launches the game and runs it to the circus, with the starter layout taken off the map.
    void runToCircus(GameApplication& app);
    // The same, with no tutorial over the circus.
    void startGame(GameApplication& app);
    // A popcorn cart on the map, open for business.
    static FoodGameObject* placeCart();

    // A tap at a window point (origin bottom-left) and one at a node's centre.
    static void tapWindow(const engine::Point& gl);
    static void tapNode(const engine::Node* node);

    // A rectangle of the window by its edges, and one inside another up to the layout's rounding.
    struct Box {
        float left, bottom, right, top;
    };
    static bool inside(const Box& inner, const Box& outer) {
        constexpr float slack = 1.5f;
        return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
               inner.bottom >= outer.bottom - slack && inner.top <= outer.top + slack;
    }

    std::string cache() const { return (root / "cache").string(); }
    // Where a screenshot goes: TEMBOLARIA_SHOT_DIR when set, to keep it, or the fixture's folder.
    std::string shotPath(const std::string& file) const;
    // Saves the window's picture there; the path, for reading it back.
    std::string saveShot(const std::string& file) const;

    std::filesystem::path root;
    DevServerProcess server;
    double frameSeconds = 1.0 / 30.0;
};
