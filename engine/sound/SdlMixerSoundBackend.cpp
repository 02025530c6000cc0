/*
 * Plays music and effects through SDL_mixer, opening the audio device on the first preload or play
 * call. If that fails, those calls report success and the others do nothing, so the game goes on
 * without sound. Effects are cached as chunks by path, while a single music track is held at a
 * time. Two parallel tables, indexed by mixer channel, remember which id and chunk each channel
 * was last given, and channelOf() uses them to turn an id back into a channel. Volumes set before
 * the device opens are stored and applied by open().
 */
#include "engine/sound/SdlMixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/StandardErrorCapture.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

// Scales 0 to 1 onto the mixer's 0 to 128 and rounds to the nearest step: 0.7 gives 89.6, hence
// 90.
int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
}  // namespace

// Playback is halted before its data is freed, and the libraries are shut down in the reverse
// order of open(). When open() failed it has already undone its own steps.
SdlMixerSoundBackend::~SdlMixerSoundBackend() {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    freeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device is tried once only; later calls return the first result, so a failure is neither
// retried nor logged again.
bool SdlMixerSoundBackend::open() {
    if (tried_) return opened_;
    tried_ = true;
    std::string error;
    {
        // Without a device the sound system prints a page of its own complaints; they go to the
        // debug log, and the player reads one line.
        StandardErrorCapture quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // Copied into a string at once, as later SDL calls may overwrite the library's
            // message.
            error = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // decoders missing here only cost those formats
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                error = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    // Logged after the block above has closed, when the error capture is over.
    if (!error.empty()) {
        log("sound: no audio device (%s); the game runs silent", error.c_str());
        return false;
    }
    opened_ = true;
    int channels = Mix_AllocateChannels(kFirstChannels);
    // Sized by the count the mixer actually granted, so that a channel number is a valid index. Id
    // 0 marks a slot without an effect.
    channelIds_.assign(static_cast<std::size_t>(channels), 0);
    channelChunks_.assign(static_cast<std::size_t>(channels), nullptr);
    Mix_VolumeMusic(musicVolume_);
    Mix_Volume(-1, effectsVolume_);
    return true;
}

Mix_Chunk* SdlMixerSoundBackend::loadChunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    // Mix_LoadWAV_RW looks at the bytes, not the name, to pick the decoder.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log("sound: cannot load effect %s (%s)", path.c_str(), rw ? Mix_GetError() : SDL_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

// Returns at once when the track is already loaded, without disturbing its playback.
bool SdlMixerSoundBackend::loadMusic(const std::string& path) {
    if (music_ && musicPath_ == path) return true;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        log("sound: cannot load music %s (%s)", path.c_str(), rw ? Mix_GetError() : SDL_GetError());
        return false;
    }
    // The old track is stopped only once the new one has loaded, so a bad file leaves the current
    // music playing.
    Mix_HaltMusic();
    freeMusic();
    music_ = music;
    musicPath_ = path;
    return true;
}

void SdlMixerSoundBackend::freeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

// False means that the file could not be loaded; a missing device counts as success.
bool SdlMixerSoundBackend::preloadMusic(const std::string& path) {
    if (!open()) return true;
    return loadMusic(path);
}

bool SdlMixerSoundBackend::playMusic(const std::string& path, bool loop) {
    if (!open()) return true;
    if (!loadMusic(path)) return false;
    // Remembered because resumeMusic and rewindMusic may have to start the track again with the
    // same looping.
    musicLoop_ = loop;
    // The mixer takes -1 as repeat forever and 0 as play once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log("sound: cannot play music %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerSoundBackend::stopMusic(bool releaseData) {
    // Tests opened_ instead of calling open(), so stopping never opens the device.
    if (!opened_) return;
    Mix_HaltMusic();
    if (releaseData) freeMusic();
}

void SdlMixerSoundBackend::pauseMusic() {
    if (opened_) Mix_PauseMusic();
}

void SdlMixerSoundBackend::resumeMusic() {
    if (!opened_) return;
    // Mix_PlayingMusic also counts a paused track, so zero means that it was stopped or has ended.
    if (Mix_PlayingMusic() == 0) {
        // Stopped, not paused: a loaded track starts again from its beginning.
        if (music_) Mix_PlayMusic(music_, musicLoop_ ? -1 : 0);
        return;
    }
    Mix_ResumeMusic();
}

void SdlMixerSoundBackend::rewindMusic() {
    // Halting and playing again works for every format; Mix_RewindMusic does not.
    if (!opened_ || !music_) return;
    Mix_HaltMusic();
    Mix_PlayMusic(music_, musicLoop_ ? -1 : 0);
}

bool SdlMixerSoundBackend::isMusicPlaying() {
    // The paused check is needed for the same reason: a paused track would otherwise count as
    // playing.
    return opened_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerSoundBackend::setMusicVolume(float volume) {
    musicVolume_ = mixerVolume(volume);
    if (opened_) Mix_VolumeMusic(musicVolume_);
}

bool SdlMixerSoundBackend::preloadEffect(const std::string& path) {
    if (!open()) return true;
    return loadChunk(path) != nullptr;
}

bool SdlMixerSoundBackend::playEffect(unsigned int id, const std::string& path, bool loop) {
    if (!open()) return true;
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk) return false;
    // Channel -1 asks for the first free one; the result is negative when none is free.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelIds_.size()) < kMostChannels) {
        // Every channel busy: grow once and try again.
        int channels = Mix_AllocateChannels(kMostChannels);
        // Newly allocated channels start at full volume, so the effects volume has to be applied
        // again.
        Mix_Volume(-1, effectsVolume_);
        // Existing slots keep their ids, so effects already playing can still be found. The tables
        // now reach the limit tested above, which prevents further growth.
        channelIds_.resize(static_cast<std::size_t>(channels), 0);
        channelChunks_.resize(static_cast<std::size_t>(channels), nullptr);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) {
        log("sound: no free channel for %s", path.c_str());
        return false;
    }
    // Overwrites whatever finished effect used this channel before, whose id then no longer
    // resolves.
    channelIds_[static_cast<std::size_t>(channel)] = id;
    channelChunks_[static_cast<std::size_t>(channel)] = chunk;
    return true;
}

// Finds the channel that still plays this id, or -1. Slots are not cleared when an effect ends by
// itself, so a matching id is not enough: the channel must be active and still hold the recorded
// chunk. Mix_Playing also reports paused channels, which is how resumeEffect finds its effect.
int SdlMixerSoundBackend::channelOf(unsigned int id) const {
    if (!opened_ || id == 0) return -1;
    for (std::size_t c = 0; c < channelIds_.size(); ++c) {
        int ch = static_cast<int>(c);
        if (channelIds_[c] == id && Mix_Playing(ch) && Mix_GetChunk(ch) == channelChunks_[c]) return ch;
    }
    return -1;
}

bool SdlMixerSoundBackend::isEffectPlaying(unsigned int id) const { return channelOf(id) >= 0; }

void SdlMixerSoundBackend::pauseEffect(unsigned int id) {
    // An effect that has already ended gives -1, which makes the call a no-op, as in resumeEffect
    // and stopEffect.
    int ch = channelOf(id);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlMixerSoundBackend::resumeEffect(unsigned int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlMixerSoundBackend::stopEffect(unsigned int id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerSoundBackend::pauseAllEffects() {
    if (opened_) Mix_Pause(-1);
}

void SdlMixerSoundBackend::resumeAllEffects() {
    if (opened_) Mix_Resume(-1);
}

void SdlMixerSoundBackend::stopAllEffects() {
    if (opened_) Mix_HaltChannel(-1);
}

// Several channels may hold the same chunk, so the whole table is searched before the chunk is
// freed.
void SdlMixerSoundBackend::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel still mixes it.
    for (std::size_t c = 0; c < channelChunks_.size(); ++c) {
        if (channelChunks_[c] != it->second) continue;
        int ch = static_cast<int>(c);
        // The table may lag behind the mixer, so the channel is halted only if it really holds
        // this chunk.
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        // Cleared so that the freed address cannot match a later chunk allocated at the same
        // place.
        channelChunks_[c] = nullptr;
        channelIds_[c] = 0;
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlMixerSoundBackend::setEffectsVolume(float volume) {
    effectsVolume_ = mixerVolume(volume);
    // Channel -1 sets every channel, including those already playing.
    if (opened_) Mix_Volume(-1, effectsVolume_);
}

}  // namespace engine
