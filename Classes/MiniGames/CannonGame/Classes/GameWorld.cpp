// The playfield: construction, the ground, the level build and the take-downs.
#include "MiniGames/CannonGame/Classes/GameWorld.h"

#include <cmath>

#include "MiniGames/CannonGame/Classes/BouncyOrb.h"
#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/LaunchPad.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/ParallaxBG.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"
#include "MiniGames/CannonGame/Classes/Spot_Light.h"
#include "MiniGames/CannonGame/Classes/Tosker.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"
#include "shell/Utility.h"

using engine::Array;
using engine::Dictionary;
using engine::Point;

namespace {

// Level data gives wall angles in degrees while the physics calls take radians: 90 becomes about
// 1.571.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kMaxBalloons = 100;
// Measured in window heights, so the dividing line scales with the window.
constexpr float kBalloonRowSplit = 1.407f;

void trace(const char* method) { miniGameTrace("GameWorld", method); }

// A design point of the 480 x 320 layouts placed on the window.
Point designToWindow(const Point& p) {
    // Each axis is scaled on its own: on a 960 x 640 window (240, 80) becomes (480, 160). On a
    // window that is not 3:2 the layout stretches rather than keeping its proportions.
    const engine::Size win = minigame::winSize();
    return Point(p.x * win.width / 480.0f, p.y * win.height / 320.0f);
}

Point positionOf(const Dictionary* d) { return designToWindow(Utility::pointFromString(d->stringForKey("Position"))); }

// A missing key reads as 0, so a wall without "Angle" is simply not turned.
float realOf(const Dictionary* d, const std::string& key) {
    const engine::String* s = d->valueForKey(key);
    return s ? s->floatValue() : 0.0f;
}

// The order matters: preLoadEffects loads the first three entries before the music starts and the
// others after it. unloadEffects walks the same table, so a sound added here is both loaded and
// unloaded.
const char* const kEffects[] = {
    "Cannon_images/Music/Fireworks_Whistle.wav",
    "Cannon_images/Music/Exp_Close_Cannon_2.wav",
    "Cannon_images/Music/FS_Awning_Bounce_1.wav",
    "Cannon_images/Music/cannongame_screentransition_sound.wav",
    "Cannon_images/Music/boing_x.wav",
    "Cannon_images/Music/boing_spring.wav",
    "Cannon_images/Music/cg_sound_pilko_groundfall.wav",
    "Cannon_images/Music/cg_sound_aftercameraclick.wav",
    "Cannon_images/Music/cg_sound_bubble1.wav",
    "Cannon_images/Music/cg_sound_bubble2.wav",
    "Cannon_images/Music/cg_sound_bubble3.wav",
    "Cannon_images/Music/Beep.wav",
    "Cannon_images/Music/cg_brundaCollision_sound.wav",
    "Cannon_images/Music/Hippo_Rope_Twang.wav",
    "Cannon_images/Music/cg_sound_menuSelect.wav",
};

}  // namespace

// The result is autoreleased, so the caller must retain it or add it to a parent before the pool
// is drained.
GameWorld* GameWorld::create(FlashFile* rootLayer) {
    auto* world = new GameWorld(rootLayer);
    world->autorelease();
    return world;
}

// The order of the steps counts: the physics world has to exist before the backdrop step, which
// creates the ground body, and before the cannon, which is handed the world.
GameWorld::GameWorld(FlashFile* root) {
    trace("GameWorld");
    init();
    balloonRows = Array::createRetained();
    sideWalls = Array::createRetained();
    rocketBalloons = Array::createRetained();
    rootLayer = root;
    // The root layer receives this pointer while the physics world and the cannon are still
    // unbuilt, so setgameRef must not reach for them.
    if (rootLayer) rootLayer->setgameRef(this);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    showJustStarted = true;
    countdown = 4;

    // Gravity pulls down at 15 metres per second squared, about one and a half times the real
    // value, so flights are shorter and snappier.
    world = new b2World(b2Vec2(0, -15));
    world->SetAllowSleeping(true);
    // Continuous collision keeps a fast body from passing through the thin edges of the ground
    // between two steps.
    world->SetContinuousPhysics(true);

    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->readTheLevelEditor();
    store->readSettingsFileOfCannonGame();
    store->resetLevelPlayedArr();

    setBackGroundLayer();

    store->visitorTotal = 0;
    store->world = this;
    store->showEnded = false;

    cannon = LCannon::create(this, world);
    cannon->retain();
    touchState = 3;
    if (rootLayer && rootLayer->getCentreLabel()) rootLayer->getCentreLabel()->setVisible(false);

    // Without settings, or without the key in them, tutorialPending keeps its initial value.
    if (Dictionary* settings = store->getSettings()) {
        if (settings->hasKey("Tutorial")) tutorialPending = settings->intForKey("Tutorial");
    }

    // At three quarters of its size the playfield shows about 1.33 window widths at once, which
    // makes room for objects placed beyond the window's own edge.
    setScale(0.75f);
    spotLight = Spot_Light::create(this);
    spotLight->retain();
    resetGameTimer();
    scheduleOnce(engine::scheduleSelector(&GameWorld::flashScreen), 3.0f);
}

// Bodies go first, then the holders, then the physics world, and the store's pointer last. The
// calls below meet pointers that removeTramplineBodies has already released, so safeRelease has to
// leave them null.
GameWorld::~GameWorld() {
    trace("~GameWorld");
    removeTramplineBodies();
    stopAllActions();
    unscheduleAllSelectors();
    unloadEffects();
    // Every holder drops its body before the physics world goes, whatever the show's state.
    if (brunda) brunda->removeAllActions(world);
    if (osrik) osrik->removeAllActions(world);
    if (tosker) tosker->removeAllActions(world);
    if (launchPad) launchPad->removeSpriteAndBodies(world);
    removeObject();
    engine::safeRelease(brunda);
    engine::safeRelease(osrik);
    engine::safeRelease(tosker);
    engine::safeRelease(launchPad);
    engine::safeRelease(trampolines);
    engine::safeRelease(bouncyWalls);
    engine::safeRelease(orbs);
    if (backdrop) backdrop->removeFromParentAndCleanup(true);
    engine::safeRelease(backdrop);
    engine::safeRelease(performer);
    // The cannon's three sprites may still be running actions; these are stopped while the cannon
    // is certain to be alive.
    if (cannon) {
        cannon->getSprite()->stopAllActions();
        cannon->getBarrel()->stopAllActions();
        cannon->getSmoke()->stopAllActions();
    }
    engine::safeRelease(cannon);
    engine::safeRelease(spotLight);
    engine::safeRelease(rocketBalloons);
    engine::safeRelease(balloonRows);
    engine::safeRelease(sideWalls);
    removeTransientNodes();
    engine::safeRelease(transientNodes);
    engine::safeRelease(levelSelection);
    engine::safeRelease(scoreCard);
    // Deleting a b2World frees every body left in it, the ground included, so no holder may touch
    // its body after this point.
    delete world;
    world = nullptr;
    removeAllChildrenWithCleanup(true);
    // Asking exists() first avoids calling on the shared store once it is gone.
    if (ScoreAndLevel::exists()) {
        ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
        store->isRunning = false;
        // The store's pointer is cleared only if it still names this playfield; a newer one may
        // have registered itself in the meantime.
        if (store->world == this) store->world = nullptr;
    }
}

std::string GameWorld::levelKey() const { return ScoreAndLevel::levelKeyFor(levelNumber); }

// Row 0 holds the balloons below the split and row 1 those at or above it. A negative or too large
// row gives null, as does row 0 before the first createBaloons.
Array* GameWorld::getBalloonRow(int row) const {
    if (!balloonRows || row < 0 || static_cast<std::size_t>(row) >= balloonRows->count()) return nullptr;
    return balloonRows->objectAtIndexAs<Array>(static_cast<std::size_t>(row));
}

// Runs once, from the constructor: it creates the lists that the level builders append to, so
// changeLevel cannot work before it.
void GameWorld::setBackGroundLayer() {
    trace("setBackGroundLayer");
    transientNodes = Array::createRetained();
    backdrop = ParallaxBG::create();
    backdrop->retain();
    addChild(backdrop);
    createGround();
    trampolines = Array::createRetained();
    bouncyWalls = Array::createRetained();
    orbs = Array::createRetained();
    levelNumber = 1;
    preLoadEffects();
}

// The body sits at the window's centre and the edges are given relative to it. On a 480 x 320
// window the left limit, -0.45 of the width, lies at x = 24, the right one at x = 624 and the
// ceiling at y = 1312. A b2BodyDef is static by default, so gravity and hits do not move it.
void GameWorld::createGround() {
    trace("createGround");
    const engine::Size win = minigame::winSize();
    b2BodyDef def;
    def.position = minigame::toMetres(Point(win.width / 2, win.height / 2));
    groundBody = world->CreateBody(&def);
    const float k = minigame::kMetresPerPoint;
    const float w = win.width, h = win.height;
    // Takes points and converts them to metres. CreateFixture copies the shape, which is why a
    // local one will do.
    auto edge = [&](float x0, float y0, float x1, float y1) {
        b2EdgeShape shape;
        shape.SetTwoSided(b2Vec2(x0 * k, y0 * k), b2Vec2(x1 * k, y1 * k));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 0;
        groundBody->CreateFixture(&fixture);
    };
    edge(-w / 2, -h / 2, w / 2, -h / 2);            // floor
    edge(-0.45f * w, -4 * h, -0.45f * w, 4 * h);    // left limit
    edge(0.8f * w, -4 * h, 0.8f * w, 4 * h);        // right limit
    edge(-w, 3.6f * h, w, 3.6f * h);                // ceiling
}

void GameWorld::preLoadEffects() {
    trace("preLoadEffects");
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    for (int i = 0; i < 3; ++i) sound.preloadEffect(kEffects[i]);
    sound.setEffectsVolume(0.9f);
    sound.setBackgroundMusicVolume(0.3f);
    sound.playBackgroundMusic("Cannon_images/Music/MUS_TB4_Cannon_Act.mp3", true);
    // The music is started and paused at once, so that it is loaded and set to loop but stays
    // silent until something resumes it.
    sound.pauseBackgroundMusic();
    ScoreAndLevel::sharedGameLayer()->setValueForSet();
    for (std::size_t i = 3; i < std::size(kEffects); ++i) sound.preloadEffect(kEffects[i]);
}

void GameWorld::unloadEffects() {
    trace("unloadEffects");
    for (const char* effect : kEffects) engine::SoundEngine::shared().unloadEffect(effect);
}

// The argument picks which builders run, but they read their data through levelKey(), which
// follows levelNumber, so the two must agree. Walls and trampolines are appended to their lists;
// the previous level has to be taken down with removeTramplineBodies first or its objects stay.
// Outside 1 to 10 the director is still resumed but nothing is built.
void GameWorld::changeLevel(int level) {
    trace("changeLevel");
    if (rootLayer) rootLayer->setshowLevel(level);
    engine::Director::getInstance()->resume();
    if (level < 1 || level > 10) return;
    launchImpulse = 6.5f;
    switch (level) {
        case 3:
        case 5:
            createBouncyWall();
            createSideWalls();
            createSpecialBalloon();
            // The y of 0 is only a placeholder: createTrampoline sets the height itself for a
            // trampoline that is not inverted.
            createTrampoline(Point(0.938f * minigame::winSize().width, 0), 0, 1.9f, 7, false, false);
            createBaloons();
            break;
        case 4:
            createBouncyWall();
            createSideWalls();
            createSpecialBalloon();
            createTrampoline(Point(0.938f * minigame::winSize().width, 0), 0, 1.9f, 7, false, false);
            createBaloons();
            createOsrik();
            break;
        case 6:
            createBouncyWall();
            createSideWalls();
            createSpecialBalloon();
            createBrunda();
            createTrampoline(Point(0.938f * minigame::winSize().width, 0), 0, 1.9f, 7, false, false);
            createBaloons();
            break;
        default:
            createBouncyWall();
            createSideWalls();
            createTrampoline(Point(0.938f * minigame::winSize().width, 0), 0, 1.9f, 7, false, false);
            createBaloons();
            createSpecialBalloon();
            break;
    }
}

// A level without a wall list gets no bouncy walls, unlike createSideWalls, which falls back to
// defaults.
void GameWorld::createBouncyWall() {
    trace("createBouncyWall");
    Array* list = ScoreAndLevel::sharedGameLayer()->getBouncyWall(levelKey(), 0);
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        const Dictionary* d = list->objectAtIndexAs<Dictionary>(i);
        if (!d) continue;
        BouncyWall* wall = BouncyWall::create(this);
        wall->createPhysicalWorld(this, world, positionOf(d), realOf(d, "Angle") * kDegreesToRadians, realOf(d, "Bouncy"));
        bouncyWalls->addObject(wall);
    }
}

void GameWorld::createSideWalls() {
    trace("createSideWalls");
    Array* list = ScoreAndLevel::sharedGameLayer()->getSideWallDetailArray(levelKey());
    // Only a missing list brings in the four default walls; an empty one leaves the level without
    // side walls. On a 480 x 320 window the defaults stand at x = 20 and x = 600, each at y = 320
    // and about 781, with the left pair turned by half a circle to mirror the right.
    if (!list) {
        const engine::Size win = minigame::winSize();
        const struct {
            Point at;
            float angle;
        } defaults[] = {{{win.width / 24, win.height}, static_cast<float>(M_PI)},
                        {{win.width / 24, 2.44f * win.height}, static_cast<float>(M_PI)},
                        {{1.25f * win.width, win.height}, 0},
                        {{1.25f * win.width, 2.44f * win.height}, 0}};
        for (const auto& d : defaults) {
            SideBouncyWall* wall = SideBouncyWall::create(this);
            wall->createPhysicalWorld(this, world, d.at, 1.3f, d.angle);
            sideWalls->addObject(wall);
        }
        return;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        const Dictionary* d = list->objectAtIndexAs<Dictionary>(i);
        if (!d) continue;
        SideBouncyWall* wall = SideBouncyWall::create(this);
        // Here the bounce comes before the angle, the reverse of BouncyWall's order; both are
        // floats, so the compiler would not notice a swap.
        wall->createPhysicalWorld(this, world, positionOf(d), realOf(d, "Bouncy"), realOf(d, "Angle") * kDegreesToRadians);
        sideWalls->addObject(wall);
    }
}

void GameWorld::createTrampoline(const Point& point, float, float, int tag, bool, bool inverted) {
    trace("createTrampoline");
    const engine::Size win = minigame::winSize();
    const float bounce = ScoreAndLevel::sharedGameLayer()->returnTrampolineBounceValue(levelKey());
    Trampoline* trampoline = Trampoline::create(this);
    trampoline->getSprite()->setTag(tag);
    Point at = point;
    if (inverted) {
        trampoline->invertedTrampoline();
    } else {
        // Replaces the caller's height: 80 on a 480 x 320 window, but 230.4 on one of 1024 x 768.
        at.y = win.width == 480 ? 0.25f * win.height : 0.3f * win.height;
    }
    trampoline->getSprite()->setPosition(at);
    trampoline->createPhysicalWorld(this, world, at, bounce, 1.9f, false, 0);
    trampolines->addObject(trampoline);
}

// Empties the list but keeps it for reuse, and accepts null. The pending reappearance is cancelled
// first, so that a popped balloon does not come back after it has been removed.
void GameWorld::removeBalloons(Array* balloons) {
    if (!balloons) return;
    for (engine::Ref* ref : *balloons) {
        auto* balloon = static_cast<CannonBaloonSprite*>(ref);
        balloon->cancelReappearance();
        balloon->removeFromParentAndCleanup(true);
    }
    balloons->removeAllObjects();
}

// Rebuilds both rows from scratch, so it can be called again without a take-down. The rows must be
// added in this order because getBalloonRow finds them by index.
void GameWorld::createBaloons() {
    trace("createBaloons");
    for (engine::Ref* row : *balloonRows) removeBalloons(static_cast<Array*>(row));
    balloonRows->removeAllObjects();
    Array* below = Array::create();
    Array* above = Array::create();
    balloonRows->addObject(below);
    balloonRows->addObject(above);
    // On a window 320 high the split is at about 450.2, so a balloon at 450 goes to row 0 and one
    // at 460 to row 1.
    const float split = kBalloonRowSplit * minigame::winSize().height;
    Array* list = ScoreAndLevel::sharedGameLayer()->getBaloonInfoArray(levelKey());
    // Entries past the first 100 are ignored, and a missing list counts as empty.
    const std::size_t count = list ? std::min<std::size_t>(list->count(), kMaxBalloons) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Dictionary* d = list->objectAtIndexAs<Dictionary>(i);
        if (!d) continue;
        CannonBaloonSprite* balloon = CannonBaloonSprite::spriteWithSpriteFrameName("b-01.png");
        if (!balloon) continue;
        balloon->setBaloonValue(d->intForKey("Points"));
        balloon->setAnchorPoint(Point(0.5f, 0.5f));
        balloon->setPosition(positionOf(d));
        addChild(balloon, 1);
        (balloon->getPositionY() >= split ? above : below)->addObject(balloon);
    }
}

// Replaces the rockets of the previous build. A level without an ordinary balloon list gets none,
// even if it lists special ones.
void GameWorld::createSpecialBalloon() {
    trace("createSpecialBalloon");
    removeBalloons(rocketBalloons);
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    if (!store->getBaloonInfoArray(levelKey())) return;
    Array* list = store->getSpecialBaloonInfoArray(levelKey());
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        const Dictionary* d = list->objectAtIndexAs<Dictionary>(i);
        if (!d) continue;
        CannonBaloonSprite* rocket = CannonBaloonSprite::spriteWithSpriteFrameName("b-01.png");
        if (!rocket) continue;
        rocket->setBaloonValue(0);
        rocket->setAnchorPoint(Point(0.5f, 0.5f));
        rocket->setPosition(positionOf(d));
        // The rotation goes to the sprite as it stands in the data, without the conversion to
        // radians that the walls need.
        rocket->setRotation(realOf(d, "Rotation"));
        addChild(rocket, 1);
        rocketBalloons->addObject(rocket);
    }
}

void GameWorld::createBrunda() {
    trace("createBrunda");
    // An existing Brunda is kept, since removeTramplineBodies leaves her in place until the show
    // is over.
    if (brunda) return;
    const Dictionary* d = ScoreAndLevel::sharedGameLayer()->getBrunda(levelKey());
    Point at = d ? positionOf(d) : Point();
    // Shifts her right by 150 points on a window 480 wide; without level data she therefore starts
    // at (150, 0).
    at.x += 0.3125f * minigame::winSize().width;
    brunda = Brunda::create(this, at);
    brunda->retain();
    brunda->createBodyToBrunda(world, this);
}

void GameWorld::createOsrik() {
    trace("createOsrik");
    if (osrik) return;
    const engine::Size win = minigame::winSize();
    // The place is fixed rather than read from the level: about (430, 370) on a 480 x 320 window,
    // just above its top edge.
    osrik = Osrik::create(this, Point(0.896f * win.width, 1.1565f * win.height));
    osrik->retain();
    osrik->createBodyToOsrik(world, this);
}

// Takes down the built level but leaves the lists themselves usable for the next changeLevel. The
// null checks let it run in the destructor too, whatever has been built by then.
void GameWorld::removeTramplineBodies() {
    trace("removeTramplineBodies");
    countdown = 4;
    if (trampolines) {
        for (engine::Ref* t : *trampolines) static_cast<Trampoline*>(t)->removeSpriteAndBodies(world);
        trampolines->removeAllObjects();
    }
    if (bouncyWalls) {
        for (engine::Ref* w : *bouncyWalls) static_cast<BouncyWall*>(w)->removeSpriteAndBodies(world);
        bouncyWalls->removeAllObjects();
    }
    if (orbs) {
        for (engine::Ref* o : *orbs) static_cast<BouncyOrb*>(o)->removeSpriteAndBodies(world);
        orbs->removeAllObjects();
    }
    // During a show these two survive the take-down, and createBrunda and createOsrik then find
    // them and return early.
    if (showOver) {
        if (brunda) brunda->removeAllActions(world);
        if (osrik) osrik->removeAllActions(world);
        engine::safeRelease(brunda);
        engine::safeRelease(osrik);
    }
    if (tosker) tosker->removeAllActions(world);
    engine::safeRelease(tosker);
    if (launchPad) launchPad->removeSpriteAndBodies(world);
    engine::safeRelease(launchPad);
    if (balloonRows) {
        // Only the contents of the rows go; the two row arrays stay until createBaloons replaces
        // them.
        for (engine::Ref* row : *balloonRows) removeBalloons(static_cast<Array*>(row));
    }
    removeBalloons(rocketBalloons);
    if (sideWalls) {
        for (engine::Ref* w : *sideWalls) static_cast<SideBouncyWall*>(w)->removeSpriteAndBodies(world);
        sideWalls->removeAllObjects();
    }
}

// Unlike removeTramplineBodies this drops the characters whether or not the show is over, and
// leaves walls, trampolines and balloons alone. The countdown is unscheduled before its value is
// reset, so that no further tick changes it.
void GameWorld::removeMovieCharacters() {
    trace("removeMovieCharacters");
    if (brunda) brunda->removeAllActions(world);
    if (osrik) osrik->removeAllActions(world);
    if (tosker) tosker->removeAllActions(world);
    engine::safeRelease(brunda);
    engine::safeRelease(osrik);
    engine::safeRelease(tosker);
    unschedule(engine::scheduleSelector(&GameWorld::setCountDown));
    if (cannon) cannon->resetPosition();
    countdown = 4;
}

// The playfield and the performer may point to the same body or to two different ones, and each
// body must be destroyed exactly once. Box2D cannot destroy bodies during a step, so this must not
// run from a contact callback.
void GameWorld::removeObject() {
    trace("removeObject");
    // With a shared body the performer forgets it first; the block below then finds null instead
    // of a body already destroyed.
    if (performer && performer->getBody() == performerBody) performer->forgetBody();
    minigame::destroyBody(world, performerBody);
    if (performer) {
        b2Body* own = performer->getBody();
        // The performer lets go before the body is destroyed, so it does not keep a dangling
        // pointer.
        performer->forgetBody();
        minigame::destroyBody(world, own);
    }
}

// The nodes are detached while the list still holds them, and the list is emptied only after the
// loop, so it is not changed while being walked.
void GameWorld::removeTransientNodes() {
    if (!transientNodes) return;
    for (engine::Ref* ref : *transientNodes) {
        auto* node = static_cast<engine::Node*>(ref);
        node->stopAllActions();
        node->removeFromParentAndCleanup(true);
    }
    transientNodes->removeAllObjects();
}
