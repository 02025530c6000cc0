/*
 * Checks the behaviour of the quest and level-up dialogs on the circus map: which page opens, what
 * its buttons and rows do, what is paid and what comes next. Most tests run a table of cases, and
 * each round clears the queue, forces the circus state, builds a quest or level-up, requests its
 * dialog by type number and then presses buttons or calls the actions directly. The results are
 * read from the shared state the dialogs act on: the alert queue, the game state, the score
 * singleton, and the recorded sound and Java calls. Because the singletons outlive a round, each
 * test sets the values it relies on again before it uses them.
 */
#include <gtest/gtest.h>

#include "QuestDialogFixture.h"
#include "catalogue/BaseEntity.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "progress/Level.h"
#include "progress/TutorialController.h"

namespace {

// Starts each test on the circus map with the player in the first city; quest rows compare this
// city with the quest's own.
class QuestDialogs : public QuestDialogFixture {
  protected:
    void SetUp() override {
        QuestDialogFixture::SetUp();
        startOnCircusMap();
        GameScoreDetails::getInstance()->setCurrentCityID(1);  // Rome
    }
    // Returns copies of the strings, so the counts made from them don't depend on the labels
    // staying alive.
    static std::vector<std::string> layerTexts(AlertViewController* dialog) {
        std::vector<std::string> found;
        for (engine::Label* label : childrenOf<engine::Label>(dialog)) found.push_back(label->getString());
        return found;
    }
    // Matches the whole text, so a label that merely contains the wanted words does not count.
    static bool hasLabel(AlertViewController* dialog, const std::string& text) {
        for (engine::Label* label : labels(dialog))
            if (label->getString() == text) return true;
        return false;
    }
    // Counts the recorded effects whose path contains the name, so a folder in front of it does
    // not matter. Each matching call adds 1, as the condition is a bool.
    int effectsOf(const std::string& name) const {
        int n = 0;
        for (const auto& call : sound->calls())
            n += call.op == "playEffect" && call.path.find(name) != std::string::npos;
        return n;
    }
};

TEST_F(QuestDialogs, StoryIsMarkedReadAndNextShowsTheDescriptionAfterWaitingDialogs) {
    // The second round puts another dialog in the queue before Next is pressed, to show that the
    // description joins the end of the queue.
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        Quest* quest = makeQuest({{"o100", "Make"}});
        AlertViewController* dialog = request(4, quest);
        ASSERT_EQ(shown(), dialog);
        EXPECT_EQ(dialog->getShownType(), AlertTypeQuestStory);
        // The story counts as read as soon as it is shown, before Next is pressed.
        EXPECT_TRUE(quest->getIsUserReadsStory());
        ASSERT_EQ(buttons(dialog).size(), 1u);
        // The story is still open, so this request waits behind it and the layer keeps showing the
        // story.
        if (waiting) request(8, texts("Other", "Another dialog"));
        press(buttons(dialog)[0]);
        if (waiting) {
            EXPECT_EQ(dialog->getShownType(), AlertTypeConfirm);
            // The queue counts the dialog on show as well: here the confirm dialog is shown and
            // the description waits behind it. The same layer object is reused for each entry,
            // which is why the checks go on using the same pointer.
            EXPECT_EQ(AlertViewController::alertQueueSize(), 2u);
            dialog->alertOkAction();
        }
        EXPECT_EQ(dialog->getShownType(), AlertTypeQuestDescription);
        EXPECT_EQ(dialog->getShownData(), quest);
        // The game keeps a pointer to the dialog that has pictures to fill in, and it must be this
        // layer.
        EXPECT_EQ(game->pendingImageAlert, dialog);
        // Read Story shows the story again under the same entry.
        press(buttons(dialog)[0]);
        EXPECT_EQ(dialog->getShownType(), AlertTypeQuestStory);
        EXPECT_EQ(dialog->getShownData(), quest);
        // Going back to the story changes the page of the current entry and adds none.
        EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
        dialog->alertOkAction();
        frame();
    }
}

// Rows by task count: the frame, at most three rows, and the arrow on the first unfinished row
// among those shown.
TEST_F(QuestDialogs, DescriptionRowsFollowTheTaskCount) {
    struct Case {
        std::vector<int> done;  // completed actions of each task (each asks for 2)
        std::size_t rows;
        int arrow;
    };
    // In the last case the fourth task is the unfinished one, but it has no row, so there is no
    // arrow and the index is -1.
    const Case cases[] = {
        {{0}, 1, 0},
        {{2, 1}, 2, 1},
        {{0, 0, 0}, 3, 0},
        {{2, 2, 2, 0}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done.size());
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        std::vector<TaskSpec> tasks;
        // The size is taken before the task is added, so the codes run o100, o101, o102 and so on,
        // and no two tasks share an object.
        for (int done : c.done) tasks.push_back({"o" + std::to_string(100 + tasks.size()), "Make", 2, done});
        Quest* quest = makeQuest(tasks);
        quest->setIsUserReadsStory(true);
        AlertViewController* dialog = request(4, quest);
        ASSERT_EQ(dialog->getShownType(), AlertTypeQuestDescription);
        const auto found = rows(dialog);
        ASSERT_EQ(found.size(), c.rows);
        EXPECT_EQ(dialog->firstUnfinishedTask, c.arrow);
        for (std::size_t i = 0; i < found.size(); ++i) {
            // The arrow is the row's child with tag 100. The index is cast to int because the
            // expected value may be -1.
            EXPECT_EQ(found[i]->getChildByTag(100) != nullptr, static_cast<int>(i) == c.arrow) << i;
            ASSERT_NE(rowButton(found[i]), nullptr);
            // The button's tag is its row index.
            EXPECT_EQ(rowButton(found[i])->getTag(), static_cast<int>(i));
            // Rows stack downward without overlapping.
            if (i > 0) {
                // With y growing upward, the top edge of a row must not pass the bottom edge of
                // the row above it; half a unit is allowed for rounding.
                EXPECT_LE(found[i]->getPositionY() + found[i]->getContentSize().height,
                          found[i - 1]->getPositionY() + 0.5f);
            }
        }
        // Unfinished rows show their count; finished ones a check mark instead.
        const auto texts = layerTexts(dialog);
        for (std::size_t i = 0; i < c.rows; ++i) {
            const std::string count = std::to_string(c.done[i]) + "/2";
            // For {2, 1} the text "2/2" must be missing and "1/2" present. The test is for more
            // than 0 and not for exactly 1, because several rows may show the same count, as with
            // {0, 0, 0}.
            EXPECT_EQ(std::count(texts.begin(), texts.end(), count) > 0, c.done[i] < 2) << count;
        }
        dialog->alertOkAction();
        frame();
    }
}

// Finish now is offered from a cost of 1 banana, names its cost with a banana on the button, pays
// only the bananas when the balance covers it (exactly the cost is enough) and otherwise shows the
// shortfall in the description's place; during a tutorial it does nothing.
TEST_F(QuestDialogs, FinishNowChargesTheCostOrShowsTheShortfall) {
    // What the press should lead to; NoButton marks the case where Finish now is not offered at
    // all.
    enum After { NoButton, Completed, Shortfall, Unchanged, NextDialog };
    // The buttons field counts Read Story and OK, plus Finish now when it is offered, so it is 2
    // or 3.
    struct Case {
        int cost, bananas;
        bool tutorial;
        std::size_t buttons;
        After after;
        int bananasAfter;
    };
    // The cases at 14, 15 and 20 bananas against a cost of 15 pin down the limit: 14 is refused,
    // 15 leaves 0 and 20 leaves 5.
    const Case cases[] = {
        {0, 3, false, 2, NoButton, 3},
        {1, 0, false, 3, Shortfall, 0},
        {15, 3, false, 3, Shortfall, 3},
        {15, 20, false, 3, Completed, 5},  // its page follows the quest arrow
        {15, 15, false, 3, Completed, 0},
        {15, 14, false, 3, Shortfall, 14},
        {15, 20, true, 3, Unchanged, 20},
        {15, 20, false, 3, NextDialog, 5},  // a dialog waiting behind the description comes next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " for " + std::to_string(c.bananas) + (c.tutorial ? " in a tutorial" : ""));
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        GameScoreDetails* score = GameScoreDetails::getInstance();
        // All four currencies get known values, so that a payment from or into the wrong one shows
        // up below.
        score->setBananas(c.bananas);
        score->setTickets(40);
        score->setPoints(7);
        score->setBolts(2);
        Quest* quest = makeQuest({{"o100", "Make", 2, 0}}, c.cost);
        quest->setIsUserReadsStory(true);
        // Finishing looks at the quest controller's lists, so the quest is entered as in progress
        // before its dialog opens.
        QuestsController::getInstance()->getInPrograssQuests()->addObject(quest);
        // Having a controller on the map is enough to count as a tutorial here; the running flag
        // is not set.
        if (c.tutorial) game->getMapViewLink()->setTutorialController(TutorialController::create());
        AlertViewController* dialog = request(4, quest);
        const auto pressable = buttons(dialog);
        ASSERT_EQ(pressable.size(), c.buttons);
        // Requested after the buttons were gathered and while the description is open, so it waits
        // as the second entry.
        if (c.after == NextDialog) request(8, texts("Other", "Another dialog"));
        // A cost of 0 offers no button, so there is nothing to press and the round ends here.
        if (c.after == NoButton) {
            dialog->alertOkAction();
            continue;
        }
        // The button reads its cost beside a banana.
        engine::MenuItem* finish = pressable[2];
        EXPECT_EQ(childrenOf<engine::Label>(finish).size(), 1u);
        for (engine::Label* caption : childrenOf<engine::Label>(finish))
            EXPECT_EQ(caption->getString(), "Finish now for " + std::to_string(c.cost));
        // The picture is recognised by its texture, which relies on the cache handing out the same
        // object for the same path.
        engine::Texture2D* banana = engine::TextureCache::getInstance()->addImage("Alerts/Banana.png");
        const auto pictures = childrenOf<engine::Sprite>(finish);
        EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(),
                                [&](engine::Sprite* s) { return s->getTexture() == banana; }),
                  1);

        press(finish);
        frame();
        EXPECT_EQ(score->getBananas(), c.bananasAfter);
        // Only bananas move: the quest's own reward waits for its completion page.
        EXPECT_EQ(score->getTicketStubs(), 40);
        EXPECT_EQ(score->getPoints(), 7);
        EXPECT_EQ(score->getBolts(), 2);
        // The quest is finished in both paid cases, whether or not another dialog was waiting; a
        // shortfall or a tutorial leaves it out of the completed list.
        EXPECT_EQ(QuestsController::getInstance()->getCompletedQuests()->containsObject(quest),
                  c.after == Completed || c.after == NextDialog);
        AlertViewController* now = shown();
        if (c.after == Shortfall) {
            ASSERT_EQ(now, dialog);
            EXPECT_EQ(now->m_alertType, AlertTypeNeedMoreCurrency);
            EXPECT_TRUE(hasLabel(now, "Need More Bananas"));
            // With 14 bananas against a cost of 15 the text reads "You need 1 more bananas to make
            // this Purchase."
            EXPECT_TRUE(hasLabel(now, "You need " + std::to_string(c.cost - c.bananas) +
                                          " more bananas to make this Purchase."));
            // It takes the description's place over the same dimmed backdrop, under the same entry.
            EXPECT_EQ(panelCount(now), 1);
            // The task rows must be gone, or they would show through and take taps under the new
            // page.
            EXPECT_TRUE(rows(now).empty());
            EXPECT_NE(now->getChildByTag(AlertViewController::kBackdropTag), nullptr);
            EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
            now->cancelButtonAction(nullptr);
        } else if (c.after == Unchanged) {
            ASSERT_EQ(now, dialog);
            EXPECT_EQ(now->getShownType(), AlertTypeQuestDescription);
            EXPECT_EQ(rows(now).size(), 1u);
            // Removed before the next round, which sets a controller in tutorial cases alone and
            // would otherwise inherit this one.
            game->getMapViewLink()->setTutorialController(nullptr);
            now->alertOkAction();
        } else if (c.after == NextDialog) {
            ASSERT_EQ(now, dialog);
            EXPECT_EQ(now->getShownType(), AlertTypeConfirm);
            // The description's entry has left the queue, so the confirm dialog is the single one
            // remaining.
            EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
            EXPECT_TRUE(hasLabel(now, "Another dialog"));
            now->alertOkAction();
        } else {
            // With nothing waiting, the dialog closes.
            EXPECT_EQ(now, nullptr);
        }
        EXPECT_EQ(game->getState(), GameStateCircus);
        frame();
    }
}

// Where a task row sends the player: in the quest's city a Purchase opens the shop at the item, a
// Collect goes to the object (the shop at its item when none is placed), a Make or Stock to the
// stall of the product; in another city the go-there dialog takes the description's place.
TEST_F(QuestDialogs, TaskRowsRouteByCityAndActionType) {
    game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
    // Rome goes in first and stays for all the cases; Paris is added again in each round with its
    // own active flag.
    addCity("o85", "Rome", true);
    // The last two fields have defaults, so a case names them only when the shop opens or the
    // player stands elsewhere.
    struct Case {
        const char* name;
        TaskSpec task;
        const char* questCity;
        bool parisActive;
        int state;      // the game state after the tap
        int shownType;  // the dialog then shown, -1 for none
        int shopTab = -1;  // the shop's tab when the row opens it at an item
        int playerCity = 1;  // Rome
    };
    // Litter, Build and Upgrade rows return to the map, and for litter that holds even when the
    // quest belongs to Paris. Rows of an inactive city and finished rows leave the description
    // open. Going back to Rome is tried with the player in city 2.
    const Case cases[] = {
        {"litter here", {"o251", "Collect"}, "Rome", true, GameStateCircus, -1},
        {"litter elsewhere", {"o251", "Collect"}, "Paris", true, GameStateCircus, -1},
        {"build", {"o13", "Build"}, "Rome", true, GameStateCircus, -1},
        {"upgrade", {"o13", "Upgrade"}, "Rome", true, GameStateCircus, -1},
        {"purchase", {"o13", "Purchase"}, "Rome", true, GameStateShop, -1, 2},
        {"collect, none placed", {"o13", "Collect"}, "Rome", true, GameStateShop, -1, 2},
        {"make: the product's stall", {"o100", "Make"}, "Rome", true, GameStateShop, -1, 3},
        {"stock: the product's stall", {"o100", "Stock"}, "Rome", true, GameStateShop, -1, 3},
        {"another city", {"o100", "Make"}, "Paris", true, GameStateAlert, AlertTypeGoToOtherCity},
        {"back to the first city", {"o100", "Make"}, "Rome", true, GameStateAlert, AlertTypeGoToOtherCity, -1, 2},
        {"inactive city", {"o100", "Make"}, "Paris", false, GameStateAlert, AlertTypeQuestDescription},
        {"finished", {"o100", "Make", 2, 2}, "Rome", true, GameStateAlert, AlertTypeQuestDescription},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        while (game->getCityEntitiesArray()->count() > 1) game->getCityEntitiesArray()->removeLastObject();
        // The trimming above leaves Rome alone in the list, so Paris is the second city in each
        // round, which the target city check below relies on.
        addCity("o86", "Paris", c.parisActive);
        GameScoreDetails::getInstance()->setCurrentCityID(c.playerCity);
        Quest* quest = makeQuest({c.task}, 0, c.questCity);
        quest->setIsUserReadsStory(true);
        AlertViewController* dialog = request(4, quest);
        ASSERT_EQ(rows(dialog).size(), 1u);
        press(rowButton(rows(dialog)[0]));
        frame();
        EXPECT_EQ(game->getState(), c.state);
        AlertViewController* now = shown();
        // The value -1 stands for no dialog, so a single comparison covers both outcomes.
        EXPECT_EQ(now ? now->m_alertType : -1, c.shownType);
        if (c.shopTab >= 0) {
            EXPECT_EQ(TkShop::getInstance()->getCurrentTab(), c.shopTab);
        }
        if (c.shownType == AlertTypeGoToOtherCity) {
            const std::string city = c.questCity;
            EXPECT_TRUE(hasLabel(now, city + " Odd Job"));
            EXPECT_TRUE(hasLabel(now, "You need to return to " + city + " to access Item o100."));
            // The HUD must remember the destination by city number: 1 for Rome, 2 for Paris.
            EXPECT_EQ(game->hud->targetCity, city == "Rome" ? 1 : 2);
            // The go-there page replaces the description within the same entry, so nothing is
            // added to the queue.
            EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
            EXPECT_NE(now->getChildByTag(AlertViewController::kBackdropTag), nullptr);
        }
        // Closes whatever the row left open, before the state is forced back for the next case.
        if (now) now->cancelButtonAction(nullptr);
        forceState(GameStateCircus);
    }
}

// During a tutorial only the first unfinished row reacts, and Read Story and OK are off.
TEST_F(QuestDialogs, TutorialLetsOnlyTheFirstUnfinishedRowReact) {
    TutorialController* tutorial = TutorialController::create();
    game->getMapViewLink()->setTutorialController(tutorial);
    // The first task is complete at 1 of 1, so row 1 is the first unfinished one. Row 2 is
    // unfinished as well, which shows that being unfinished is not enough to react.
    Quest* quest = makeQuest({{"o13", "Build", 1, 1}, {"o13", "Build"}, {"o14", "Build"}});
    quest->setIsUserReadsStory(true);
    AlertViewController* dialog = request(4, quest);
    const auto pressable = buttons(dialog);
    ASSERT_EQ(pressable.size(), 2u);
    EXPECT_FALSE(pressable[0]->isEnabled());
    EXPECT_FALSE(pressable[1]->isEnabled());
    // Pressed first, because a press that works closes the dialog and would leave no rows to try.
    press(rowButton(rows(dialog)[2]));
    EXPECT_EQ(shown(), dialog);
    press(rowButton(rows(dialog)[1]));
    EXPECT_EQ(game->getState(), GameStateCircus);
    game->getMapViewLink()->setTutorialController(nullptr);
}

// The completion page pays its quest once, by OK or by Share, and shares the quest's text.
TEST_F(QuestDialogs, CompletionPaysOnceByOkOrShare) {
    // Ok is button 0 and Share is button 1. The third way presses OK again after Share has already
    // closed the page.
    enum Press { Ok, Share, ShareThenOk };
    for (Press how : {Ok, Share, ShareThenOk}) {
        SCOPED_TRACE(how);
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        // Cleared in each round, so the call counts below belong to one press sequence.
        java->clearCalls();
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        wallet->setTickets(50);
        wallet->setBananas(7);
        // The reward is 10 points, 0 bananas and 100 tickets, so the wallet goes from 50 to 150
        // tickets and stays at 7 bananas.
        Quest* quest = makeQuest({{"o100", "Make"}}, 0, "Rome", 10, 0, 100, "Snack Time");
        AlertViewController* dialog = request(16, quest);
        ASSERT_EQ(dialog->getShownType(), AlertTypeQuestCompleted);
        EXPECT_TRUE(hasLabel(dialog, "Odd Job Done"));
        const auto pressable = buttons(dialog);
        ASSERT_EQ(pressable.size(), 2u);
        // The first press may take down the page and its buttons. The extra references keep both
        // alive for the second press and are given back right after it.
        pressable[0]->retain();
        pressable[1]->retain();
        press(pressable[how == Ok ? 0 : 1]);
        if (how == ShareThenOk) press(pressable[0]);
        pressable[0]->release();
        pressable[1]->release();
        // In the third round a second payment would give 250 tickets here.
        EXPECT_EQ(wallet->getTicketStubs(), 150);
        EXPECT_EQ(wallet->getBananas(), 7);
        EXPECT_EQ(game->getState(), GameStateCircus);
        // Share posts once, and a later OK must not post again.
        EXPECT_EQ(java->countOf("postMessageOnFBWall"), how == Ok ? 0 : 1);
        if (how != Ok) {
            EXPECT_EQ(java->lastCall("postMessageOnFBWall")->text(0),
                      "Completed Odd Job Snack Time in Tembolaria - Big Top Dreams. Play the game and interact "
                      "with Tavo and all his Friends at the Circus.");
            ASSERT_NE(java->lastCall("apsalarShareEvent"), nullptr);
            EXPECT_EQ(java->lastCall("apsalarShareEvent")->text(1), "CompletedQuest");
        }
        // OK and Share both end in this call, so it is expected in all three rounds.
        ASSERT_NE(java->lastCall("showChartBoosterAdds"), nullptr);
        EXPECT_EQ(java->lastCall("showChartBoosterAdds")->text(0), "questReward");
        frame();
    }
}

// The reward row: one picture and amount per non-zero reward, placed by how many there are.
TEST_F(QuestDialogs, RewardRowPlacesEachNonZeroReward) {
    // The positions are x values inside the panel, listed in the order tickets, bananas, points,
    // with the zero rewards left out.
    struct Case {
        int tickets, bananas, points;
        std::vector<float> pictures, amounts;
    };
    // A single reward stands near the middle, at an x that differs by kind: 222 for tickets, 238
    // for bananas and 233 for points. With several, the places depend on the number of rewards and
    // on which they are.
    const Case cases[] = {
        {100, 0, 0, {222}, {288}},
        {0, 5, 0, {238}, {292}},
        {0, 0, 10, {233}, {288}},
        {100, 5, 0, {166, 332}, {230, 380}},
        {0, 5, 10, {178, 326}, {230, 376}},
        {100, 5, 10, {112, 260, 378}, {176, 310, 432}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + "/" + std::to_string(c.bananas) + "/" + std::to_string(c.points));
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        // makeQuest takes points, bananas and tickets, the reverse of the order in the case.
        Quest* quest = makeQuest({{"o100", "Make"}}, 0, "Rome", c.points, c.bananas, c.tickets);
        AlertViewController* dialog = request(16, quest);
        std::vector<float> pictures, amounts;
        for (engine::Node* child : panelOf(dialog)->getChildren()) {
            // The z-order 2520 picks the reward row out of the panel's other children; labels
            // among them are the amounts and the rest are the pictures.
            if (child->getZOrder() != 2520) continue;
            if (dynamic_cast<engine::Label*>(child)) {
                amounts.push_back(child->getPositionX());
                // Amounts and pictures each have a fixed height, however many rewards there are.
                EXPECT_FLOAT_EQ(child->getPositionY(), 70);
            } else {
                pictures.push_back(child->getPositionX());
                EXPECT_FLOAT_EQ(child->getPositionY(), 62);
            }
        }
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(amounts, c.amounts);
        dialog->alertOkAction();
        frame();
    }
}

// The level-up: reward boxes by the non-zero rewards, at most four items, the fanfare twice.
TEST_F(QuestDialogs, LevelUpShowsItsRewardsAndAtMostFourItems) {
    // The items field is how many items the level unlocks, itemBoxes how many of them are shown;
    // five unlocked items give four boxes.
    struct Case {
        int tickets, bananas, points, items;
        std::size_t boxes, itemBoxes;
        bool rewardsHeading, itemsHeading;
    };
    // The cases cover rewards without items, both together, and items without rewards, so each
    // heading is seen both present and absent.
    const Case cases[] = {
        {0, 5, 0, 0, 1, 0, true, false},
        {100, 5, 10, 2, 3, 2, true, true},
        {0, 0, 0, 5, 0, 4, false, true},
    };
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        // Cleared in each round, so that the fanfare count covers a single dialog.
        sound->clear();
        AlertViewController* dialog = request(17, levelUpData(3, c.tickets, c.bananas, c.points, c.items));
        ASSERT_EQ(dialog->getShownType(), AlertTypeLevelUp);
        // The level-up fills the window and has no panel, so its children are looked up on the
        // layer itself.
        EXPECT_EQ(panelOf(dialog), nullptr);
        // The two kinds of box are told apart by their height: rewards at 0.55 of the window and
        // items at 0.33.
        const auto boxes = spritesAt(dialog, 0.55f * win.height);
        ASSERT_EQ(boxes.size(), c.boxes);
        const float x0 = static_cast<float>(static_cast<int>(0.71f * win.width - (c.boxes - 1) * 45.0f));
        for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_FLOAT_EQ(boxes[i]->getPositionX(), x0 + 100 * i);
        EXPECT_EQ(spritesAt(dialog, 0.33f * win.height).size(), c.itemBoxes);
        const auto texts = layerTexts(dialog);
        // A heading must appear exactly once when its group has something to show, and not at all
        // otherwise.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "REWARDS") == 1, c.rewardsHeading);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "UNLOCKED ITEMS") == 1, c.itemsHeading);
        EXPECT_EQ(effectsOf("Images/fanfare3.wav"), 2);
        EXPECT_EQ(layerButtons(dialog).size(), 2u);
        dialog->alertOkAction();
        frame();
    }
}

// OK ends the periodic save; Share keeps it; both start the ship tutorial at level 5.
TEST_F(QuestDialogs, LevelUpButtonsRunTheirBranches) {
    struct Case {
        bool share;
        int level;
    };
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The timer is identified by selector and target together, so the same pair is used to start
    // it and to ask for it afterwards.
    const auto saveTimer = engine::scheduleSelector(&GameController::saveLocalSession);
    // Level 4 with OK is the control case without the ship tutorial; level 5 is tried with both
    // buttons.
    for (const Case& c : {Case{false, 4}, Case{true, 5}, Case{false, 5}}) {
        SCOPED_TRACE(std::to_string(c.share) + "/" + std::to_string(c.level));
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        java->clearCalls();
        // A level 5 round turns this mode on and starts a tutorial, so both are reset before the
        // next round.
        game->hud->shipTutorialMode = false;
        game->getMapViewLink()->setTutorialController(nullptr);
        // Started again in each round, because OK stops it and the check below needs it running
        // before the press.
        scheduler->schedule(saveTimer, game, 120, false);
        // An entry is put into the list so that finding it empty after the press proves it was
        // cleared.
        LevelsController::getInstance()->getUnlockItemsArray()->addObject(engine::Dictionary::create());
        AlertViewController* dialog = request(17, levelUpData(c.level, 0, 5, 0, 1));
        EXPECT_EQ(game->pendingImageAlert, dialog);
        const auto pressable = layerButtons(dialog);
        ASSERT_EQ(pressable.size(), 2u);
        // The OK button is at 0 and Share at 1.
        press(pressable[c.share ? 1 : 0]);
        EXPECT_EQ(game->getState(), GameStateCircus);
        // The game must let go of the dialog once it is closed, or it would keep pointing to a
        // layer that is gone.
        EXPECT_EQ(game->pendingImageAlert, nullptr);
        EXPECT_TRUE(LevelsController::getInstance()->getUnlockItemsArray()->empty());
        // The timer survives exactly when Share was pressed.
        EXPECT_EQ(scheduler->isScheduled(saveTimer, game), c.share);
        EXPECT_EQ(game->hud->shipTutorialMode, c.level == 5);
        EXPECT_EQ(java->countOf("postMessageOnFBWall"), c.share ? 1 : 0);
        if (c.share) {
            // Level 5 is fixed in the text because the one case that shares is at that level.
            EXPECT_NE(java->lastCall("postMessageOnFBWall")->text(0).find("My circus reached Level 5 in"),
                      std::string::npos);
            EXPECT_EQ(java->lastCall("apsalarShareEvent")->text(1), "LevelUp");
        }
        ASSERT_NE(java->lastCall("showChartBoosterAdds"), nullptr);
        EXPECT_EQ(java->lastCall("showChartBoosterAdds")->text(0), "levelUp");
        frame();
    }
    // The last round was at level 5 too, so its tutorial is taken down before the test ends.
    game->getMapViewLink()->setTutorialController(nullptr);
    game->hud->shipTutorialMode = false;
}

// A second level-up waiting behind the first keeps its own unlocked items when the first's OK
// clears the level controller's list.
TEST_F(QuestDialogs, WaitingLevelUpKeepsItsItemsAfterTheFirstOk) {
    // Builds a catalogue entry that unlocks at the given level and costs 10 tickets, and adds it
    // to the game's stores.
    auto addItem = [&](const std::string& code, int level) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString("L" + code, "label");
        entry->setString(code, "code");
        entry->setString("1", "status");
        engine::Dictionary* step = engine::Dictionary::create();
        step->setString(std::to_string(level), "level_id");
        step->setString("1", "count");
        engine::Array* levels = engine::Array::create();
        levels->addObject(step);
        entry->setObject(levels, "levels");
        engine::Dictionary* price = engine::Dictionary::create();
        price->setString("1", "level_id");
        engine::Dictionary* amounts = engine::Dictionary::create();
        amounts->setString("10", "ticketStubs");
        price->setObject(amounts, "cost");
        engine::Array* costs = engine::Array::create();
        costs->addObject(price);
        entry->setObject(costs, "cost");
        entry->setString("Rome", "cityName");
        entry->setString("oc27-o85", "cityId");
        auto* record = new BaseEntity(entry);
        game->getStoresEntityArray()->addObject(record);
        // The array holds its own reference, so the one from new is given up here.
        record->release();
    };
    // Adds a level record with its points threshold and a small income of 1 point, 1 gem and no
    // tickets. As with the items, the list keeps the record alive after the release.
    auto addLevel = [](int id, int points) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(std::to_string(id), "id");
        entry->setString(std::to_string(points), "points");
        engine::Dictionary* pay = engine::Dictionary::create();
        pay->setString("1", "points");
        pay->setString("1", "gems");
        pay->setString("0", "ticketStubs");
        entry->setObject(pay, "income");
        Level* level = new Level(entry);
        LevelsController::getInstance()->getLevelsArray()->addObject(level);
        level->release();
    };
    // One item for level 3 and two for level 4, so the two dialogs can be told apart by their
    // number of item boxes.
    addItem("o7", 3);
    addItem("o8", 4);
    addItem("o9", 4);
    // Each record reached raises the level to the next record's id - 1.
    for (int id : {3, 4, 5}) addLevel(id, 10);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    // Starting at level 2, the first update reaches record 3 and gives level 4 - 1 = 3; the second
    // reaches record 4 and gives level 5 - 1 = 4.
    wallet->setCurrentLevel(2);
    wallet->setRequiredPoints(10);
    for (int i = 0; i < 2; ++i) {
        // Points are set to 10 again before each update, so each pass meets one threshold and
        // raises one level.
        wallet->setPoints(10);
        LevelsController::getInstance()->updateLevels(true);
        frame();
    }
    // One entry is on show and the other waits behind it.
    ASSERT_EQ(AlertViewController::alertQueueSize(), 2u);
    AlertViewController* first = shown();
    ASSERT_NE(first, nullptr);
    const float itemsY = 0.33f * engine::Director::getInstance()->getWinSize().height;
    EXPECT_EQ(spritesAt(first, itemsY).size(), 1u);
    // This OK empties the controller's list while the second dialog is still waiting.
    press(layerButtons(first)[0]);
    AlertViewController* second = shown();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getShownType(), AlertTypeLevelUp);
    // Both level 4 items are still there, so the waiting entry does not depend on the shared list.
    EXPECT_EQ(spritesAt(second, itemsY).size(), 2u);
    second->alertOkAction();
}

}  // namespace

namespace {

// At the widest window a quest label longer than 19 characters is set 2 points smaller on the
// story page and the description.
TEST_F(QuestDialogs, LongQuestLabelsAreSmallerAtTheWidestWindow) {
    // The fixture has already set up a window; starting the director again at 1280 x 800 gives the
    // widest layout before any dialog of this test is built.
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(1280, 800));
    struct Case {
        const char* label;
        int size;
    };
    // The first label has 19 characters and keeps size 26; the second has 20 and drops to 24, so
    // the pair marks the exact limit.
    for (const Case& c : {Case{"Twenty Characters!!", 26}, Case{"Twenty Characters!!!", 24}}) {
        for (bool read : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (read ? " description" : " story"));
            AlertViewController::clearQueue();
            for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
            forceState(GameStateCircus);
            Quest* quest = makeQuest({{"o100", "Make"}}, 0, "Rome", 10, 0, 100, c.label);
            // An unread quest opens its story and a read one its description, so the same request
            // reaches both pages.
            quest->setIsUserReadsStory(read);
            AlertViewController* dialog = request(4, quest);
            engine::Label* title = nullptr;
            // The title is found by its exact text, which also shows that the long label is not
            // cut short.
            for (engine::Label* label : labels(dialog))
                if (label->getString() == c.label) title = label;
            ASSERT_NE(title, nullptr);
            EXPECT_FLOAT_EQ(title->getFontSize(), static_cast<float>(c.size));
            dialog->alertOkAction();
            frame();
        }
    }
}

}  // namespace
