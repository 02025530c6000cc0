/*
 * Appends each backend call to a log and then updates a small state model of one music track and
 * the effects by id. A call is recorded before its outcome is decided, so failed and ineffective
 * calls appear in the log too. Paths marked missing make preload and play calls return false and
 * leave the model untouched. Queries read the model or the log without recording anything, and
 * clearing the log does not reset the model.
 */
#include "engine/sound/RecordingSoundBackend.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void RecordingSoundBackend::record(const std::string& op, const std::string& path, unsigned int id, bool loop,
                                   float volume) {
    // The values are matched to Call's fields by position, so the order of those fields must stay
    // in step. The release flag keeps its default here.
    calls_.push_back(Call{op, path, id, loop, volume});
}

std::vector<std::string> RecordingSoundBackend::lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) {
        std::string line = c.op;
        if (!c.path.empty()) line += " " + c.path;
        if (c.id) line += " #" + std::to_string(c.id);
        if (c.loop) line += " loop";
        if (c.release) line += " release";
        // Volume is chosen by operation name, not by value, so that a volume of zero is still
        // printed, as " 0.00".
        if (c.op == "setMusicVolume" || c.op == "setEffectsVolume") {
            char buf[32];
            std::snprintf(buf, sizeof buf, " %.2f", c.volume);
            line += buf;
        }
        out.push_back(line);
    }
    return out;
}

std::size_t RecordingSoundBackend::count(const std::string& op) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

// Unknown ids give false here and in isEffectPaused, so both being false means that the effect is
// not in the model at all.
bool RecordingSoundBackend::isEffectPlaying(unsigned int id) const {
    auto it = playing_.find(id);
    return it != playing_.end() && !it->second.paused;
}

bool RecordingSoundBackend::isEffectPaused(unsigned int id) const {
    auto it = playing_.find(id);
    return it != playing_.end() && it->second.paused;
}

// Also ends a paused track, but leaves a looping one alone. The track stays loaded, so resumeMusic
// can start it again.
void RecordingSoundBackend::finishMusic() {
    if (musicState_ != MusicState::Stopped && !musicLoop_) musicState_ = MusicState::Stopped;
}

bool RecordingSoundBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
    if (missing_.count(path)) return false;
    // Preloading the track that is already current keeps it playing or paused.
    if (musicPath_ != path) {
        musicState_ = MusicState::Stopped;  // loading another track drops the one before
        musicPath_ = path;
    }
    musicLoaded_ = true;
    return true;
}

// Playing always restarts the state as Playing, whatever it was, and replaces the loop flag even
// for the same path.
bool RecordingSoundBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, 0, loop);
    if (missing_.count(path)) return false;
    musicPath_ = path;
    musicLoaded_ = true;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    return true;
}

void RecordingSoundBackend::stopMusic(bool releaseData) {
    record("stopMusic");
    // record() has just added this call at the back, so the flag lands on the right entry.
    calls_.back().release = releaseData;
    musicState_ = MusicState::Stopped;
    // musicPath_ is kept; isMusicLoaded checks the loaded flag as well as the path.
    if (releaseData) musicLoaded_ = false;
}

void RecordingSoundBackend::pauseMusic() {
    record("pauseMusic");
    // Only a playing track can be paused; otherwise a stopped one would count as paused.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingSoundBackend::resumeMusic() {
    record("resumeMusic");
    // A stopped track that is still loaded starts again from its beginning.
    if (musicState_ == MusicState::Paused || (musicState_ == MusicState::Stopped && musicLoaded_)) {
        musicState_ = MusicState::Playing;
    }
}

void RecordingSoundBackend::rewindMusic() {
    record("rewindMusic");
    // A paused or stopped track plays after a rewind as long as it is loaded; with nothing loaded
    // only the log changes.
    if (musicLoaded_) musicState_ = MusicState::Playing;
}

bool RecordingSoundBackend::isMusicPlaying() { return musicState_ == MusicState::Playing; }

void RecordingSoundBackend::setMusicVolume(float volume) {
    record("setMusicVolume", {}, 0, false, volume);
    musicVolume_ = volume;
}

bool RecordingSoundBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    if (missing_.count(path)) return false;
    effects_.insert(path);
    return true;
}

bool RecordingSoundBackend::playEffect(unsigned int id, const std::string& path, bool loop) {
    record("playEffect", path, id, loop);
    if (missing_.count(path)) return false;
    effects_.insert(path);
    // Reusing an id replaces its previous entry. Effects do not end by themselves in this model:
    // an entry stays until it is stopped or its path is unloaded.
    playing_[id] = Playing{path, loop, false};
    return true;
}

void RecordingSoundBackend::pauseEffect(unsigned int id) {
    record("pauseEffect", {}, id);
    auto it = playing_.find(id);
    // An id that is not in the model is ignored, though the call is still logged.
    if (it != playing_.end()) it->second.paused = true;
}

void RecordingSoundBackend::resumeEffect(unsigned int id) {
    record("resumeEffect", {}, id);
    auto it = playing_.find(id);
    if (it != playing_.end()) it->second.paused = false;
}

void RecordingSoundBackend::stopEffect(unsigned int id) {
    record("stopEffect", {}, id);
    playing_.erase(id);
}

// Affects only the effects present now; one started afterwards begins unpaused.
void RecordingSoundBackend::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, p] : playing_) p.paused = true;
}

void RecordingSoundBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, p] : playing_) p.paused = false;
}

void RecordingSoundBackend::stopAllEffects() {
    record("stopAllEffects");
    // The effects stop but stay loaded, so effects_ is not touched.
    playing_.clear();
}

void RecordingSoundBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    effects_.erase(path);
    // Every playing instance of the path goes with it, since several ids may share one file.
    std::erase_if(playing_, [&](const auto& entry) { return entry.second.path == path; });
}

void RecordingSoundBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", {}, 0, false, volume);
    effectsVolume_ = volume;
}

}  // namespace engine
