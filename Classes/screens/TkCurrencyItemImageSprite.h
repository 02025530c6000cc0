#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// The picture of a banana-pack or conversion card, from the cache folder's "Images"; a spinner
// while the file is missing (not polled again: the next rebuild of the tab looks once more).
class TkCurrencyItemImageSprite : public engine::Sprite {
  public:
    static TkCurrencyItemImageSprite* create();
    bool setImageWithName(const std::string& name);

    // The spinner that stands in for a missing picture: the first frame of the dialogs'
    // activity indicator, put on `node` at `point` (its lower-left corner).
    static engine::Sprite* addSpinner(engine::Node* node, const engine::Point& point);
    static constexpr int kSpinnerTag = 2600;
};
