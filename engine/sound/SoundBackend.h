#pragma once

#include <string>

namespace engine {

// What the sound module asks of whatever makes the noise. Paths arrive resolved; effect ids are
// handed out by SoundEngine, so every backend numbers effects the same way.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Music: one track at a time. Failures answer false and leave the previous state alone.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // releaseData frees the loaded track; without it a later play of the same track needs no load.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Starts the current track again from its beginning.
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    // 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;

    // Effects: short sounds, several at once.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual bool playEffect(unsigned int id, const std::string& path, bool loop) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Stops what still plays of the effect and frees it; an effect never loaded is ignored.
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
