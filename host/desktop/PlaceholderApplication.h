#pragma once

#include "engine/Application.h"

// Stands in for the game's application until the root scene's own exists in this tree: an empty
// circus-coloured scene at the game's start-up frame rate.
class PlaceholderApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
