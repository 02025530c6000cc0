#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sound/SoundBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Plays through SDL_mixer. The audio device is opened on first use; when it cannot be opened
// every call is a quiet no-op (one log line says so) and plays count as started. Files are told
// apart by their content, so an ".mp3" that holds a WAV plays as a WAV.
class SdlMixerSoundBackend : public SoundBackend {
public:
    SdlMixerSoundBackend() = default;
    ~SdlMixerSoundBackend() override;
    SdlMixerSoundBackend(const SdlMixerSoundBackend&) = delete;
    SdlMixerSoundBackend& operator=(const SdlMixerSoundBackend&) = delete;

    // Opens the device if not yet tried; false when the backend plays silence.
    bool open();
    bool isSilent() const { return tried_ && !opened_; }
    bool isEffectLoaded(const std::string& path) const { return chunks_.count(path) != 0; }
    bool isMusicLoaded(const std::string& path) const { return music_ && musicPath_ == path; }
    bool isEffectPlaying(unsigned int id) const;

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
    Mix_Chunk* loadChunk(const std::string& path);
    bool loadMusic(const std::string& path);
    void freeMusic();
    // The channel on which the effect still plays, or -1.
    int channelOf(unsigned int id) const;

    bool tried_ = false;
    bool opened_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoop_ = false;
    // Per channel: the effect last started there and the chunk it plays.
    std::vector<unsigned int> channelIds_;
    std::vector<Mix_Chunk*> channelChunks_;
    int musicVolume_ = 128;
    int effectsVolume_ = 128;
};

}  // namespace engine
