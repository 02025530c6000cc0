#include "map/CoinObject.h"

CoinObject::CoinObject(int currencyType, int value, engine::Sprite* source)
    : currency(currencyType), amount(value), sourceSprite(source) {}

void CoinObject::parabolicaction(engine::Sprite*) { flying = true; }
