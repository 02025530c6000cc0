#pragma once

#include <cstdint>
#include <string>

class GameController;

// A saved Rome that is a full circus: the big top in the middle of the 40 x 40 grid and, round it,
// cells of 3 x 3 tiles each holding one decoration, fun attraction, act, food stall or business
// stall of the catalogue, every third one mirrored. Each object is anchored on the far corner of
// its footprint, as the game saves it, so the game's loader places every one of them.
class FullCircusSave {
public:
    // Writes "SessionInfo.json" and "romeSession.json" under cacheFolder/OwnerSession for a game
    // whose catalogue is loaded; answers the number of objects saved, or -1 when a file failed.
    static int write(GameController& game, const std::string& cacheFolder, int64_t clockMillis);
};
