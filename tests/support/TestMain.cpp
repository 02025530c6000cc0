#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"

namespace {

// Tests build autoreleased objects without a director to end the frame; drain once at the end so
// the leak checker sees every object freed.
class DrainPoolAtEnd : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

}  // namespace

// Every test program runs headless: no window system, no sound card.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DrainPoolAtEnd);
    return RUN_ALL_TESTS();
}
