#pragma once

#include "engine/nodes/Sprite.h"

// The face of a shop tab (types 0 to 6) or filter button (-1 All, -2 New, -3 Featured), plain or
// selected. The shop uses the plain face as a button's normal image and the selected one as its
// disabled image.
class TkStoreCategory : public engine::Sprite {
  public:
    static TkStoreCategory* create(int type, bool selected);
    TkStoreCategory(int type, bool selected);

    int getType() const { return type; }
    bool getIsSelected() const { return selected; }

  private:
    int type;
    bool selected;
};
