#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Sprite;
}

class GarbageCollector;

// One piece of litter on the map view: its picture and how many ticks it has lain there. It takes
// no touches itself; the map model's tap routing finds it.
class CustomMenu : public engine::Layer {
  public:
    static CustomMenu* create();
    bool init() override;

    // The picture becomes the item's child at (0, 0), in front of anything else in it.
    void menuWithItem(engine::Sprite* picture);
    engine::Sprite* getPicture() const { return picture; }

    void setGridObject(GarbageCollector* owner) { collector = owner; }
    GarbageCollector* getGridObject() const { return collector; }

    int getAge() const { return age; }
    void setAge(int ticks) { age = ticks; }

  private:
    engine::Sprite* picture = nullptr;      // a child
    GarbageCollector* collector = nullptr;  // not retained: the collector lives for the run
    int age = 0;
};
