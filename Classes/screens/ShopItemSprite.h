#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// One card of the shop's grid. For now only its code and the marking that points the player at
// it; the card's pictures, prices and buttons come with the shop itself.
class ShopItemSprite : public engine::Sprite {
public:
    static ShopItemSprite* create(const std::string& code);

    const std::string& getCode() const { return code; }
    // The marking that the shop puts on a card it was asked to show.
    void setEnableUserIdentification(bool enabled) { userIdentification = enabled; }
    bool isUserIdentificationEnabled() const { return userIdentification; }

private:
    std::string code;
    bool userIdentification = false;
};
