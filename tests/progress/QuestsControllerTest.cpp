#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestFixture.h"
#include "progress/TutorialController.h"

using Codes = std::vector<std::string>;

namespace {
class QuestsControllerTest : public QuestFixture {};
}  // namespace

TEST_F(QuestsControllerTest, FirstLevelPassFillsFivePlacesInCatalogueOrder) {
    loadQuests();
    EXPECT_EQ(inProgress(), (Codes{"m1", "m2", "p1", "c1", "e1"}));  // c1 one level before its own
    EXPECT_EQ(active(), (Codes{"x1", "y1"}));
    EXPECT_EQ(inactive(), (Codes{"k1", "f4"}));  // parent not done; level 4 not near
    EXPECT_TRUE(completed().empty());
    EXPECT_EQ(quests()->getTotalNewlyAddedQuests(), 5);
    EXPECT_TRUE(logContains("in progress [m1 m2 p1 c1 e1]"));
    ASSERT_NE(game->hud->getQuestColumn(), nullptr);
    EXPECT_EQ(game->hud->getQuestColumn()->getChildrenCount(), 5u);
}

// Level 3 after m1 is done: f4 (level 4) is released, c1's window closes without reward, the two
// free places go to the first two active quests, and c1's child waits for the next pass.
TEST_F(QuestsControllerTest, LevelPassReleasesClosesAndAdmitsInOrder) {
    loadQuests();
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");
    ASSERT_EQ(completed(), (Codes{"m1"}));
    java->clearCalls();
    const int savesBefore = saves();

    levelPass(3);
    EXPECT_EQ(completed(), (Codes{"m1", "c1"}));
    EXPECT_EQ(inProgress(), (Codes{"m2", "p1", "e1", "x1", "y1"}));
    EXPECT_EQ(active(), (Codes{"f4"}));
    EXPECT_EQ(inactive(), (Codes{"k1"}));
    EXPECT_EQ(quests()->getTotalNewlyAddedQuests(), 2);
    // Closing a window pays nothing and asks for nothing.
    EXPECT_EQ(java->countOf("apsalarQuestsCompletedEvent"), 0);
    EXPECT_EQ(saves(), savesBefore);
    EXPECT_EQ(codes(quests()->getQuestsAwaitingDialog()), (Codes{"m1"}));

    levelPass(3);
    EXPECT_EQ(active(), (Codes{"f4", "k1"}));
    EXPECT_TRUE(inactive().empty());
    EXPECT_EQ(quests()->getTotalNewlyAddedQuests(), 0);
}

TEST_F(QuestsControllerTest, WindowClosesAtItsMaxLevelAndThenReleasesTheChild) {
    loadQuests();
    levelPass(2);  // c1's max level
    EXPECT_EQ(completed(), (Codes{"c1"}));
    EXPECT_EQ(inProgress(), (Codes{"m1", "m2", "p1", "e1", "x1"}));
    EXPECT_EQ(inactive(), (Codes{"k1", "f4"}));
    levelPass(2);
    EXPECT_EQ(active(), (Codes{"y1", "k1"}));
}

// At level 10 every window is closed: quests in progress close from the back, active ones never
// start, and c1's child follows at the next pass.
TEST_F(QuestsControllerTest, ClosedWindowsMoveQuestsToCompletedBackToFront) {
    loadQuests();
    levelPass(10);
    EXPECT_TRUE(inProgress().empty());
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(completed(), (Codes{"e1", "c1", "p1", "m2", "m1", "x1", "y1", "f4"}));
    EXPECT_EQ(inactive(), (Codes{"k1"}));
    EXPECT_EQ(quests()->getTotalNewlyAddedQuests(), 0);
    levelPass(10);
    EXPECT_TRUE(quests()->isQuestCompleted("k1"));
    EXPECT_FALSE(quests()->isQuestCompleted("zz"));
    EXPECT_FALSE(quests()->isQuestCompletedDialogPending());
}

TEST_F(QuestsControllerTest, EventCountsIntoTheFirstOpenMatchingTaskOnly) {
    loadQuests();
    quests()->updateQuests(4, "o100");  // m1 and m2 both want it: m1 takes it
    EXPECT_EQ(quest("m1")->getTask("o100")->getCompletedActions(), 1);
    EXPECT_EQ(quest("m2")->getTask("o100")->getCompletedActions(), 0);
    EXPECT_EQ(arrowTexts(), (Codes{"Progress", "50%"}));

    quests()->updateQuests(2, "o100");  // a Stock event is no Make action
    quests()->updateQuests(4, "O100");
    quests()->updateQuests(4, "o10");
    quests()->updateQuests(-1, "o100");
    EXPECT_EQ(quest("m1")->getTask("o100")->getCompletedActions(), 1);
    EXPECT_EQ(quest("m2")->getTask("o100")->getCompletedActions(), 0);
}

TEST_F(QuestsControllerTest, OnlyTheFirstFiveQuestsInProgressCount) {
    loadQuests();
    // As after loading a save with six: x1 sixth.
    Quest* sixth = quest("x1");
    quests()->getInPrograssQuests()->addObject(sixth);
    quests()->getActiveQuests()->removeObject(sixth);
    quests()->updateQuests(4, "o120");
    EXPECT_EQ(sixth->getTask("o120")->getCompletedActions(), 0);
    EXPECT_EQ(arrow(), nullptr);
}

TEST_F(QuestsControllerTest, CompletionMovesTheQuestSavesOnceAndReportsItsLabelAndLevel) {
    loadQuests();
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    quests()->updateQuests(4, "o100");
    const int savesBefore = saves();
    quests()->updateQuests(4, "o100");
    EXPECT_EQ(completed(), (Codes{"m1"}));
    EXPECT_EQ(inProgress(), (Codes{"m2", "p1", "c1", "e1"}));
    EXPECT_TRUE(quest("m1")->getIsQuestCompleted());
    EXPECT_EQ(saves(), savesBefore + 1);
    ASSERT_EQ(java->countOf("apsalarQuestsCompletedEvent"), 1);
    const RecordingJava::Call* event = java->lastCall("apsalarQuestsCompletedEvent");
    EXPECT_EQ(event->text(0), "Quest m1");
    EXPECT_EQ(event->integer(1), 2);
    EXPECT_EQ(arrowTexts(), (Codes{"Thank You"}));
    EXPECT_TRUE(quests()->isQuestCompletedDialogPending());
    // The next Make o100 now goes to m2, the new first taker.
    quests()->updateQuests(4, "o100");
    EXPECT_EQ(quest("m2")->getTask("o100")->getCompletedActions(), 1);
}

TEST_F(QuestsControllerTest, ProgressPercentIsRoundedDown) {
    loadQuests();
    quests()->updateQuests(4, "o110");
    EXPECT_EQ(arrowTexts(), (Codes{"Progress", "33%"}));
    quests()->updateQuests(4, "o110");
    EXPECT_EQ(arrowTexts(), (Codes{"Progress", "66%"}));
    quests()->updateQuests(0, "o251");  // m2: 1 of its 4 actions
    EXPECT_EQ(arrowTexts(), (Codes{"Progress", "25%"}));
}

TEST_F(QuestsControllerTest, ArrowEndsAfterItsSwingAndRequestsTheDialog) {
    loadQuests();
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");
    engine::Sprite* shown = arrow();
    ASSERT_NE(shown, nullptr);
    const float startX = shown->getPositionX();
    stepFrames(6, 0.1f);
    EXPECT_NEAR(shown->getPositionX(), startX - 20, 0.01f);
    stepFrames(5, 0.1f);
    EXPECT_EQ(arrow(), shown);
    EXPECT_EQ(shownQuestDialog(), "");
    stepFrames(2, 0.1f);
    EXPECT_EQ(arrow(), nullptr);
    for (engine::Node* child : game->hud->getChildren()) EXPECT_NE(child->getZOrder(), 2500);
    EXPECT_EQ(shownQuestDialog(), "16:m1");
    EXPECT_FALSE(quests()->isQuestCompletedDialogPending());
    EXPECT_EQ(game->getState(), GameStateAlert);
}

// Every completed quest gets its own dialog, in completion order, even when a newer arrow took
// the place of the first one before its end.
TEST_F(QuestsControllerTest, TwoCompletionsWithinOneArrowGiveTwoDialogsInOrder) {
    loadQuests();
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");  // m1
    stepFrames(5, 0.1f);
    quests()->updateQuests(0, "o13");  // c1
    stepFrames(8, 0.1f);
    EXPECT_NE(arrow(), nullptr);  // the first arrow's end never ran
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    stepFrames(5, 0.1f);
    EXPECT_EQ(arrow(), nullptr);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 2u);
    EXPECT_EQ(shownQuestDialog(), "16:m1");
    shownDialog()->alertOkAction();
    EXPECT_EQ(shownQuestDialog(), "16:c1");
}

TEST_F(QuestsControllerTest, NoArrowDuringATutorialAndTheDialogWaitsForTheNextArrow) {
    loadQuests();
    MapLayer::getInstance()->setTutorialController(TutorialController::create());
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");
    EXPECT_EQ(arrow(), nullptr);
    EXPECT_EQ(completed(), (Codes{"m1"}));
    stepFrames(20, 0.1f);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());

    MapLayer::getInstance()->setTutorialController(nullptr);
    quests()->updateQuests(4, "o110");
    stepFrames(13, 0.1f);
    EXPECT_EQ(shownQuestDialog(), "16:m1");
}

TEST_F(QuestsControllerTest, DialogQueueRemovingTheArrowRequestsTheWaitingDialogs) {
    loadQuests();
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");
    quests()->removeQuestProgressIndicatorArrow(arrow());
    EXPECT_EQ(arrow(), nullptr);
    EXPECT_EQ(shownQuestDialog(), "16:m1");
    quests()->removeQuestProgressIndicatorArrow(nullptr);  // nothing waits any more
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
}

TEST_F(QuestsControllerTest, CompletedDialogInEditModeStaysOffTheHud) {
    loadQuests();
    game->state = GameStateEditMode;
    quests()->showQuestComletedAlert(quest("m1"));
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(QuestsControllerTest, FinishingWithBananasCompletesAtOnceAndLeavesTheTasks) {
    loadQuests();
    quests()->completeQuestWithBanana(quest("p1"));
    EXPECT_EQ(completed(), (Codes{"p1"}));
    EXPECT_EQ(inProgress(), (Codes{"m1", "m2", "c1", "e1"}));
    EXPECT_EQ(quest("p1")->getTask("o4")->getCompletedActions(), 0);
    EXPECT_EQ(java->countOf("apsalarQuestsCompletedEvent"), 1);
    EXPECT_EQ(arrowTexts(), (Codes{"Thank You"}));
    EXPECT_EQ(saves(), 1);
    quests()->completeQuestWithBanana(quest("x1"));  // not in progress: nothing
    EXPECT_EQ(completed(), (Codes{"p1"}));
}

// Objects already on the map count once toward open Purchase tasks, however many passes run;
// the tent never counts.
TEST_F(QuestsControllerTest, PlacedObjectsAreCountedOnce) {
    placeObject("o4", 2);
    placeObject("o4", 5);
    placeObject("o4", 1);
    placeObject("o5", 2);
    loadQuests();
    Task* buy = quest("p1")->getTask("o4");
    EXPECT_EQ(buy->getCompletedActions(), 2);
    EXPECT_TRUE(logContains("QuestsController::updateQuestWithGameObjects"));
    for (int i = 0; i < 3; ++i) levelPass(1);
    EXPECT_EQ(buy->getCompletedActions(), 2);
    EXPECT_EQ(arrowTexts(), (Codes{"Progress", "66%"}));

    placeObject("o4", 6);
    levelPass(1);
    EXPECT_EQ(completed(), (Codes{"p1"}));
    EXPECT_EQ(java->countOf("apsalarQuestsCompletedEvent"), 1);
}

TEST_F(QuestsControllerTest, PlacedObjectsNeverLowerACountAndAreNotCountedWhileLoading) {
    loadQuests();
    quests()->updateQuests(1, "o4");
    quests()->updateQuests(1, "o4");
    placeObject("o4", 3);
    levelPass(1);
    EXPECT_EQ(quest("p1")->getTask("o4")->getCompletedActions(), 2);

    // While loading only the recount of the pass runs: a quest admitted then counts once too.
    QuestsController::destroyInstance();
    game->state = GameStateLoading;
    placeObject("o4", 3);
    loadQuests();
    EXPECT_EQ(quest("p1")->getTask("o4")->getCompletedActions(), 2);
}
