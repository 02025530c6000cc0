/*
 * Spawns litter on the map, ages it and pays for what the player picks up. Each tick ages the
 * items present, removes those whose life is over and may then put a new one on a random empty
 * tile. A tap enters through touchUpdate and starts a flight, and the reward is paid when the item
 * lands. Membership in items decides whether an item still counts, so an expired one is neither
 * aged nor paid. Removal goes through removeMenu, which keeps items, the map's litterList and
 * aliveCount in step.
 */
#include "map/GarbageCollector.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/BaseGameLayer.h"
#include "map/CustomMenu.h"
#include "map/Garbage.h"
#include "map/Grid.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/MapRandom.h"

using namespace engine;

namespace {
constexpr int kGridSide = 40;
// As many draws as a 40 by 40 grid has tiles. Draws can repeat, so this does not visit each tile;
// it keeps the search from running forever on a full map.
constexpr int kMaxTileDraws = 1600;
constexpr float kFlightSpeed = 480;  // map units a second
constexpr float kFlightScale = 0.7f;
constexpr int kTicketsTarget = -98;
constexpr int kPointsTarget = -99;
}  // namespace

GarbageCollector::GarbageCollector() {
    items = Array::createRetained();
    stars = Array::createRetained();
    updateItemInfo();
}

GarbageCollector::~GarbageCollector() {
    // Flights still under way would call back into a collector that is gone.
    // The map view may be gone already, so the actions are stopped here, not by the removal.
    for (Ref* ref : *items) {
        auto* item = static_cast<CustomMenu*>(ref);
        // The map's litterList holds the item too, so it can outlive the collector; its pointer
        // back is cleared first.
        item->setGridObject(nullptr);
        item->stopAllActions();
        item->removeFromParentAndCleanup(true);
    }
    for (Ref* ref : *stars) {
        auto* star = static_cast<Sprite*>(ref);
        star->stopAllActions();
        star->removeFromParentAndCleanup(true);
    }
    safeRelease(items);
    safeRelease(stars);
    safeRelease(litterRecord);
}

void GarbageCollector::updateItemInfo() {
    // Ten ticks of life and a spawn every fifth tick: an item from tick 5 reaches age 10 on tick
    // 15 and is removed just before that tick's spawn.
    setTheValuesFromDict(10, 5, 5);
    createModelClass();
}

void GarbageCollector::setTheValuesFromDict(int lifeTicks, int spawnPeriodTicks, int maximumAlive) {
    life = lifeTicks;
    spawnPeriod = spawnPeriodTicks;
    maximum = maximumAlive;
}

void GarbageCollector::createModelClass() {
    // Lets go of the earlier record, so calling this again replaces it without a leak.
    safeRelease(litterRecord);
    litterRecord = new Garbage(1, 1, kObjectCode, "Garbage", "oc33", 10);
}

// ---- spawning

Point GarbageCollector::getRandomGridPoint() {
    MapLayer* map = MapLayer::getInstance();
    int row = 0;
    int col = 0;
    bool empty = false;
    for (int draw = 0; draw < kMaxTileDraws && !empty; ++draw) {
        row = static_cast<int>(MapRandom::draw() % kGridSide);
        col = static_cast<int>(MapRandom::draw() % kGridSide);
        const Grid* tile = map->getGrid(row, col);
        empty = tile && tile->isGridEmpty();
    }
    // A negative point says no empty tile was found; garbageCollectorSprite tests for it. On
    // success x carries the row and y the column.
    if (!empty) return Point(-1, -1);
    return Point(static_cast<float>(row), static_cast<float>(col));
}

CustomMenu* GarbageCollector::garbageCollectorSprite(int) {
    Sprite* picture = Sprite::create("dryLeaf.png");
    CustomMenu* item = CustomMenu::create();
    // The returns up to here come before the item is counted or listed, so a missing picture or a
    // full map leaves aliveCount as it was.
    if (!picture || !item) return nullptr;
    const Point tile = getRandomGridPoint();
    if (tile.x < 0 || tile.y < 0) return nullptr;

    MapLayer* map = MapLayer::getInstance();
    item->setPosition(map->getXY(static_cast<int>(tile.x), static_cast<int>(tile.y)));
    BaseGameLayer::getLayer()->addChild(item, kItemZ);
    ++aliveCount;
    item->menuWithItem(picture);
    const Size size = picture->getContentSize();
    item->setContentSize(Size(size.width * 2, size.height * 2));
    item->setGridObject(this);
    items->addObject(item);
    item->setTag(kItemTag);
    map->litterList->addObject(item);
    glowingAnimation(item);
    return item;
}

void GarbageCollector::glowingAnimation(CustomMenu* item) {
    if (!item) return;
    // Scaling about the centre makes the item pulse on the spot, between 0.4 and 0.6 of its size
    // in a cycle of 1.5 seconds.
    item->setAnchorPoint(Point(0.5f, 0.5f));
    item->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.7f, 0.4f), ScaleTo::create(0.8f, 0.6f))));
}

// ---- the tick

void GarbageCollector::updateObjectStatusOnEverySecond() {
    logDebug("%s", "updateObjectStatusOnEverySecond");
    ++tickCounter;
    // Every item present now ages once, also when one before it goes in this tick.
    std::vector<CustomMenu*> present;
    // Works on a copy because removeMenu takes items out of the list during the pass. Each is
    // retained so that it stays valid until its turn, and released right after.
    present.reserve(items->count());
    for (Ref* ref : *items) {
        ref->retain();
        present.push_back(static_cast<CustomMenu*>(ref));
    }
    for (CustomMenu* item : present) {
        updateCollectorStatus(item);
        item->release();
    }
    if (aliveCount > maximum) {
        // Held at 0 while too many are out, so once the number drops a full spawn period passes
        // before the next item.
        tickCounter = 0;
    } else if (spawnPeriod > 0 && tickCounter % spawnPeriod == 0) {
        garbageCollectorSprite(0);
    }
}

void GarbageCollector::updateCollectorStatus(CustomMenu* item) {
    if (!item || !items->containsObject(item)) return;
    // The age rises before it is compared, so with a life of 10 the item goes on its tenth tick.
    item->setAge(item->getAge() + 1);
    if (item->getAge() >= life) {
        item->setAge(0);
        removeMenu(item);
    }
}

void GarbageCollector::removeMenu(CustomMenu* item) {
    // A second call for the same item stops here, so aliveCount is lowered once per item.
    if (!item || !items->containsObject(item)) return;
    // The removals below may drop the last other reference while the item is still needed as an
    // argument, so one is held until the end.
    item->retain();
    item->removeFromParentAndCleanup(true);
    items->removeObject(item);
    MapLayer::getInstance()->litterList->removeObject(item);
    --aliveCount;
    item->release();
}

// ---- the pickup

void GarbageCollector::touchUpdate(CustomMenu* item) {
    if (!item || !items->containsObject(item)) return;
    garbageCollectorParabolicAnimation(item);
    MapHost::get().playEffect("Ticket_Kalimba_01.wav");
}

// Flight time in seconds: 960 map units at 480 a second take 2 seconds.
float GarbageCollector::calculateMovementSpeed(const Point& a, const Point& b) {
    return a.distance(b) / kFlightSpeed;
}

void GarbageCollector::garbageCollectorParabolicAnimation(CustomMenu* item) {
    MapHost& host = MapHost::get();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    // The item and the star are children of the view, so the target is converted to the view's
    // coordinates before distance and path are worked out.
    const Point target = view->convertToNodeSpace(host.getTokenTarget(kTicketsTarget));

    if (Sprite* picture = item->getPicture()) {
        if (Texture2D* ticket = TextureCache::getInstance()->addImage("Alerts/ticketFall.png")) {
            picture->setTexture(ticket);
            picture->setTextureRect(Rect(picture->getTextureRect().origin, ticket->getContentSize()));
        }
    }
    // A second tap lands here too: the first flight stops where the item is.
    item->stopAllActions();
    // Set once the pulse has stopped; a running ScaleTo would overwrite it.
    item->setScale(kFlightScale);
    const float d = calculateMovementSpeed(item->getPosition(), target);

    Sprite* star = Sprite::create("Alerts/Star.png");
    if (star) {
        star->setPosition(item->getPosition());
        star->setScale(kFlightScale);
        view->addChild(star, kFlightZ);
        // Listed so that the destructor can stop a star still in flight, whose callback points
        // back here.
        stars->addObject(star);
        const Point points = view->convertToNodeSpace(host.getTokenTarget(kPointsTarget));
        star->runAction(Sequence::create(EaseIn::create(MoveTo::create(d, points), d),
                                         CallFunc::create([this, star] { removeStarFallGarbage(star); })));
    }
    // Payment hangs on the item's landing, not on the star's, so a missing star picture costs the
    // player nothing. The item stays in items and goes on ageing while it flies.
    item->runAction(
        Sequence::create(EaseIn::create(MoveTo::create(d, target), d), CallFunc::create([this, item] {
                             // An item that expired meanwhile was removed with its flight.
                             if (!items->containsObject(item)) return;
                             removeMenu(item);
                             upadteScore();
                         })));
}

void GarbageCollector::removeStarFallGarbage(Sprite* star) {
    if (!star) return;
    // Keeps the star alive through both removals, either of which could drop its last reference.
    star->retain();
    star->removeFromParentAndCleanup(true);
    stars->removeObject(star);
    star->release();
}

void GarbageCollector::upadteScore() {
    MapHost& host = MapHost::get();
    // One pickup is worth 3 tickets and 1 point, and is reported to the quests under the litter's
    // code.
    host.updateScore(3, 0, 1, 0);
    host.updateQuests(0, kObjectCode);
}
