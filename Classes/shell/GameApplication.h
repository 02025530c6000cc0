#pragma once

#include "engine/app/Application.h"

// Set by the pause-sounds hook, cleared by the resume-sounds and foreground hooks: in the
// mini-game the resume-sounds hook resumes the engine only after a sound pause.
extern bool soundsPaused;

// The game's application: the engine calls these hooks at launch, on going to the background and
// back, and when its surface pauses or resumes sounds. The desktop program creates one and runs it.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationResumeSounds() override;
    void applicationPauseSounds() override;
};
