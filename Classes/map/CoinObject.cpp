/*
 * Runs one income token from pop-up to credit. coinPopupAnimation queues the show, the jump, the
 * squeeze and a five-second wait on the picture; checkCoinCollected then starts the flight, and
 * coinDisappear credits the amount and takes the token off the list. Two flags steer this:
 * collected keeps the end of the wait from starting a flight, and arrived lets the credit happen
 * once.
 */
#include "map/CoinObject.h"

#include <cmath>
#include <memory>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"

using namespace engine;

CoinObject::CoinObject(int currencyType, int value, Sprite* source)
    : sourceSprite(source), currency(currencyType), amount(value) {}

CoinObject::~CoinObject() = default;

// The picture's callbacks keep the token alive while they may still run, so a token that leaves
// the list early (a city switch) is never reached after it is gone.
std::shared_ptr<CoinObject> CoinObject::hold() {
    // The reference is taken by hand because the count lives in the token itself; the deleter
    // gives it back instead of deleting. The callbacks share the pointer, so the release comes
    // when the last copy goes.
    retain();
    return std::shared_ptr<CoinObject>(this, [](CoinObject* token) { token->release(); });
}

void CoinObject::coinPopupAnimation(Sprite* picture, const Point& target, int tag) {
    if (!picture) return;
    tokenSprite = picture;
    BaseGameLayer::getLayer()->addChild(picture, kTokenZ);
    if (sourceSprite) {
        const Point s = sourceSprite->getPosition();
        const Size size = sourceSprite->getContentSize();
        // A source at (100, 200) sized 64 by 80 starts the token at (132, 330): centred, 50 above
        // its top.
        picture->setPosition(Point(std::trunc(s.x + size.width * 0.5f), std::trunc(s.y + size.height) + 50));
    }
    picture->setTag(tag);
    // Stays hidden until the first callback of the sequence shows it.
    picture->setVisible(false);
    collected = false;
    std::shared_ptr<CoinObject> self = hold();
    picture->runAction(Sequence::create(
        CallFunc::create([self, picture] { self->setCoinsVisible(picture); }),
        JumpTo::create(0.35f, target, 100, 1),
        CallFunc::create([self, picture] { self->initiateSqueezeAction(picture); }), DelayTime::create(5),
        CallFunc::create([self, picture] { self->checkCoinCollected(picture); })));
}

void CoinObject::setCoinsVisible(Sprite* picture) { picture->setVisible(true); }

void CoinObject::initiateSqueezeAction(Sprite* picture) {
    // Width goes 0.8 x 0.875 and height 0.5 x 1.4, so the picture settles evenly at 0.7. This
    // plays alongside the five-second wait.
    picture->runAction(
        Sequence::create(ScaleTo::create(0.15f, 0.8f, 0.5f), ScaleBy::create(0.15f, 0.875f, 1.4f)));
}

void CoinObject::checkCoinCollected(Sprite* picture) {
    if (collected) return;
    collected = true;
    parabolicaction(picture);
}

float CoinObject::calculateMovementSpeed(const Point& a, const Point& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // At 480 units a second, a distance of 960 gives 2 seconds.
    return std::sqrt(dx * dx + dy * dy) / kSpeed;
}

void CoinObject::parabolicaction(Sprite* picture) {
    // A call in mid-flight restarts the flight from where the picture is; after arrival it does
    // nothing.
    if (!picture || arrived) return;
    Point target = picture->getPosition();
    const int tag = picture->getTag();
    if (tag == -99 || tag == -97 || tag == -98) target = MapHost::get().getTokenTarget(tag);
    BaseGameLayer* view = BaseGameLayer::getLayer();
    // The picture moves as a child of the layer, so the target has to be in that layer's
    // coordinates.
    const Point aim = view->convertToNodeSpace(Point(target.x, target.y - 20));
    const float d = calculateMovementSpeed(picture->getPosition(), aim);
    // The wait and the pop-up end here: a tap may start the flight before them.
    picture->stopAllActions();
    picture->setVisible(true);
    std::shared_ptr<CoinObject> self = hold();
    // The value d is both the duration and the ease rate, so a longer flight also eases in more
    // strongly.
    picture->runAction(Sequence::create(EaseIn::create(MoveTo::create(d, aim), d),
                                        CallFunc::create([self, picture] { self->coinDisappear(picture); })));
}

void CoinObject::coinDisappear(Sprite* picture) {
    if (arrived) return;
    // Set before the credit, so a repeated arrival cannot pay twice.
    arrived = true;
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
        case 3:
            host.updateScore(0, 0, 0, amount);
            break;
        // Another currency value credits nothing, but the token is still cleaned up below.
        default:
            break;
    }
    if (picture) picture->removeFromParentAndCleanup(true);
    tokenSprite = nullptr;
    // Last: the list may hold the only reference to this token.
    MapLayer::getInstance()->tokenList->removeObject(this);
}
