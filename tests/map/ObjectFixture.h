#pragma once

#include <cstdint>
#include <string>

#include "MapFixture.h"
#include "ObjectArtFiles.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "map/CoinObject.h"
#include "map/GameObject.h"

// The map with placed objects: art goes to the cache's "Images", the game clock can be set to any
// 32-bit value.
class ObjectFixture : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        ASSERT_TRUE(engine::FileUtils::createDirectory(images("")));
    }
    std::string images(const std::string& name) const { return cacheDir() + "Images/" + name; }

    // Puts the game clock at `value` (milliseconds as the game reads them).
    static void setGameClock(int32_t value) {
        const int64_t millis = (int64_t{1} << 32) * 400 + static_cast<uint32_t>(value);
        engine::Clock::setManual(millis * 1000);
    }
    static void advanceClockMillis(int64_t millis) { engine::Clock::advanceMicros(millis * 1000); }

    // Adds the object to the map view and the model's list, as the loaders do.
    template <class T>
    T* place(T* object, int row, int col, int z = 6) {
        object->autorelease();
        object->setPosition(row, col);
        view()->addChild(object, z);
        model()->objectList->addObject(object);
        return object;
    }
    CoinObject* token(std::size_t i) { return model()->tokenList->objectAtIndexAs<CoinObject>(i); }
};
