#pragma once

#include "engine/nodes/Layer.h"

// The snapshot dialog. For now only its lifetime: made on first use, released on quit.
class SnapShotView : public engine::Layer {
public:
    static SnapShotView* getInstance();
    static void destroyInstance();
    static bool exists();

private:
    SnapShotView() = default;
};
