#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "shell/GameApplication.h"
#include "support/DevServerProcess.h"

// The real game in this process, headless against the local game server, laid out for the size
// it was started at: a new player under the first-city tutorial, or a returning player whose Rome
// is a full circus that the game's own loader read from the saved game. The game's singletons live
// for the process, so one game is open at a time: asking for another size or player closes it and
// starts the other, and benchmarks are listed so that each start serves a run of them.
class BenchGame {
public:
    enum class Player { New, FullCircus };

    // The game at this window size for this player; null when it did not reach the circus map.
    static BenchGame* open(int width, int height, Player player);
    // Fills the skip message of a benchmark whose game did not open.
    static bool ready(BenchGame* game, benchmark::State& state);

    // One whole frame of the game: timers, actions, drawing and the pool, the clock moving with it.
    static void frame(double seconds);
    // Frames of the director's own interval for the length of time given.
    static void run(double seconds);
    // The frame interval the game asks for now, and the ratio counter of a benchmark of frames.
    static double interval();
    static benchmark::Counter ratio(benchmark::State& state, double interval);

    // The dialogs on the HUD, and closing them all through OK as a player would.
    static int openDialogs();
    static void closeDialogs();

    int width() const { return width_; }
    int height() const { return height_; }
    // Objects the saved full circus holds, and how many the game placed when it loaded it.
    int savedObjects() const { return savedObjects_; }
    int loadedObjects() const;

    ~BenchGame();

private:
    BenchGame() = default;
    bool start();
    bool launch();
    void close();
    static void resetProcessState();
    void copyPacks();
    void stirTheCircus();

    int width_ = 0;
    int height_ = 0;
    Player player_ = Player::New;
    int savedObjects_ = 0;
    std::filesystem::path root_;
    DevServerProcess server_;
    std::unique_ptr<GameApplication> app_;
};
