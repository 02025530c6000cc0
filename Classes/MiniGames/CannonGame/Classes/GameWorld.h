#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/nodes/Layer.h"

class b2Body;
class b2World;
class Brunda;
class CannonBaloonSprite;
class FlashFile;
class LCannon;
class LaunchPad;
class LevelSelection;
class Osrik;
class ParallaxBG;
class Pilko;
class ScoreCard;
class Spot_Light;
class Tosker;
class Trampoline;

namespace engine {
class Array;
}

// The playfield of the cannon act: one physics world (32 points per metre) and every object of
// the act, the level build from the store's layouts, the per-frame tick, the contact and balloon
// rules that turn hits into points, and the player's dragging of the trampoline.
class GameWorld : public engine::Layer {
public:
    static GameWorld* create(FlashFile* rootLayer);

    // Builds the level's objects; numbers outside 1 to 10 build nothing.
    void changeLevel(int level);
    // Takes the level down (Brunda and Osrik only while no show runs).
    void removeTramplineBodies();
    void removeMovieCharacters();
    // Destroys the performer's body and forgets it everywhere.
    void removeObject();

    // Per frame: step, sync, shadow, speed limits, indicator, camera, smoke, end checks, contacts,
    // balloons.
    void tick(float dt);
    // The contact rules of the performer's body; false when the attempt ended during the walk.
    bool isBodyCollidingWithObjectType(b2Body* body, int type);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    // Show cycle.
    void flashScreen(float dt = 0);
    void menuSelect();
    void resetGameTimer();
    void onReplay(float dt = 0);
    void nextLevel();
    void replayGameFromScoreScreen();
    void safeLevelEnd();
    void safeLevelEndForPauseScreen();
    void removePauseScreen();
    void resumeTheAction();
    // The countdown ("3", "2", "1", "FIRE!") and the show clock, each every second.
    void setCountDown(float dt = 0);
    void gameCountDown(float dt = 0);
    void givePose();
    void pauseEveryAction();
    void stopEveryAction();
    void setPageAfterDelay(float dt = 0);
    void SaveTheDetails(float dt = 0);
    // Closes the score card of the last show, if any.
    void releaseAfterDelay(float dt = 0);
    void loadTutorialScene(int card);
    // The tutorial card took its touch: the attempt starts.
    void dismissTutorial();
    void createStoryBoardLater(float dt = 0);
    // The clock's text: "01:29", "00:05".
    static std::string clockText(int seconds);
    void createStoryBoard(bool fromClock);
    void replayTheGame(bool unused);
    // The cannon is in place: a new performer and the firing animation.
    void shootThePilko();
    void addNewSpriteWithCoords(const engine::Point& point);
    // The launch, at the end of the firing animation.
    void resetTime();
    void removePilko();
    // Objects no level places: the giraffe, and the launch pad (made, or moved, at the point).
    void createTosker(const engine::Point& point);
    void createLaunchPoint(const engine::Point& point, bool moving);
    void lauchSetAnimation();
    void preLoadEffects();
    void unloadEffects();

    // The dormant level editor: the switch, and the operations, each inert outside edit mode.
    void makeScreenEdit();
    void addBaloonOnScreen(int scoreType);
    void addSideWallOnScreen();
    void addLaunchPad();
    void deleteSelectedBouncyWall();
    void deleteSelectedSideWall();
    void deleteBaloonFromScreen();
    void increaseAngleOfSelectedBouncyWall();
    void decreaseAngleOfSelectedBouncyWall();
    void changeForceYValue();
    void changeForceXValue();
    void rotateSpecialBaloonOnScreen(int clockwise);
    void increaseTimerCount();
    void decreaseTimerCount();
    void increaseAllBaloonsReappearTime();
    void decreaseAllBaloonsReappearTime();
    void editTouchBegan(const engine::Point& at);
    void editTouchMoved(const engine::Point& at);
    void editTouchEnded();
    engine::Ref* getEditSelection() const { return editSelection; }
    void submitScoreToFB();

    FlashFile* getRootLayer() const { return rootLayer; }
    b2World* getPhysicsWorld() const { return world; }
    b2Body* getGroundBody() const { return groundBody; }
    b2Body* getPerformerBody() const { return performerBody; }
    Pilko* getPerformer() const { return performer; }
    LCannon* getCannon() const { return cannon; }
    Brunda* getBrunda() const { return brunda; }
    Osrik* getOsrik() const { return osrik; }
    Spot_Light* getSpotLight() const { return spotLight; }
    engine::Array* getTrampolines() const { return trampolines; }
    engine::Array* getBouncyWalls() const { return bouncyWalls; }
    engine::Array* getSideWalls() const { return sideWalls; }
    engine::Array* getBalloonRow(int row) const;
    engine::Array* getRocketBalloons() const { return rocketBalloons; }
    engine::Array* getTransientNodes() const { return transientNodes; }
    int getTouchState() const { return touchState; }
    int getCountdown() const { return countdown; }
    float getLaunchImpulse() const { return launchImpulse; }
    std::string levelKey() const;

    // Read and written by the screens and the root layer.
    bool showOver = false;
    bool showJustStarted = false;
    int levelNumber = 0;
    int secondsLeft = 0;
    bool levelChosen = false;
    int tutorialPending = 0;
    bool editMode = false;
    LevelSelection* levelSelection = nullptr;
    ScoreCard* scoreCard = nullptr;
    engine::Node* tutorialOverlay = nullptr;

protected:
    explicit GameWorld(FlashFile* rootLayer);
    ~GameWorld() override;

private:
    void setBackGroundLayer();
    void createGround();
    void createBouncyWall();
    void createSideWalls();
    void createTrampoline(const engine::Point& point, float bounce, float unused, int tag, bool flag, bool inverted);
    void createBaloons();
    void createSpecialBalloon();
    void createBrunda();
    void createOsrik();
    void removeBalloons(engine::Array* balloons);
    void syncBodies();
    // The flight rules of one frame; false when the performer reached the ground.
    bool followPerformer();
    void balloonHits();
    void removeTransientNodes();
    void addSmokePuff(const engine::Point& at);
    // Shared steps of the attempt start and the next level.
    void closePauseMenuIfPaused();
    void closeLevelSelection();
    void safeLevelEndKeepingPauseMenu();
    void showLevelLabel();
    Trampoline* trampolineWithSprite(engine::Node* sprite) const;

    FlashFile* rootLayer = nullptr;
    b2Body* groundBody = nullptr;
    b2Body* performerBody = nullptr;
    LCannon* cannon = nullptr;
    Pilko* performer = nullptr;
    ParallaxBG* backdrop = nullptr;
    engine::Array* trampolines = nullptr;
    engine::Array* bouncyWalls = nullptr;
    engine::Array* orbs = nullptr;
    float launchImpulse = 6.5f;
    int countdown = 4;
    int touchState = 3;
    engine::Point lastSmokePoint;
    engine::Array* transientNodes = nullptr;
    Tosker* tosker = nullptr;
    LaunchPad* launchPad = nullptr;
    Brunda* brunda = nullptr;
    engine::Array* balloonRows = nullptr;
    engine::Array* rocketBalloons = nullptr;
    engine::Array* sideWalls = nullptr;
    Osrik* osrik = nullptr;
    Spot_Light* spotLight = nullptr;
    b2World* world = nullptr;
    // Editor state: the selection (a wall, a balloon, or null for the layer) and the drag.
    void turnSelectedWall(float bouncyTurn, float sideTurn);
    void changeSelectedRestitution(float by);
    void saveEditedLevel();
    engine::Ref* editSelection = nullptr;
    int editSelectionKind = 0;
    engine::Point editDragLast;
    engine::Point editLayerPosition;
    // Set when an attempt ends inside the tick: the rest of the tick leaves the body alone.
    bool attemptEnded = false;
};
