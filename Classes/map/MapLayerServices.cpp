// Small services of the map model that the rest of the game calls.
#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/CoinObject.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"

using namespace engine;

namespace {
constexpr int kDay = 86400000;
constexpr int kTwoDays = 172800000;
// An object with this many seconds or fewer left to build no longer counts as under construction.
constexpr int kHammerSeconds = 6;
}  // namespace

// Moves the reward streak on according to the time since the last reward. Up to a day, nothing
// changes. Between one and two days the streak goes on: after 30 hours day 3 becomes day 4, and
// day 5 wraps to day 1. Beyond two days, say after 50 hours, it starts again at day 1.
void MapLayer::processUserDailyReward(long lastRewardTime, int) {
    // Cut to 32 bits to match the map clock, which elapsedMillis() compares it with.
    const auto last = static_cast<int32_t>(lastRewardTime);
    // A save older than the clock spans restarts the streak, whatever its time stamp reads.
    const long long since = savedLongAgo ? BaseGameLayer::kClockSpanMillis
                                         : BaseGameLayer::elapsedMillis(BaseGameLayer::getCurrentTimeinMillis(), last);
    if (since > kDay && since < kTwoDays) {
        rewardTimeStamp = BaseGameLayer::getCurrentTimeinMillis();
        rewardedDay = rewardedDay + 1 > 5 ? 1 : rewardedDay + 1;
    } else if (since > kTwoDays) {
        rewardTimeStamp = BaseGameLayer::getCurrentTimeinMillis();
        rewardedDay = 1;
    } else {
        return;
    }
    // Reached only when the day was advanced or restarted, and the time stamp was renewed with it,
    // so one reward is announced per step of the streak.
    MapHost::get().setDailyRewardDue(rewardedDay);
}

// Adds to the totals for time away: type 0 is tickets, 1 bananas, 2 points, and another type is
// ignored. The totals keep growing until MapViewBridge::clearOfflineScores() zeroes them.
void MapLayer::addOfflineScores(int amount, int type) {
    switch (type) {
        case 0:
            offlineTickets += amount;
            break;
        case 1:
            offlineBananas += amount;
            break;
        case 2:
            offlinePoints += amount;
            break;
        default:
            break;
    }
}

// Cost type 0 shows the bolts on every fourth purchase: the count passes 1, 2 and 3 silently, then
// 4 plays them and resets it. The count belongs to the map, so purchases at different stalls add
// up. Cost type 1 shows them at once and leaves the count alone.
void MapLayer::updateBoltsData(GameObject* stall, int costType) {
    if (!stall) return;
    if (costType == 0) {
        if (++ticketProductsCount > 3) {
            stall->showBoltsAnimation(1);
            ticketProductsCount = 0;
        }
    } else if (costType == 1) {
        stall->showBoltsAnimation(1);
    }
}

// True as soon as one object in state 1 has more than six seconds left: 7 counts, 6 does not.
bool MapLayer::IsAnyObjectInConstructionState() const {
    for (Ref* ref : *objectList) {
        auto* object = dynamic_cast<GameObject*>(ref);
        if (object && object->getObjectState() == 1 && object->getBalenceConstructionTime() > kHammerSeconds)
            return true;
    }
    return false;
}

// Saves first, then redraws the finished stalls, categories 5 (business) and 6 (food) in state 2.
// Old children are removed before render(), or new bubbles would pile up on them.
void MapLayer::updateObjectsBubble() {
    MapHost::get().saveGameProgress(false);
    for (std::size_t i = 0; i < objectList->count(); ++i) {
        auto* object = dynamic_cast<GameObject*>(objectList->objectAtIndex(i));
        if (!object) continue;
        const int category = object->getCatogeryCode();
        if ((category == 5 || category == 6) && object->getObjectState() == 2) {
            // Keeps the object alive while its children are torn down and rebuilt.
            object->retain();
            object->removeAllChildrenWithCleanup(true);
            object->render();
            object->release();
        }
    }
}

void MapLayer::showInsufficientBalanceAlert(int type, int amount) {
    if (type < 0 || type > 2) return;
    MapHost::get().showInsufficientMoneyAlert(type, amount, "");
}

// Angles run clockwise from straight up: 0 gives (0, 10) and 90 gives (10, 0). Diagonals move 10
// on both axes, so they cover a longer way. An angle not listed gives no movement.
Point MapLayer::getArrowMovementPtsBasedOnAngle(int angle, bool) {
    switch (angle) {
        case 0:
            return Point(0, 10);
        case 45:
            return Point(10, 10);
        case 90:
            return Point(10, 0);
        case 135:
            return Point(10, -10);
        case 180:
            return Point(0, -10);
        case -45:
            return Point(-10, 10);
        case -90:
            return Point(-10, 0);
        case -135:
            return Point(-10, -10);
        default:
            return Point(0, 0);
    }
}

void MapLayer::creditIncomeInFlight() {
    // Bars first: what they pay now goes straight to the balances, like the tokens below.
    for (std::size_t i = 0; i < objectList->count(); ++i)
        if (auto* object = dynamic_cast<GameObject*>(objectList->objectAtIndex(i)))
            object->settleCollectionBar();
    // Works on the front entry until the list is empty, so each pass must take that entry out or
    // the loop would not end.
    while (!tokenList->empty()) {
        auto* token = dynamic_cast<CoinObject*>(tokenList->objectAtIndex(0));
        if (!token) {
            tokenList->removeObjectAtIndex(0);
            continue;
        }
        // coinDisappear() may drop the list's reference, and the pointer is still compared
        // afterwards.
        token->retain();
        token->coinDisappear(token->tokenSprite);
        // A token that could not leave the list by itself (it arrived already) goes here.
        if (tokenList->count() && tokenList->objectAtIndex(0) == token) tokenList->removeObjectAtIndex(0);
        token->release();
    }
}
