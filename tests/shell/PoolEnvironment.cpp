#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"

namespace {

// Tests build autoreleased trees without a director to end the frame; drain once at the end so
// the leak checker sees every object freed.
class DrainPoolAtEnd : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new DrainPoolAtEnd);

}  // namespace
