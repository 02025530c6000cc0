#pragma once

#include "engine/base/Ref.h"

// The mini-game's level and score store. For now only its lifetime: made on first use, released
// by the root scene on quit.
class ScoreAndLevel : public engine::Ref {
public:
    static ScoreAndLevel* sharedGameLayer();
    static void destroyInstance();
    static bool exists();

private:
    ScoreAndLevel() = default;
};
