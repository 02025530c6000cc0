#include "screens/ShopItemSprite.h"

ShopItemSprite* ShopItemSprite::create(const std::string& code) {
    auto* card = new ShopItemSprite();
    card->init();
    card->code = code;
    card->autorelease();
    return card;
}
