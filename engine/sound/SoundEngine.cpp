/*
 * Passes the game's music and effect calls on to a replaceable backend, after turning names into
 * paths. Calls reach the backend through backend(), which builds the SDL_mixer one when none is
 * set, so no setup call has to come first. Volumes and the effect id counter are kept here and not
 * in the backend, so they outlive a change of backend, and setBackend() hands the volumes to the
 * newcomer.
 */
#include "engine/sound/SoundEngine.h"

#include <algorithm>

#include "engine/data/FileUtils.h"
#include "engine/sound/SdlMixerSoundBackend.h"

namespace engine {

namespace {
SoundEngine* instance = nullptr;

float clampVolume(float v) {
    if (!(v >= 0.0f)) return 0.0f;  // NaN included
    return std::min(v, 1.0f);
}
}  // namespace

SoundEngine& SoundEngine::shared() {
    // Never destroyed at exit: the backend must be gone before SDL is, which end() sees to.
    if (!instance) instance = new SoundEngine();
    return *instance;
}

void SoundEngine::end() {
    // Only the backend goes. The object keeps its resolver, volumes and id counter, so references
    // from shared() stay valid.
    if (instance) instance->backend_.reset();
}

void SoundEngine::setBackend(std::unique_ptr<SoundBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

SoundBackend& SoundEngine::backend() {
    if (!backend_) setBackend(std::make_unique<SdlMixerSoundBackend>());
    return *backend_;
}

void SoundEngine::setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

std::string SoundEngine::resolve(const std::string& path) const {
    return resolver_ ? resolver_(path) : FileUtils::getInstance()->fullPathForFilename(path);
}

void SoundEngine::preloadBackgroundMusic(const std::string& path) { backend().preloadMusic(resolve(path)); }

void SoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    backend().playMusic(resolve(path), loop);
}

void SoundEngine::stopBackgroundMusic(bool releaseData) { backend().stopMusic(releaseData); }
void SoundEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void SoundEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
void SoundEngine::rewindBackgroundMusic() { backend().rewindMusic(); }
bool SoundEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void SoundEngine::setBackgroundMusicVolume(float volume) {
    // Stored before backend() is called: if that call has to build the backend, setBackend()
    // already passes on the new value.
    musicVolume_ = clampVolume(volume);
    backend().setMusicVolume(musicVolume_);
}

void SoundEngine::preloadEffect(const std::string& path) { backend().preloadEffect(resolve(path)); }

unsigned int SoundEngine::playEffect(const std::string& path, bool loop) {
    // The id is used up even when the backend refuses to play, so a failed start leaves a gap in
    // the numbering.
    unsigned int id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 means "nothing started"
    return backend().playEffect(id, resolve(path), loop) ? id : 0;
}

void SoundEngine::pauseEffect(unsigned int id) {
    // playEffect() answers 0 on failure, so its result can be passed here unchecked; a 0 does not
    // even build a backend.
    if (id) backend().pauseEffect(id);
}
void SoundEngine::resumeEffect(unsigned int id) {
    if (id) backend().resumeEffect(id);
}
void SoundEngine::stopEffect(unsigned int id) {
    if (id) backend().stopEffect(id);
}
void SoundEngine::pauseAllEffects() { backend().pauseAllEffects(); }
void SoundEngine::resumeAllEffects() { backend().resumeAllEffects(); }
void SoundEngine::stopAllEffects() { backend().stopAllEffects(); }
void SoundEngine::unloadEffect(const std::string& path) { backend().unloadEffect(resolve(path)); }

void SoundEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend().setEffectsVolume(effectsVolume_);
}

}  // namespace engine
