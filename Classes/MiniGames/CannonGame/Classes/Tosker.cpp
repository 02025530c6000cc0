/*
 * Builds a character's sprite and static body, and walks the sprite between two fixed points until
 * its actions are stopped. The constructor makes the sprite that createBodyToTosker and
 * startStepAnimation then use; both may be called again. removeAllActions ends the walk and
 * destroys the body.
 */
#include "MiniGames/CannonGame/Classes/Tosker.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int kToskerTag = 12;

void trace(const char* method) { miniGameTrace("Tosker", method); }

}  // namespace

Tosker* Tosker::create(GameWorld* layer, const engine::Point& position) {
    auto* tosker = new Tosker(layer, position);
    tosker->autorelease();
    return tosker;
}

Tosker::Tosker(GameWorld* layer, const engine::Point& position) {
    trace("Tosker");
    type = kToskerTag;
    engine::Sprite* s = minigame::frameSprite("tosker_balance.1.png");
    s->setTag(kToskerTag);
    s->setScale(1.2f);
    s->setPosition(position);
    if (layer) layer->addChild(s, 1);
    setSprite(s);
    home = position;
    walking = minigame::frameAnimation("tosker_balance.%d.png", 2, 9, 0.1875f);
    // The member outlives this call, so it takes a reference that the destructor gives back.
    walking->retain();
    toRight = true;
}

Tosker::~Tosker() { engine::safeRelease(walking); }

// Destroys the body of an earlier call first, so a repeated call does not leave two in the world.
// The third material number is the restitution: above 1, a bounce returns more speed than it took
// in.
void Tosker::createBodyToTosker(b2World* world, GameWorld*) {
    trace("createBodyToTosker");
    minigame::destroyBody(world, body);
    body = minigame::createStaticPolygon(world, b2Vec2(0, 0), 0,
                                         {b2Vec2(-1.421875f, 2.140625f), b2Vec2(-1.3125f, 1.53125f),
                                          b2Vec2(-0.25f, 1.53125f), b2Vec2(-0.15625f, 2.09375f)},
                                         false, {0.9f, 0.2f, 1.5f}, sprite);
}

// One round waits 5 s and walks two legs of 1.5 s, then its last action calls this method again.
// toRight flips each round: x goes to 600 then 500, in the next round to 500 then 600.
void Tosker::startStepAnimation() {
    trace("startStepAnimation");
    const float first = toRight ? 600 : 500;
    const float second = toRight ? 500 : 600;
    toRight = !toRight;
    const float y = sprite->getPositionY();
    auto leg = [&](float x) {
        return engine::Spawn::create(minigame::frameAnimation("tosker_balance.%d.png", 2, 9, 0.1875f),
                                     engine::MoveTo::create(1.5f, engine::Point(x, y)));
    };
    sprite->stopAllActions();
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(5.0f), leg(first), leg(second),
                                               engine::CallFunc::create([this] { startStepAnimation(); })));
}

void Tosker::removeAllActions(b2World* world) {
    trace("removeAllActions");
    sprite->stopAllActions();
    minigame::destroyBody(world, body);
}
