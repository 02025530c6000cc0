#pragma once

#include "engine/sound/RecordingSoundBackend.h"

// Puts a fresh recording backend behind the engine's sound module and answers it; the module
// owns it until the next backend replaces it.
engine::RecordingSoundBackend& useRecordingSound();
