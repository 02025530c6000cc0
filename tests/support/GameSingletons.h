#pragma once

// The game keeps its controllers, screens and map as process-wide singletons. A test that makes
// any of them (often without knowing: the root scene makes most) ends with this, and a fixture may
// start with it, so tests do not see each other's game in one process, whatever their order.
class GameSingletons {
public:
    // Destroys every game singleton that can be destroyed and clears the game's own globals.
    static void reset();
};
