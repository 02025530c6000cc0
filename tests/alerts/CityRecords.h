/*
 * Builds city records in the catalogue's dictionary layout for the alert tests. makeCity turns
 * plain values into one autoreleased record, and fillCities replaces a list's contents with six of
 * them, in an order where a city's id is its index plus one.
 */
#pragma once

#include <string>

#include "catalogue/CityEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

// The catalogue's cities as the sample catalogue has them: code, name, unlock level.
inline CityEntity* makeCity(const std::string& code, const std::string& name, int level, int tickets = 0,
                            int bananas = 0) {
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString(code, "code");
    entry->setString(name, "label");
    entry->setString("1", "status");
    engine::Dictionary* step = engine::Dictionary::create();
    // Numbers are stored as text, as the catalogue has them.
    step->setString(std::to_string(level), "level_id");
    step->setString("1", "count");
    engine::Array* levels = engine::Array::create();
    levels->addObject(step);
    entry->setObject(levels, "levels");
    engine::Dictionary* price = engine::Dictionary::create();
    price->setString(std::to_string(tickets), "ticketStubs");
    price->setString(std::to_string(bananas), "gems");
    engine::Dictionary* first = engine::Dictionary::create();
    // The key cost appears twice: the outer one holds a list of steps, and each step holds its
    // price under the same name.
    first->setObject(price, "cost");
    engine::Array* costs = engine::Array::create();
    costs->addObject(first);
    entry->setObject(costs, "cost");
    auto* city = new CityEntity(entry);
    // The caller gets no reference of its own and has to retain the city or put it into a list.
    city->autorelease();
    return city;
}

// Rome 1, Paris 4, Moscow 8, London 12, NYC 16 and the pseudo-city "All" last.
inline void fillCities(engine::Array* cities) {
    cities->removeAllObjects();
    cities->addObject(makeCity("o85", "Rome", 1));
    cities->addObject(makeCity("o86", "Paris", 4));
    cities->addObject(makeCity("o87", "Moscow", 8));
    cities->addObject(makeCity("o88", "London", 12));
    cities->addObject(makeCity("o89", "NYC", 16));
    cities->addObject(makeCity("o526", "All", 1));
}
