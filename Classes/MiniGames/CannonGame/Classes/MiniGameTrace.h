#pragma once

#include "engine/base/Log.h"

// One trace line per mini-game method, "MiniGame::Class::method".
inline void miniGameTrace(const char* className, const char* method) {
    engine::logDebug("MiniGame::%s::%s", className, method);
}
