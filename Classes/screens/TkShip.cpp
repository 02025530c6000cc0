#include "screens/TkShip.h"

#include "engine/Array.h"

TkShip* TkShip::getInstance() {
    static TkShip* ship = new TkShip();
    return ship;
}

TkShip::TkShip() : shipItemsEntitiesArray(engine::Array::createRetained()) {}

TkShip::~TkShip() { engine::safeRelease(shipItemsEntitiesArray); }
