#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sound/SoundBackend.h"

namespace engine {

// The engine's sound module: background music and effects. One per process; the backend behind
// it can be replaced (tests install a recording one). Without a backend of its own it plays
// through SDL_mixer, which falls back to silence when there is no audio device.
class SoundEngine {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    static SoundEngine& shared();
    // The same, shaped like the engine's other singletons.
    static SoundEngine* getInstance() { return &shared(); }
    // Frees the backend and the sounds it holds; the next call starts afresh.
    static void end();

    // Takes the backend over; null goes back to the default on next use.
    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend();
    // Turns the names the game passes into file paths (relative names against the package).
    // Without one of its own it asks FileUtils.
    void setPathResolver(PathResolver resolver);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    // The id of the effect started, or 0 when nothing could be started.
    unsigned int playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

private:
    SoundEngine() = default;
    std::string resolve(const std::string& path) const;

    std::unique_ptr<SoundBackend> backend_;
    PathResolver resolver_;
    unsigned int nextEffectId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
