// The playfield's frame: physics step, body and sprite sync, the flight rules, contacts, balloon
// hits and the player's dragging of the trampoline.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"

using engine::Array;
using engine::Point;

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;

// Sprite tags decide two things: whether the sprite or the body leads in syncBodies, and which
// rule a contact triggers. Trampolines take the whole range 7 to 9, so 8 counts as one too.
enum Tag { kPerformer = 4, kTrampolineA = 7, kTrampolineC = 9, kWall = 10, kTosker = 12, kBrunda = 13, kOsrik = 14,
           kSideWall = 15 };

void trace(const char* method) { miniGameTrace("GameWorld", method); }

// True for the objects moved by actions or by the player, whose bodies are carried along. For the
// others the physics leads and the sprite is placed after it.
bool followsItsSprite(int tag) {
    return (tag >= kTrampolineA && tag <= kTrampolineC) || tag == kBrunda || tag == kOsrik || tag == kTosker;
}

// The node leaves the transient list and its parent.
engine::CallFunc* dropTransient(Array* list, engine::Node* node) {
    // The parent and the list may hold the last references, so the node is retained until it has
    // left both.
    return engine::CallFunc::create([list, node] {
        node->retain();
        node->removeFromParentAndCleanup(true);
        if (list) list->removeObject(node);
        node->release();
    });
}

}  // namespace

// The order matters: physics first, then sprites and bodies are matched, then the flight rules
// read the new positions. The rules run after Step and not inside it because Box2D forbids
// destroying bodies while the world is stepping.
void GameWorld::tick(float dt) {
    world->Step(dt, 8, 1);
    // Cleared every frame, so the contact walk reacts only to an attempt that ends during this
    // frame.
    attemptEnded = false;
    syncBodies();
    if (editMode) return;
    // On the ground the attempt is over: nothing more of this frame runs.
    if (performerBody && !followPerformer()) return;
    // followPerformer can return true after a contact has ended the attempt, so the performer is
    // checked again here.
    if (performer) balloonHits();
    if (brunda) {
        const float x = brunda->getSprite()->getPositionX();
        const float w = minigame::winSize().width;
        // At a width of 480 the window runs from about 319 to 321 points. She can spend several
        // frames inside it, and isBusy keeps the animation from restarting on each one.
        if (x >= 0.6646f * w && x <= 0.6688f * w && !brunda->isBusy()) brunda->startScreenCentreAnimation();
    }
}

void GameWorld::syncBodies() {
    const float h = minigame::winSize().height;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        engine::Sprite* sprite = minigame::spriteOf(body);
        if (!sprite) continue;
        const int tag = sprite->getTag();
        if (followsItsSprite(tag) || (tag == kPerformer && editMode)) {
            // Sprites turn clockwise in degrees and bodies anticlockwise in radians, hence the
            // negative factor: a sprite at 90 gives a body angle of about -1.57. In edit mode the
            // performer is placed this way too.
            body->SetTransform(minigame::toMetres(sprite->getPosition()), sprite->getRotation() * -kDegreesToRadians);
        } else if (tag == kPerformer) {
            if (!showJustStarted) {
                if (cannon) cannon->removeSmoke();
                // Compares in metres: the landing pose starts once the performer is below the
                // window's top edge and the show is over.
                if (showOver && body->GetPosition().y < h * minigame::kMetresPerPoint && performer) {
                    performer->animatePilko(kLandingAnimation, 0);
                }
            }
            // Only the position is copied; the performer's rotation is left to its own animations.
            sprite->setPosition(minigame::toPoints(body->GetPosition()));
        } else {
            sprite->setPosition(minigame::toPoints(body->GetPosition()));
            sprite->setRotation(body->GetAngle() * -kRadiansToDegrees);
        }
    }
}

// Returns false only when the performer has reached the ground. An attempt ended by a contact or
// at the right edge still returns true, and the tick goes on.
bool GameWorld::followPerformer() {
    const engine::Size win = minigame::winSize();
    // Without a performer object the sprite comes from the body and may be null, so the uses below
    // check it.
    engine::Sprite* sprite = performer ? performer->getSprite() : minigame::spriteOf(performerBody);

    // Shadow on the ground, smaller the higher the performer flies.
    if (performer) {
        if (!performer->getShadow()) {
            performer->createShadow(this);
        } else {
            // The scale is the sprite's height divided by 110: 55 points gives 0.5, 110 gives 1
            // and 220 gives 2.
            performer->getShadow()->setScale(sprite->getPositionY() / 110.0f);
            performer->getShadow()->setPosition(sprite->getPositionX(), win.height * 0.0625f);
        }
    }

    // Speed limits.
    b2Vec2 v = performerBody->GetLinearVelocity();
    const float low = -0.0375f * win.width;
    // Both lower limits come from the window's width and both upper ones from its height. At 480
    // by 320, sideways speed stays between -18 and about 21, vertical speed between -18 and about
    // 30, so a sideways speed of 25 becomes 21.
    if (v.x < low || v.x > 0.0657f * win.height) v.x = v.x < 0 ? low : 0.0657f * win.height;
    if (v.y < low || v.y > 0.094f * win.height) v.y = v.y < 0 ? low : 0.094f * win.height;
    performerBody->SetLinearVelocity(v);

    // The marker that shows where the performer is while above the window.
    if (engine::Sprite* indicator = rootLayer ? rootLayer->getOffScreenIndicator() : nullptr) {
        if (sprite && sprite->getPositionY() > 1.094f * win.height) {
            float x = 0;
            if (trampolines && !trampolines->empty()) {
                x = trampolines->objectAtIndexAs<Trampoline>(0)->getSprite()->getPositionX();
            }
            // The x follows the first trampoline: at a width of 480, a trampoline at 400 gives 200
            // + 70 = 270.
            const Point inLayer(x * 0.5f + 0.146f * win.width, 0.094f * win.height);
            // The point is in the world's coordinates but the marker belongs to the root layer, so
            // it is converted by way of screen space.
            indicator->setPosition(rootLayer->convertToNodeSpace(convertToWorldSpace(inLayer)));
            indicator->setVisible(true);
        } else {
            indicator->setVisible(false);
        }
    }

    // Camera and smoke trail.
    const float pixels = engine::Director::getInstance()->getWinSizeInPixels().height;
    const float s = getScale();
    const float y = performerBody->GetPosition().y;
    if (y > s * (pixels / 3) * minigame::kMetresPerPoint) {
        // How far the world must scroll down to hold the performer at a third of the screen. At
        // scale 1 and 320 pixels, a height of 200 points gives 200 - 106.7 = 93.3, and the world
        // moves to -93.3.
        const float t = s * y * minigame::kPointsPerMetre - pixels / 3;
        // At a scale below 1 the outer test passes before t reaches zero: at 0.5 and 320 pixels,
        // heights between 53 and 213 points give a negative t, which would push the world upwards.
        // The scroll stops at two screen heights or 2.0315 window heights, whichever is less.
        if (t >= 0) setPositionY(std::max(-std::min(t, 2 * pixels), -2.0315f * win.height));
        if (sprite && sprite->getPosition().distance(lastSmokePoint) > 12) addSmokePuff(sprite->getPosition());
    }

    // End of the flight: on the ground, or gone to the right.
    const float ground = win.width == 480 ? 1.0f : 1.5f;
    if (y <= ground) {
        createStoryBoard(false);
        return false;
    }
    if (!isBodyCollidingWithObjectType(performerBody, 1)) return true;
    // Skipped when the contact walk returned false, since the body may then be gone.
    if (performerBody && performerBody->GetPosition().x > 56.3f) createStoryBoard(false);
    return true;
}

void GameWorld::addSmokePuff(const Point& at) {
    engine::Sprite* puff = minigame::frameSprite(minigame::frameName("smoke_effect000%d.png", 1 + std::rand() % 5));
    puff->setPosition(at.x, at.y - 20);
    puff->setScale(1.5f);
    addChild(puff);
    lastSmokePoint = puff->getPosition();
    // Listed as transient so that a restart can clear puffs that are still fading.
    transientNodes->addObject(puff);
    puff->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), dropTransient(transientNodes, puff)));
}

// Finds the trampoline that owns a sprite met in a contact, or null. The list itself must exist.
Trampoline* GameWorld::trampolineWithSprite(engine::Node* sprite) const {
    for (engine::Ref* ref : *trampolines) {
        auto* t = static_cast<Trampoline*>(ref);
        if (t->getSprite() == sprite) return t;
    }
    return nullptr;
}

// Applies the rule for each object the body touches. True means the walk finished with the attempt
// still running; false means the attempt ended and the body must not be used. The int is ignored,
// and a null body gives true.
bool GameWorld::isBodyCollidingWithObjectType(b2Body* body, int) {
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const std::string key = levelKey();
    for (b2ContactEdge* edge = body ? body->GetContactList() : nullptr; edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // Box2D also lists contacts whose bounding boxes merely overlap, so real touching has to
        // be tested.
        if (!contact->IsTouching()) continue;
        // The other object sits in fixture A against the performer's circle.
        b2Body* other = contact->GetFixtureA()->GetBody();
        if (other == body) other = contact->GetFixtureB()->GetBody();
        engine::Sprite* sprite = minigame::spriteOf(other);
        if (!sprite) continue;
        const int tag = sprite->getTag();
        if (tag >= kTrampolineA && tag <= kTrampolineC) {
            if (performer) performer->animatePilko(kJumpAnimation, 1 + std::rand() % 2);
            if (Trampoline* t = trampolineWithSprite(sprite)) t->animateTrampoline();
            minigame::playEffect("Cannon_images/Music/FS_Awning_Bounce_1.wav");
            b2Vec2 v = body->GetLinearVelocity();
            // A fall at -10 becomes a rise at 20, while a performer already rising at 17 or more
            // keeps its speed. The sideways speed is unchanged.
            if (v.y < 17) {
                body->SetLinearVelocity(b2Vec2(v.x, 20));
                body->SetAwake(true);
            }
            store->getScoreForPilkoJump(this, key, 10);
            if (showOver) {
                const engine::Size win = minigame::winSize();
                const Point at = performer ? performer->getSprite()->getPosition() : minigame::toPoints(body->GetPosition());
                // After the show the performer is thrown across: at a width of 480, a trampoline
                // left of 300 sends it 150 points right, any other 150 points left.
                const float dx = sprite->getPositionX() < 0.625f * win.width ? 0.3125f * win.width : -0.3125f * win.width;
                if (performer) performer->fallOnOtherSide(Point(at.x + dx, at.y - win.height * 0.0625f));
                createStoryBoard(false);
                return false;
            }
        } else if (tag == kWall || tag == kSideWall) {
            if (performer) performer->sideHitAnimation();
            for (engine::Ref* ref : *(tag == kWall ? bouncyWalls : sideWalls)) {
                auto* holder = static_cast<GameCharacter*>(ref);
                if (holder->getSprite() != sprite) continue;
                // The tag chose the list, so it also settles which class the holder can be cast
                // to.
                if (tag == kWall) static_cast<BouncyWall*>(holder)->animateWall();
                else static_cast<SideBouncyWall*>(holder)->animateWall();
            }
            store->getScoreForPilkoJump(this, key, 5);
            minigame::playEffect(tag == kWall ? "Cannon_images/Music/boing_spring.wav" : "Cannon_images/Music/boing_x.wav");
        } else if (tag == kBrunda) {
            store->getScoreForPilkoJump(this, key, 50);
            minigame::playEffect("Cannon_images/Music/cg_brundaCollision_sound.wav");
            if (brunda) brunda->hitByPilko();
        } else if (tag == kTosker || tag == kOsrik) {
            store->getScoreForPilkoJump(this, key, 50);
            minigame::playEffect("Cannon_images/Music/cg_brundaCollision_sound.wav");
        }
        // A rule that ended the attempt took the body: the walk ends with it.
        if (attemptEnded || performerBody != body) return false;
    }
    return true;
}

// Tests the performer's position as a point against the balloons' boxes. Needs a performer, which
// the tick has checked.
void GameWorld::balloonHits() {
    const engine::Size win = minigame::winSize();
    const Point at = performer->getSprite()->getPosition();
    // At a height of 320 the second row takes over from about 450 points up. The row may be
    // missing, which the loop allows for.
    Array* row = getBalloonRow(at.y >= 1.407f * win.height ? 1 : 0);
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    for (std::size_t i = 0; row && i < row->count(); ++i) {
        auto* balloon = row->objectAtIndexAs<CannonBaloonSprite>(i);
        if (!balloon || !balloon->isVisible() || !balloon->boundingBox().containsPoint(at)) continue;
        // A balloon worth 0 disappears without a score or a label.
        if (balloon->getPoints() != 0) {
            store->getScoreForPilkoJump(this, levelKey(), balloon->getPoints());
            engine::Label* label =
                engine::Label::create("+ " + std::to_string(balloon->getPoints()), "Arial", win.width / 22);
            label->setPosition(balloon->getPosition());
            addChild(label, 1);
            transientNodes->addObject(label);
            label->runAction(engine::Sequence::create(
                engine::MoveTo::create(1.0f, Point(balloon->getPositionX(), balloon->getPositionY() + win.height / 2)),
                engine::DelayTime::create(0.5f), dropTransient(transientNodes, label)));
        }
        balloon->hideBaloon();
        // At most one balloon of the row counts per frame, even where boxes overlap.
        break;
    }
    // Rockets are tested at every height, and more than one can be hit in a frame.
    for (engine::Ref* ref : *rocketBalloons) {
        auto* rocket = static_cast<CannonBaloonSprite*>(ref);
        if (!rocket->isVisible() || !rocket->boundingBox().containsPoint(at)) continue;
        if (performerBody && performerBody->GetType() != b2_staticBody) {
            const float theta = rocket->getRotation() * kDegreesToRadians;
            // The upward speed is fixed at 40 and the tilt sets the sideways part: 30 degrees
            // gives 40 * 0.577 = 23.1 to the right. The next physics step uses these values before
            // followPerformer limits them.
            performerBody->SetLinearVelocity(b2Vec2(40 * std::tan(theta), 40));
            performerBody->SetAwake(true);
        }
        rocket->hideBaloon();
    }
}

// The checks run from the most to the least blocking: the splash, a pending tutorial, a finished
// show, then editing, and last the drag.
bool GameWorld::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    trace("ccTouchBegan");
    if (rootLayer && rootLayer->getSplash()) return false;
    if (levelChosen && tutorialPending == 1) {
        // Only a touch on the card dismisses it.
        if (tutorialOverlay) dismissTutorial();
        return false;
    }
    if (showOver) return false;
    if (editMode) {
        editTouchBegan(convertTouchToNodeSpace(touch));
        return true;
    }
    if (trampolines && !trampolines->empty()) {
        // State 2 marks a drag in progress. ccTouchMoved ignores moves without it, and
        // ccTouchEnded sets 3.
        touchState = 2;
        trampolines->objectAtIndexAs<Trampoline>(0)->moveTrampoline();
    }
    return true;
}

void GameWorld::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (editMode) {
        editTouchMoved(convertTouchToNodeSpace(touch));
        return;
    }
    // The trampoline can be dragged only while the performer has a body, that is, once it has been
    // launched.
    if (showOver || tutorialPending == 1 || !performerBody) return;
    if (touchState != 2 || !trampolines || trampolines->empty()) return;
    const Point at = convertTouchToNodeSpace(touch);
    engine::Sprite* sprite = trampolines->objectAtIndexAs<Trampoline>(0)->getSprite();
    // Only x follows the finger. The sprite is moved here, and syncBodies carries the body to it
    // on the next tick.
    sprite->setPosition(at.x, sprite->getPositionY());
}

void GameWorld::ccTouchEnded(engine::Touch*, engine::Event*) {
    trace("ccTouchEnded");
    if (editMode) editTouchEnded();
    if (touchState == 2 && trampolines && !trampolines->empty()) {
        trampolines->objectAtIndexAs<Trampoline>(0)->getSprite()->stopAllActions();
    }
    touchState = 3;
}

void GameWorld::onExit() {
    trace("onExit");
    pauseSchedulerAndActions();
    // Removes the tick and both countdowns for good; entering the scene again does not bring them
    // back, as flashScreen and onReplay are what schedule them.
    unscheduleAllSelectors();
    stopAllActions();
    engine::Layer::onExit();
}
