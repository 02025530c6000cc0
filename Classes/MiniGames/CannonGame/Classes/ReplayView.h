#pragma once

#include "engine/base/Ref.h"

class FlashFile;
class GameWorld;

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

// The dormant level-completed panel: score, trampoline, bonus and total, with level selection,
// replay and next-level buttons.
class ReplayView : public engine::Ref {
public:
    ReplayView() = default;
    ~ReplayView() override;
    void initView(FlashFile* rootLayer, GameWorld* world, bool withPanel);
    engine::LayerColor* getLayer() const { return layer; }

private:
    engine::LayerColor* layer = nullptr;  // retained
    engine::Label* values[3] = {nullptr, nullptr, nullptr};
};
