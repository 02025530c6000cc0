/*
 * Swaps a recording backend into the shared sound engine, taking the reference before ownership
 * moves away.
 */
#include "support/RecordingSound.h"

#include <memory>

#include "engine/sound/SoundEngine.h"

engine::RecordingSoundBackend& useRecordingSound() {
    auto backend = std::make_unique<engine::RecordingSoundBackend>();
    engine::RecordingSoundBackend& ref = *backend;
    engine::SoundEngine::shared().setBackend(std::move(backend));
    return ref;
}
