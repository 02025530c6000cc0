#include "shell/GameController.h"

#include "engine/SoundEngine.h"
#include "shell/DeviceHandler.h"

namespace {

// Effects in the cache folder's "Images", in the order they are loaded.
constexpr const char* kCachedEffects[] = {
    "/Train_Whistle.mp3", "/o256_sound.wav", "/o267_sound.wav", "/o273_sound.wav", "/o311_sound.wav",
    "/o312_sound.wav",    "/o313_sound.wav", "/o254_sound.wav", "/fanfare3.wav",   "/Ticket_Kalimba_01.wav",
    "/ZLC_Generic_7.wav",
};
// The mini-game's camera click, from the package.
constexpr const char* kCameraEffect = "Cannon_images/Music/camera1.wav";
constexpr const char* kHammerEffect = "/Hammer_FX_01.mp3";
// Dropped on quit as well, though nothing here preloads them.
constexpr const char* kUnloadedOnly[] = {"/o326_sound.wav", "/o320_sound.wav", "/o325_sound.wav"};

std::string cachedImages() { return DeviceHandler::getInstance()->getCachePath() + "Images"; }

}  // namespace

void GameController::preloadMusicEffects() {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    const std::string images = cachedImages();
    sound.preloadBackgroundMusic(images + "/Roman_Modern_Theme.mp3");
    for (const char* name : kCachedEffects) sound.preloadEffect(images + name);
    sound.preloadEffect(kCameraEffect);
    sound.preloadEffect(images + kHammerEffect);
}

void GameController::unloadMusicEffects() {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    DeviceHandler::getInstance()->stopBackGroundMusic();
    const std::string images = cachedImages();
    for (const char* name : kCachedEffects) sound.unloadEffect(images + name);
    sound.unloadEffect(kCameraEffect);
    sound.unloadEffect(images + kHammerEffect);
    for (const char* name : kUnloadedOnly) sound.unloadEffect(images + name);
}
