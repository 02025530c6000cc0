#include "screens/TkShip.h"

#include "engine/base/Array.h"

TkShip* TkShip::getInstance() {
    static TkShip* ship = [] {
        TkShip* made = new TkShip();
        made->init();
        return made;
    }();
    return ship;
}

TkShip::TkShip() : shipItemsEntitiesArray(engine::Array::createRetained()) {}

TkShip::~TkShip() { engine::safeRelease(shipItemsEntitiesArray); }

void TkShip::updateShipItems() { ++itemRebuilds; }

void TkShip::update(float) { ++updates; }
