#pragma once

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Sprite;
}  // namespace engine

class CustomMenu;
class Garbage;

// The litter of the circus map: a dry leaf spawns on a random free tile every few ticks and lies
// there for a while; a tapped one turns into a ticket that flies to the HUD's ticket counter while
// a star flies to the points counter, and the player is paid on arrival. Made once per run by the
// map model, which drives its tick and hands it the tapped items.
class GarbageCollector : public engine::Ref {
  public:
    static constexpr int kItemTag = -96;
    static constexpr int kItemZ = 5;
    static constexpr int kFlightZ = 1607;
    static constexpr const char* kObjectCode = "o251";

    // A collector with its values set and no litter yet; the caller owns the one reference.
    GarbageCollector();
    ~GarbageCollector() override;

    void updateItemInfo();
    void setTheValuesFromDict(int lifeTicks, int spawnPeriodTicks, int maximumAlive);
    void createModelClass();

    // Spawns one item on a random free tile; null when no free tile was drawn. The argument is
    // not used.
    CustomMenu* garbageCollectorSprite(int unused);
    // A random tile that isGridEmpty as (row, column), or (-1, -1) after the draws run out.
    engine::Point getRandomGridPoint();
    // The item's endless pulsing.
    void glowingAnimation(CustomMenu* item);

    // The once-a-second tick: ages every item, removes the expired ones and spawns new litter.
    virtual void updateObjectStatusOnEverySecond();
    void updateCollectorStatus(CustomMenu* item);

    // The pickup of an item the tap routing has lifted: the flight to the HUD and its sound.
    void touchUpdate(CustomMenu* item);
    void garbageCollectorParabolicAnimation(CustomMenu* item);
    // Seconds a flight from a to b takes.
    static float calculateMovementSpeed(const engine::Point& a, const engine::Point& b);

    // Action callbacks.
    void removeMenu(CustomMenu* item);
    void removeStarFallGarbage(engine::Sprite* star);
    void upadteScore();

    engine::Array* getItems() const { return items; }
    int getAliveCount() const { return aliveCount; }
    int getTickCounter() const { return tickCounter; }
    int getLife() const { return life; }
    int getSpawnPeriod() const { return spawnPeriod; }
    int getMaximum() const { return maximum; }
    Garbage* getLitterRecord() const { return litterRecord; }

  private:
    engine::Array* items = nullptr;  // CustomMenu, retained
    engine::Array* stars = nullptr;  // stars in flight, retained until they land
    int aliveCount = 0;
    int tickCounter = 0;
    int life = 0;
    int spawnPeriod = 0;
    int maximum = 0;
    Garbage* litterRecord = nullptr;  // retained
};
