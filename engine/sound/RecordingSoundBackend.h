#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/SoundBackend.h"

namespace engine {

// A backend that makes no sound: it records every call and keeps a small model of what would be
// playing, so tests can ask both "what was asked" and "what is on now".
class RecordingSoundBackend : public SoundBackend {
public:
    struct Call {
        std::string op;    // the method's name, e.g. "playMusic"
        std::string path;  // empty when the call takes none
        unsigned int id = 0;
        bool loop = false;
        float volume = 0.0f;
        bool release = false;  // stopMusic that frees the track
    };

    // Calls that name this path fail, as for a missing or unreadable file.
    void markMissing(const std::string& path) { missing_.insert(path); }

    const std::vector<Call>& calls() const { return calls_; }
    // One line per call: op, then path, id, "loop" and volume where they apply.
    std::vector<std::string> lines() const;
    std::size_t count(const std::string& op) const;
    void clear() { calls_.clear(); }

    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoop_; }
    bool isMusicPaused() const { return musicState_ == MusicState::Paused; }
    bool isMusicLoaded(const std::string& path) const { return musicLoaded_ && musicPath_ == path; }
    bool isEffectLoaded(const std::string& path) const { return effects_.count(path) != 0; }
    bool isEffectPlaying(unsigned int id) const;
    bool isEffectPaused(unsigned int id) const;
    std::size_t playingEffectCount() const { return playing_.size(); }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // A track that does not loop ends by itself; tests say when.
    void finishMusic();

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    bool playEffect(unsigned int id, const std::string& path, bool loop) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopEffect(unsigned int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Playing {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    void record(const std::string& op, const std::string& path = {}, unsigned int id = 0, bool loop = false,
                float volume = 0.0f);

    std::vector<Call> calls_;
    std::set<std::string> missing_;
    std::string musicPath_;
    bool musicLoaded_ = false;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    std::set<std::string> effects_;
    std::map<unsigned int, Playing> playing_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
