#pragma once

#include "engine/menus/Menu.h"

// The menu of one shop card. A card scrolled out of its viewport is not drawn, and it takes no
// tap either: a touch counts only inside the viewport the card hangs in, so a tap on the counters
// or the filters never buys the card of a row paged away under them.
class TkShopCardMenu : public engine::Menu {
  public:
    static TkShopCardMenu* createWithItem(engine::MenuItem* item);
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
};
