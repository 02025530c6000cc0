// The income side of a placed object: the collection bar, the tokens it pops, and income and
// charges applied at once.
#include <cmath>

#include "catalogue/BaseEntity.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/nodes/ProgressTimer.h"
#include "map/BaseGameLayer.h"
#include "map/CoinObject.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
constexpr int kBarTutorialStep = 9;
constexpr float kBarSeconds = 0.8f;

// An image that cannot be loaded is replaced by an empty sprite, so callers can read sizes and add
// children without a null test; the bar then runs with a blank part.
Sprite* pictureOrEmpty(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    return sprite ? sprite : Sprite::create();
}

// Currency codes used throughout: 0 tickets, 1 bananas, 2 points. Other codes read as a balance of
// 0, so callers that must tell them apart check the range first.
int balanceOf(int currency) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    switch (currency) {
        case 0:
            return wallet->getTicketStubs();
        case 1:
            return wallet->getBananas();
        case 2:
            return wallet->getPoints();
        default:
            return 0;
    }
}
}  // namespace

// Dims the object and runs a radial bar over it; when the bar is full, removeProgressBar pops the
// tokens. The amounts and show flags are read only at that end, so they must be set before this
// call and hold until then.
void GameObject::coinAnimation() {
    MapHost& host = MapHost::get();
    setOpacity(90);
    host.playEffect("ZLC_Generic_7.wav");

    const Size size = getContentSize();
    Sprite* background = pictureOrEmpty("Collecting_bg.png");
    background->setAnchorPoint(Point(0, 0));
    const Size bg = background->getContentSize();
    // The anchor is the lower-left corner, so half the background's width is taken off to centre
    // it: an object 100 wide and a background 40 wide give x = 30. The bar starts 13 below the
    // object's top edge.
    background->setPosition(Point(size.width / 2 - bg.width / 2, size.height - 13));
    // Takes an earlier bar off before the new one gets the same tag. Its indicator outlives this,
    // because collectionIndicator still holds it, and can be stopped further down.
    removeChildByTag(kCollectionBarTag, true);
    addChild(background, 0, kCollectionBarTag);
    ProgressTimer* indicator = ProgressTimer::create(pictureOrEmpty("Collection_Bar.png"));
    indicator->setType(ProgressTimerType::Radial);
    indicator->setPosition(Point(bg.width / 2, bg.height / 2));
    background->addChild(indicator);
    Sprite* icon = pictureOrEmpty("ticketsIcon.png");
    icon->setPosition(Point(bg.width / 2, bg.height / 2));
    background->addChild(icon);

    TutorialController* tutorial = MapLayer::getInstance()->getTutorialController();
    // The step waits for the object it points at: a stall's sale in the meantime is not it.
    if (tutorial && host.getTutorialStepCode(tutorial) == kBarTutorialStep &&
        host.getTapTargetObjectId(tutorial) == getObjectId()) {
        host.removeTutorialStep(tutorial);
        if (Node* mask = BaseGameLayer::getLayer()->getChildByTag(BaseGameLayer::kTutorialMaskTag))
            mask->setVisible(false);
        host.setTutorialStepDelay(0);
    }

    // A bar started while another runs replaces it; the earlier one pays nothing twice.
    if (collectionIndicator) collectionIndicator->stopAllActions();
    assignRetained(collectionIndicator, indicator);
    // The callback holds a plain pointer to this object, so it must not fire after the object is
    // gone. Stopping the indicator's actions cancels it, as settleCollectionBar does.
    indicator->runAction(Sequence::create(ProgressFromTo::create(kBarSeconds, 0, 100),
                                          CallFunc::create([this] { removeProgressBar(); })));
}

// Runs when the bar is full: drops the bar, restores full opacity and pops a token for each
// currency that is both flagged and above zero.
void GameObject::removeProgressBar() {
    safeRelease(collectionIndicator);
    removeChildByTag(kCollectionBarTag, true);
    setOpacity(255);
    const Point p = getPosition();
    const float w = getContentSize().width;
    // Tokens sit side by side. With p.x = 200 and a width of 100, points go to 200, tickets to 300
    // and bananas to 250; without points, tickets go to 200 and bananas to 150.
    float x0 = std::trunc(p.x + w / 2 - 50);
    const float y0 = std::trunc(p.y - 50);
    if (showPointsToken && pointsAmount > 0) {
        popToken(2, pointsAmount, "Alerts/Star.png", -99, x0, y0);
        x0 += 100;
    }
    if (showTicketsToken && ticketsAmount > 0) {
        popToken(0, ticketsAmount, "Alerts/ticketFall.png", -98, x0, y0);
        x0 -= 50;
    }
    if (showBananasToken && bananasAmount >= 1) popToken(1, bananasAmount, "Alerts/Banana.png", -97, x0, y0);
}

// Ends a running bar early and pays what removeProgressBar would have popped, by the same flags
// and amounts, in a single score update. Does nothing when no bar runs.
void GameObject::settleCollectionBar() {
    if (!collectionIndicator) return;
    // Must come before the payment, or the bar's callback could still pop tokens for the same
    // income.
    collectionIndicator->stopAllActions();
    safeRelease(collectionIndicator);
    removeChildByTag(kCollectionBarTag, true);
    setOpacity(255);
    const int points = showPointsToken && pointsAmount > 0 ? pointsAmount : 0;
    const int tickets = showTicketsToken && ticketsAmount > 0 ? ticketsAmount : 0;
    const int bananas = showBananasToken && bananasAmount >= 1 ? bananasAmount : 0;
    if (points || tickets || bananas) MapHost::get().updateScore(tickets, bananas, points, 0);
}

void GameObject::popToken(int currency, int amount, const char* picture, int tag, float x, float y) {
    auto* token = new CoinObject(currency, amount, this);
    token->coinPopupAnimation(pictureOrEmpty(picture), Point(x, y), tag);
    MapLayer::getInstance()->tokenList->addObject(token);
    // Gives up the reference that came from new; from here the token lives by the list that took
    // it.
    token->release();
}

// Only switches flags on, so several calls add up; resetBubbleValues is what clears them.
void GameObject::selectBubblesForAnimation(int currency) {
    switch (currency) {
        case 0:
            showTicketsToken = true;
            break;
        case 1:
            showBananasToken = true;
            break;
        case 2:
            showPointsToken = true;
            break;
        default:
            break;
    }
}

void GameObject::resetBubbleValues() { showTicketsToken = showBananasToken = showPointsToken = false; }

// Shows one currency together with its points: currency 0, amount 30 and points 5 end in a ticket
// token of 30 and a star token of 5.
void GameObject::addAnimatedIncome(int currency, int amount, int points) {
    // Clears flags left by an earlier collection. The old amounts may remain, but without their
    // flag they are not paid.
    resetBubbleValues();
    switch (currency) {
        case 0:
            ticketsAmount = amount;
            break;
        case 1:
            bananasAmount = amount;
            break;
        case 2:
            pointsAmount = amount;
            break;
        default:
            break;
    }
    pointsAmount = points;
    selectBubblesForAnimation(currency);
    selectBubblesForAnimation(2);
    coinAnimation();
}

void GameObject::addRecurringIncome(BaseEntity* entity) {
    if (!entity) return;
    addAnimatedIncome(entity->getRecurringIncomeType(), entity->getRecurringIncome(),
                      entity->getRecurringIncomePoints());
}

void GameObject::addConstructionIncome(BaseEntity* entity) {
    if (!entity) return;
    addAnimatedIncome(entity->getIncomeCostType(), entity->getIncome(), entity->getIncomePoints());
}

// Pops a token of currency 3 at once, with no bar before it, at the middle of the picture's lower
// edge.
void GameObject::showBoltsAnimation(int bolts) {
    const Point p = getPosition();
    popToken(3, bolts, "Ship_Images/Bolts.png", -98, std::trunc(p.x + getContentSize().width / 2),
             std::trunc(p.y));
}

// ---- at once

void GameObject::addIncome(int amount, int currency) {
    // The score arguments go by position: tickets, bananas, points. A code outside 0 to 2 changes
    // nothing.
    MapHost& host = MapHost::get();
    switch (currency) {
        case 0:
            host.updateScore(amount, 0, 0, 0);
            break;
        case 1:
            host.updateScore(0, amount, 0, 0);
            break;
        case 2:
            host.updateScore(0, 0, amount, 0);
            break;
        default:
            break;
    }
}

void GameObject::addIncome(int amount, int currency, bool showLevelUp) {
    MapHost& host = MapHost::get();
    switch (currency) {
        case 0:
            host.updateScoreRestoring(amount, 0, 0, showLevelUp);
            break;
        case 1:
            host.updateScoreRestoring(0, amount, 0, showLevelUp);
            break;
        case 2:
            host.updateScoreRestoring(0, 0, amount, showLevelUp);
            break;
        default:
            break;
    }
}

// Pays in two steps, the income in its own currency and then the points: an income of 50 in
// currency 0 with 8 points adds 50 tickets, then 8 points.
void GameObject::addConstructionIncome(BaseEntity* entity, bool showLevelUp) {
    if (!entity) return;
    addIncome(entity->getIncome(), entity->getIncomeCostType(), showLevelUp);
    addIncome(entity->getIncomePoints(), 2, showLevelUp);
}

// Positive means that much is lacking: a price of 120 against a balance of 100 gives 20, against
// 150 it gives -30. An unknown currency gives 0.
int GameObject::getCurrencyDifference(int amount, int currency) const {
    if (currency < 0 || currency > 2) return 0;
    return amount - balanceOf(currency);
}

bool GameObject::checkForCurrency(int amount, int currency) const {
    // Needed because balanceOf returns 0 for an unknown code, which would let an amount of 0 pass
    // as affordable.
    if (currency < 0 || currency > 2) return false;
    return balanceOf(currency) >= amount;
}

// ---- pending income

void GameObject::updatePendingScores(int amount, int currency) {
    // Only adds to the sums; nothing reaches the score until addPendingScores starts a bar for
    // them.
    switch (currency) {
        case 0:
            pendingTickets += amount;
            break;
        case 1:
            pendingBananas += amount;
            break;
        case 2:
            pendingPoints += amount;
            break;
        default:
            break;
    }
}

bool GameObject::getPendingStatus() const {
    return pendingTickets > 0 || pendingBananas > 0 || pendingPoints > 0;
}

// Moves the pending sums into the amounts the bar pays and zeroes them at once, so income that
// arrives while the bar runs waits for the next collection.
void GameObject::addPendingScores() {
    ticketsAmount = pendingTickets;
    bananasAmount = pendingBananas;
    pointsAmount = pendingPoints;
    pendingTickets = pendingBananas = pendingPoints = 0;
    // Clearing the children and rendering come before coinAnimation, because the bar is itself a
    // child and would be swept away.
    removeAllChildrenWithCleanup(true);
    render();
    // All three can be flagged, as removeProgressBar passes over amounts that are zero.
    showTicketsToken = showBananasToken = showPointsToken = true;
    coinAnimation();
}
