/*
 * Drives the walking map characters through their whole life with scripted draws and frames of
 * 0.05 s, so that tiles, directions and times can be foretold. Characters go from the host's
 * catalogue lists into the AvatarController registry on update, which needs their sheets on disk
 * or from a download; walk::place then puts an avatar on the map from a registry index. From there
 * the tests follow its steps, its jumps when boxed in, its absence while its act stands and its
 * greeting when tapped. Tile states in the map model decide where it may go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WalkFixture.h"
#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/AvatarSprite.h"
#include "map/DecorGameObject.h"
#include "map/Grid.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

// Helpers for reading and changing the map around a character. Cells are Points with the row in x
// and the column in y, and a tile's state is the session ID of its grid entry.
class WalkingCharacterTest : public WalkFixture {
  protected:
    AvatarController* registry() { return AvatarController::getInstance(); }
    // Adds (32, 16), half of a 64 by 32 tile, to what getXY gives.
    Point centre(int row, int col) {
        const Point p = model()->getXY(row, col);
        return Point(p.x + 32, p.y + 16);
    }
    static Point cell(int row, int col) { return Point(static_cast<float>(row), static_cast<float>(col)); }
    void setTile(int row, int col, int id) { model()->getGrid(row, col)->setSessionID(id); }
    // The extent as the unlocked area has it, every tile inside free.
    void unlock(int extent) {
        // Rows and columns from 0 to extent - 1 become free and the rest of the 40 by 40 tiles
        // locked, so extent 14 leaves 196 free tiles.
        model()->setCurrentExpansion(extent);
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c)
                setTile(r, c, r < extent && c < extent ? Grid::kFree : Grid::kLocked);
    }
    // Steps frame by frame for `seconds`, noting every tile the character reaches.
    std::vector<Point> walkFor(Avatar* avatar, float seconds) {
        // The time becomes whole frames of 0.05 s, so 6 s is 120 frames. The tile is looked at
        // after each frame and kept only when it differs from the last one, so an empty result
        // means the character stayed on its tile.
        std::vector<Point> cells;
        Point last = avatar->getCurrentCell();
        for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
            stepFrames(1, 0.05f);
            if (!(avatar->getCurrentCell() == last)) {
                last = avatar->getCurrentCell();
                cells.push_back(last);
                // The drawing order counts columns first, then rows: on (5, 7) it is 7 * 40 + 5 +
                // 6 = 291.
                EXPECT_EQ(avatar->getZOrder(), static_cast<int>(last.y * 40 + last.x) + 6);
            }
        }
        return cells;
    }
    bool shows(Avatar* avatar, const std::string& frame) {
        return avatar->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(frame));
    }
    // These are the tags of the four step directions. A greeting runs under a tag of its own and
    // does not count.
    bool stepRunning(Avatar* avatar) {
        for (int tag : {200, 300, 400, 500})
            if (avatar->getActionByTag(tag)) return true;
        return false;
    }
    // Puts an act both into the view and into the model's object list, then gives up the reference
    // that new created, which leaves the act to those two holders.
    void placeAct(const std::string& code) {
        auto* act = new DecorGameObject(1, 1, code, "");
        view()->addChild(act, 20);
        model()->objectList->addObject(act);
        act->release();
    }
};

// ---- the registry

TEST_F(WalkingCharacterTest, DescriptorsAreHandedOutInTurn) {
    EXPECT_EQ(registry()->generateNextAvatarSpriteListIndex(), 0);  // none filled yet
    // A new registry, so that the call above cannot shift the turn counted below.
    AvatarController::destroyInstance();
    for (const char* code : {"o267", "o273", "o311"}) {
        ASSERT_TRUE(charactersheets::write(images, code));
        walk::addCharacter(host, code);
    }
    registry()->update();
    ASSERT_EQ(registry()->getFilledCount(), 3);
    std::vector<int> handed;
    // Five calls over three descriptors: the turn wraps round after index 2.
    for (int i = 0; i < 5; ++i) handed.push_back(registry()->generateNextAvatarSpriteListIndex());
    EXPECT_EQ(handed, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Four characters are offered: two register at once, a third follows at its level and the inactive
// one stays out. Registering takes a character off its catalogue list, so a later update does not
// find it there again.
TEST_F(WalkingCharacterTest, CharactersRegisterAtTheirLevelOnceAndLeaveTheCatalogueList) {
    for (const char* code : {"o254", "o255", "o267", "o273"})
        ASSERT_TRUE(charactersheets::write(images, code));
    walk::addCharacter(host, "o267");
    walk::addCharacter(host, "o273", false);   // not active: never walks
    walk::addSpecial(host, "o254", "o27", 5);  // the first performer walks from level 1 all the same
    walk::addSpecial(host, "o255", "o29", 6);
    registry()->update();
    // The capacity counts all four entries of both lists, the inactive one included, and is still
    // 4 after the later updates.
    EXPECT_EQ(registry()->getCapacity(), 4);
    ASSERT_EQ(registry()->getFilledCount(), 2);
    EXPECT_EQ(view()->avatarDescriptorCount, 2);
    const AvatarSprite* ordinary = registry()->getDescriptor(0);
    EXPECT_EQ(ordinary->getKind(), AvatarSprite::kOrdinary);
    EXPECT_EQ(ordinary->getName(), "o267");
    EXPECT_EQ(ordinary->getActObjectCode(), "");
    EXPECT_EQ(ordinary->getCharacterCode(), "");
    EXPECT_EQ(ordinary->getWalkFrameCount(), 8);
    EXPECT_EQ(ordinary->getGreetFrameCount(), 6);
    const AvatarSprite* performer = registry()->getDescriptor(1);
    EXPECT_EQ(performer->getKind(), AvatarSprite::kSpecial);
    EXPECT_EQ(performer->getName(), "o254");
    EXPECT_EQ(performer->getActObjectCode(), "o27");
    EXPECT_EQ(performer->getCharacterCode(), "o254");
    EXPECT_EQ(host.getCharactersEntityArray()->count(), 1u);  // the inactive one stays
    EXPECT_EQ(host.getSpecialCharactersEntityArray()->count(), 1u);

    // Level 5 is one short of o255's 6, so nothing changes. At level 6 it takes the next index, 2.
    GameScoreDetails::getInstance()->setCurrentLevel(5);
    registry()->update();
    EXPECT_EQ(registry()->getFilledCount(), 2);
    GameScoreDetails::getInstance()->setCurrentLevel(6);
    registry()->update();
    ASSERT_EQ(registry()->getFilledCount(), 3);
    EXPECT_EQ(registry()->getDescriptor(2)->getName(), "o255");
    EXPECT_TRUE(host.getSpecialCharactersEntityArray()->empty());
    EXPECT_EQ(view()->avatarDescriptorCount, 3);
    registry()->update();  // nothing new
    EXPECT_EQ(registry()->getFilledCount(), 3);
    EXPECT_EQ(registry()->getCapacity(), 4);
    // Every sheet was written to disk beforehand, so no request was needed.
    EXPECT_TRUE(host.downloads.empty());
}

// A character whose sheets cannot be had keeps its place in the catalogue list, and that is what
// lets a later update try it again.
TEST_F(WalkingCharacterTest, OfflineAMissingSheetIsAskedForElevenTimesAndTheNextUpdateTriesAgain) {
    walk::addCharacter(host, "o267");
    registry()->update();
    EXPECT_EQ(host.downloads, std::vector<std::string>(11, "o267"));
    EXPECT_EQ(host.downloadQualities, std::vector<std::string>(11, "hd"));
    EXPECT_EQ(registry()->getFilledCount(), 0);
    EXPECT_EQ(view()->avatarDescriptorCount, 0);
    EXPECT_EQ(host.getCharactersEntityArray()->count(), 1u);
    EXPECT_TRUE(logContains("AvatarSprite: no walking sheet for o267"));

    // At the next level-up the pack comes with the third request.
    host.downloads.clear();
    // The request under way is already in downloads, so requests 1 and 2 fail and the third writes
    // the sheets. That ends the attempts, which could have gone up to eleven.
    host.onDownload = [this](const std::string& code) {
        if (host.downloads.size() < 3) return false;
        return charactersheets::write(images, code);
    };
    registry()->update();
    EXPECT_EQ(host.downloads.size(), 3u);
    ASSERT_EQ(registry()->getFilledCount(), 1);
    EXPECT_EQ(registry()->getDescriptor(0)->getWalkFrameCount(), 8);
    EXPECT_TRUE(host.getCharactersEntityArray()->empty());
    EXPECT_EQ(view()->avatarDescriptorCount, 1);
}

// An unreachable server cuts the eleven requests short after the first, for each character apart:
// two characters give two requests, and the log line for o267 counts its other 10 as skipped.
TEST_F(WalkingCharacterTest, WithTheServerUnreachableOneRequestWaitsForTheNextUpdate) {
    walk::addCharacter(host, "o267");
    walk::addCharacter(host, "o273");
    host.serverUnreachable = true;
    registry()->update();
    EXPECT_EQ(host.downloads, (std::vector<std::string>{"o267", "o273"}));
    EXPECT_EQ(registry()->getFilledCount(), 0);
    EXPECT_TRUE(logContains("AvatarSprite: server unreachable, 10 further requests for o267 skipped"));
    host.serverUnreachable = false;
    host.onDownload = [this](const std::string& code) { return charactersheets::write(images, code); };
    registry()->update();
    EXPECT_EQ(registry()->getFilledCount(), 2);
}

// Of four characters only o311 registers, at index 0, so the ones refused before it use up no
// index. The other three stay in the catalogue list.
TEST_F(WalkingCharacterTest, ACharacterWhoseSheetsCannotWalkStaysUnregistered) {
    // A walking sheet that lists no frame would make its frame delay a division by zero.
    charactersheets::Art art;
    ASSERT_TRUE(charactersheets::write(images, "o267", art));
    // Overwrites the good sheet just written. The file exists, so no request goes out for o267
    // although it cannot be used.
    ASSERT_TRUE(charactersheets::writeEmpty(images + "o267_1_1.plist"));
    // A character with no sheet walking away from the viewer asks once more for it.
    ASSERT_TRUE(charactersheets::write(images, "o273", art));
    std::filesystem::remove(images + "o273_1_2.plist");
    // No greeting art: it registers and greets with nothing.
    art.greet = 0;
    ASSERT_TRUE(charactersheets::write(images, "o311", art));
    walk::addCharacter(host, "o267");
    walk::addCharacter(host, "o273");
    walk::addCharacter(host, "o311");
    walk::addCharacter(host, "o3/../x");  // a code that cannot name a file asks for nothing
    registry()->update();
    EXPECT_EQ(host.downloads, std::vector<std::string>{"o273"});
    ASSERT_EQ(registry()->getFilledCount(), 1);
    EXPECT_EQ(registry()->getDescriptor(0)->getName(), "o311");
    EXPECT_EQ(registry()->getDescriptor(0)->getGreetFrameCount(), 0);
    EXPECT_EQ(host.getCharactersEntityArray()->count(), 3u);
}

// ---- placing and walking

TEST_F(WalkingCharacterTest, APlacedCharacterStandsOnItsTileCentreAndSteps) {
    const int index = registerCharacter("o267");
    walk::scriptDraws({3});  // the fourth free neighbour: column + 1
    Avatar* avatar = walk::place(view(), index, 5, 6);
    EXPECT_EQ(avatar->getParent(), view());
    EXPECT_TRUE(avatar->isVisible());
    // The anchor is the middle of the lower edge, so the feet are what stands on the tile centre.
    EXPECT_EQ(avatar->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(avatar->getPosition(), centre(5, 6));
    // Column 6 * 40 + row 5 + 6 = 251, the same rule that walkFor checks on the way.
    EXPECT_EQ(avatar->getZOrder(), 6 * 40 + 5 + 6);
    EXPECT_EQ(avatar->getStartCell(), cell(5, 6));
    EXPECT_EQ(avatar->getNextCell(), cell(5, 7));
    EXPECT_EQ(avatar->getDirection(), Avatar::kDownRight);
    EXPECT_NE(avatar->getActionByTag(500), nullptr);
    EXPECT_EQ(avatar->getFrameWidth(), 40);
    EXPECT_EQ(avatar->getFrameHeight(), 80);
    EXPECT_FALSE(avatar->isGreeting());
}

// One character is placed four times, once for each direction, and followed through one step. The
// step time is checked from both sides: still on the old tile shortly before it is up, on the new
// one shortly after.
TEST_F(WalkingCharacterTest, EachDirectionHasItsFramesFlipTimeAndTag) {
    // With all four neighbours free the draw equals the direction, in the order column - 1, row -
    // 1, row + 1, column + 1. Two sheets serve the four directions, and the flip tells the two
    // users of a sheet apart.
    struct Case {
        int direction;
        int row, col;
        const char* group;
        bool flip;
        float seconds;
        int tag;
    } cases[] = {
        {0, 5, 5, "_1_2_", true, 2.7f, 200},
        {1, 4, 6, "_1_2_", false, 3.0f, 300},
        {2, 6, 6, "_1_1_", true, 2.7f, 400},
        {3, 5, 7, "_1_1_", false, 2.7f, 500},
    };
    const int index = registerCharacter("o267");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        walk::scriptDraws({c.direction});  // all four neighbours are free
        Avatar* avatar = walk::place(view(), index, 5, 6);
        EXPECT_EQ(avatar->getNextCell(), cell(c.row, c.col));
        EXPECT_NE(avatar->getActionByTag(c.tag), nullptr);
        EXPECT_EQ(avatar->isFlipX(), c.flip);
        stepFrames(1, 0.05f);
        EXPECT_TRUE(shows(avatar, std::string("o267") + c.group + "1.png"));
        // The frames run three times over the move.
        stepFrames(static_cast<int>(c.seconds / 3 * 20) - 1, 0.05f);
        EXPECT_TRUE(shows(avatar, std::string("o267") + c.group + "1.png"));
        EXPECT_EQ(avatar->getCurrentCell(), cell(5, 6));
        // For 2.7 s this is 36 - 2 = 34 frames, which makes 52 in all, or 2.6 s. The 3.0 s
        // direction gets to 58 frames, or 2.9 s.
        stepFrames(static_cast<int>(c.seconds * 20 * 2 / 3) - 2, 0.05f);
        EXPECT_EQ(avatar->getCurrentCell(), cell(5, 6));  // not there yet
        // Just past the end of the step: 2.75 s, or 3.05 s for the longer one.
        stepFrames(3, 0.05f);
        EXPECT_EQ(avatar->getCurrentCell(), cell(c.row, c.col));
        // The step ended within the last frame, so the tolerance leaves room for a next step that
        // has already begun.
        EXPECT_TRUE(avatar->getPosition().fuzzyEquals(centre(c.row, c.col), 2.0f));
        avatar->selfDestroy();
    }
}

TEST_F(WalkingCharacterTest, SpecialCharactersWalkAtHalfSize) {
    ASSERT_TRUE(charactersheets::write(images, "o254"));
    walk::addSpecial(host, "o254", "o27", 1);
    registry()->update();
    walk::scriptDraws({0});
    // The performer is the only character registered, so its index is 0.
    Avatar* performer = walk::place(view(), 0, 5, 5);
    EXPECT_FLOAT_EQ(performer->getScale(), 0.5f);
    EXPECT_EQ(performer->getCharacterCode(), "o254");
    EXPECT_EQ(host.specialCharacterCodeOf(performer), "o254");
}

// A character keeps its direction until its step limit is reached and only then draws again, so
// two draws steer the whole walk. Both limits equal a third of the extent, rounded down: 14 gives
// 4 and 39 gives 13.
TEST_F(WalkingCharacterTest, StepLimitsFollowTheExtent) {
    struct Case {
        int extent, limit, row, col;
    } cases[] = {{14, 4, 6, 13}, {39, 13, 20, 30}};
    const int index = registerCharacter("o267");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extent);
        unlock(c.extent);
        // Up-left first; after the limit, the second neighbour free (up-right).
        walk::scriptDraws({0, 1});
        Avatar* avatar = walk::place(view(), index, c.row, c.col);
        EXPECT_EQ(avatar->getStepLimit(), c.limit);
        // Time for the limit's steps of 2.7 s and one up-right step of 3.0 s, with 0.1 s to spare:
        // for limit 4 that is 13.9 s.
        const std::vector<Point> cells = walkFor(avatar, 2.7f * static_cast<float>(c.limit) + 3.1f);
        std::vector<Point> expected;
        // For extent 14, from (6, 13): (6, 12), (6, 11), (6, 10), (6, 9), and then (5, 9).
        for (int k = 1; k <= c.limit; ++k) expected.push_back(cell(c.row, c.col - k));
        expected.push_back(cell(c.row - 1, c.col - c.limit));
        EXPECT_EQ(cells, expected);
        avatar->selfDestroy();
    }
}

TEST_F(WalkingCharacterTest, ABoxedInCharacterReappearsElsewhereAndNeverStepsOnItsStartOrAStrip) {
    const int index = registerCharacter("o267");
    // Placed on a strip in front of an object, with one way off it.
    setTile(5, 5, Grid::kStrip);
    setTile(5, 4, Grid::kStrip);
    setTile(4, 5, 0);
    setTile(6, 5, Grid::kStrip);
    // This and the next two lines close off (5, 6): the one neighbour left there is the start tile
    // (5, 5), itself a strip.
    setTile(4, 6, 0);
    setTile(6, 6, Grid::kStrip);
    setTile(5, 7, 0);
    // The one way off; then, boxed in, a taken tile and a free one far off.
    walk::scriptDraws({0, 4, 5, 9, 9, 2});
    Avatar* avatar = walk::place(view(), index, 5, 5);
    EXPECT_EQ(avatar->getNextCell(), cell(5, 6));
    // 53 frames are 2.65 s of the 2.7 s step. The two frames further down finish it, and the jump
    // happens within them.
    stepFrames(53, 0.05f);
    EXPECT_TRUE(avatar->getPosition().fuzzyEquals(centre(5, 6), 1.0f));
    // There its only way on is back to its start: it goes off the map and comes back at (9, 9).
    stepFrames(2, 0.05f);
    EXPECT_TRUE(avatar->isVisible());
    EXPECT_FALSE(avatar->isHidden());
    EXPECT_EQ(avatar->getStartCell(), cell(9, 9));
    EXPECT_EQ(avatar->getCurrentCell(), cell(9, 9));
    EXPECT_TRUE(avatar->getPosition().fuzzyEquals(centre(9, 9), 2.0f));
    EXPECT_EQ(avatar->getNextCell(), cell(10, 9));
    EXPECT_TRUE(stepRunning(avatar));
}

// Two ways of finding no place: no free tile at all, and free tiles that lead nowhere. Either way
// the character ends up hidden.
TEST_F(WalkingCharacterTest, WithNoWalkableTileABoxedInCharacterStaysHidden) {
    const int index = registerCharacter("o267");
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 14; ++c) setTile(r, c, 0);
    setTile(2, 2, Grid::kStrip);
    Avatar* avatar = walk::place(view(), index, 2, 2);
    EXPECT_TRUE(avatar->isHidden());
    EXPECT_FALSE(avatar->isVisible());
    EXPECT_EQ(avatar->numberOfRunningActions(), 0u);
    // Islands of one tile: each landing is boxed in again, and the jumps stop.
    setTile(2, 2, Grid::kFree);
    setTile(8, 8, Grid::kFree);
    // Every draw is 8, so a jump lands on (8, 8), which is free but has taken tiles all round.
    // Without a bound on the jumps this call would not return.
    walk::cycleDraws({8});
    avatar->reInitialize();
    EXPECT_TRUE(avatar->isHidden());
    EXPECT_EQ(avatar->getStartCell(), cell(8, 8));
}

TEST_F(WalkingCharacterTest, AnActsCharacterIsHiddenWhileTheActStandsAndWalksAgainOnceItIsSold) {
    ASSERT_TRUE(charactersheets::write(images, "o254"));
    walk::addSpecial(host, "o254", "o27", 1);
    registry()->update();
    // The act has to stand before the performer is placed, so that the performer starts out hidden
    // and without any action.
    placeAct("o27");
    Avatar* performer = walk::place(view(), 0, 5, 5);
    EXPECT_TRUE(performer->isHidden());
    EXPECT_FALSE(performer->isVisible());
    EXPECT_EQ(performer->numberOfRunningActions(), 0u);
    EXPECT_TRUE(walkFor(performer, 6).empty());

    // The map view's calls when the act is removed.
    model()->objectList->removeAllObjects();
    // 3 and 8 are the new start tile and 0 is its first neighbour, column - 1. One step of 2.7 s
    // therefore ends on (3, 7) within the 2.8 s walked.
    walk::scriptDraws({3, 8, 0});
    // The flag is cleared first; reInitialize then draws a new tile and puts the performer back on
    // the map.
    performer->disableActExists();
    performer->reInitialize();
    EXPECT_TRUE(performer->isVisible());
    EXPECT_FALSE(performer->isHidden());
    EXPECT_EQ(performer->getStartCell(), cell(3, 8));
    EXPECT_EQ(walkFor(performer, 2.8f), std::vector<Point>{cell(3, 7)});

    // Bought again: off the map at once, mid-step.
    performer->enableActExists();
    performer->selfDestroy();
    EXPECT_TRUE(performer->isActExists());
    EXPECT_FALSE(performer->isVisible());
    EXPECT_TRUE(walkFor(performer, 6).empty());
}

// ---- greeting

TEST_F(WalkingCharacterTest, ATapMidStepGreetsThenTheStepGoesOnFromWhereItStopped) {
    const int index = registerCharacter("o267");
    walk::scriptDraws({3});
    Avatar* avatar = walk::place(view(), index, 5, 6);
    // 20 frames are 1.0 s of a 2.7 s step, so the character is between two tiles.
    stepFrames(20, 0.05f);
    const Point stopped = avatar->getPosition();
    EXPECT_FALSE(stopped == centre(5, 6));
    // The position is at the feet, so 40 above it is the middle of a frame 80 high.
    model()->gameModeTouchEvents(stopped.x, stopped.y + 40);
    EXPECT_NE(avatar->getActionByTag(Avatar::kGreetTag), nullptr);
    // The step's action is gone while the greeting runs; one with the same direction tag is found
    // again afterwards.
    EXPECT_FALSE(stepRunning(avatar));
    EXPECT_TRUE(avatar->isGreeting());
    EXPECT_EQ(host.effects, std::vector<std::string>{"o267_sound.wav"});
    stepFrames(1, 0.05f);
    EXPECT_TRUE(shows(avatar, "o267_2_3_1.png"));
    // A greeting character takes no second tap.
    model()->gameModeTouchEvents(stopped.x, stopped.y + 40);
    EXPECT_EQ(host.effects.size(), 1u);

    stepFrames(29, 0.05f);  // 1.5 s: the greeting is over
    EXPECT_EQ(avatar->getPosition(), stopped);
    EXPECT_FALSE(avatar->isGreeting());
    EXPECT_NE(avatar->getActionByTag(500), nullptr);
    // The full step time again, towards the same tile.
    stepFrames(52, 0.05f);
    EXPECT_EQ(avatar->getCurrentCell(), cell(5, 6));
    stepFrames(3, 0.05f);
    EXPECT_EQ(avatar->getCurrentCell(), cell(5, 7));
}

TEST_F(WalkingCharacterTest, WithoutGreetingArtATapDoesNothingAndWithoutASoundNobodyWaits) {
    // The capacity is fixed by the first update: both go in at once.
    charactersheets::Art art;
    art.greet = 0;
    ASSERT_TRUE(charactersheets::write(images, "o267", art));
    art.greet = 6;
    art.sound = false;
    ASSERT_TRUE(charactersheets::write(images, "o273", art));
    // The order of adding gives the indices used below: o267 is 0 and o273 is 1.
    walk::addCharacter(host, "o267");
    walk::addCharacter(host, "o273");
    registry()->update();
    const int mute = 0;
    const int silent = 1;
    ASSERT_EQ(registry()->getDescriptor(silent)->getName(), "o273");

    walk::cycleDraws({0});
    Avatar* still = walk::place(view(), mute, 5, 5);
    // With no greeting frames to show, greet leaves the running step alone.
    still->greet();
    EXPECT_EQ(still->getActionByTag(Avatar::kGreetTag), nullptr);
    EXPECT_TRUE(stepRunning(still));

    Avatar* waving = walk::place(view(), silent, 9, 9);
    waving->greet();
    EXPECT_NE(waving->getActionByTag(Avatar::kGreetTag), nullptr);
    // The greeting action runs and yet isGreeting is false, so the flag depends on a sound having
    // been played, not on the action.
    EXPECT_FALSE(waving->isGreeting());
    EXPECT_TRUE(host.effects.empty());

    // Off the map nobody greets.
    waving->selfDestroy();
    waving->greet();
    EXPECT_EQ(waving->numberOfRunningActions(), 0u);
}

}  // namespace
