/*
 * Follows requests through the static queue of AlertViewController: when a dialog shows, when it
 * waits, and what each way of closing does to the queue, the layer and the game state. On the
 * circus map a request shows at once and the state becomes GameStateAlert; in edit mode and the
 * start-up and mini-game states it waits without a layer until setState returns to the circus map.
 * A close takes the front entry off, then either builds the next one on the same layer or removes
 * the layer and leaves the dialog state. The queue outlives layers and states, so loops over
 * several cases clear it at the start of each.
 */
#include <filesystem>

#include "DialogFixture.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/nodes/Sprite.h"
#include "progress/Quest.h"
#include "progress/TutorialController.h"

namespace {

class DialogQueue : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
    }
    // The message is the same for all of these, so tests tell dialogs apart by the title, which is
    // label 0 of the panel.
    static engine::Dictionary* confirm(const std::string& title) { return texts(title, "Sure?"); }
};

}  // namespace

TEST_F(DialogQueue, TwoRequestsOnTheCircusMapShowInTurnOnOneLayer) {
    AlertViewController* first = request(8, confirm("First"));
    EXPECT_EQ(game->getState(), GameStateAlert);
    request(8, confirm("Second"));
    frame();
    // The waiting request left no layer behind.
    ASSERT_EQ(layers().size(), 1u);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(labelText(first, 0), "First");
    // The entry on show stays in the queue until its dialog closes, so one shown and one waiting
    // make 2.
    EXPECT_EQ(AlertViewController::alertQueueSize(), 2u);

    engine::MenuItem* oldYes = buttons(first).at(0);
    press(oldYes);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(labelText(first, 0), "Second");
    // The first dialog is gone whole: one panel, one backdrop, fresh buttons.
    EXPECT_EQ(panelCount(first), 1);
    EXPECT_NE(first->getChildByTag(AlertViewController::kBackdropTag), nullptr);
    EXPECT_NE(buttons(first).at(0), oldYes);
    EXPECT_EQ(game->getState(), GameStateAlert);

    press(buttons(first).at(0));
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    // One click sound for each of the two presses; building the second dialog adds none.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(DialogQueue, RequestsInEditModeWaitThenShowInTurnOnTheCircusMap) {
    forceState(GameStateEditMode);
    request(8, confirm("First"));
    request(18, confirm("Second"));
    frame();
    // Nothing is built while the game is in edit mode: the layers are gone and only the two queue
    // entries are left.
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(game->getState(), GameStateEditMode);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 2u);

    // The change goes through setState, and the first waiting entry is on show as soon as it
    // returns, with no frame stepped in between.
    game->setState(GameStateCircus);
    AlertViewController* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(dialog->m_alertType, 8);
    press(buttons(dialog).at(1));  // No
    // Entries show in the order they were requested, and No moves on to the next one just as OK
    // does.
    EXPECT_EQ(dialog->m_alertType, 18);
    EXPECT_EQ(labelText(dialog, 0), "Second");
    press(buttons(dialog).at(0));  // OK
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(layers().empty());
}

// The start-up, mini-game and return states keep a request waiting as edit mode does: switching
// to the dialog state would tear those screens down under their own handlers.
TEST_F(DialogQueue, RequestsWaitInTheStatesThatCannotBeLeftFromOutside) {
    for (int state : {GameStateStart, GameStateLoading, GameStateMiniGame, GameStateBackFromMiniGame,
                      GameStateMiniGameSplash}) {
        SCOPED_TRACE(state);
        // Without this the request from the state before would still be waiting and the size below
        // would be 2.
        AlertViewController::clearQueue();
        forceState(state);
        AlertViewController* dialog = request(9, confirm("Show"));
        // The HUD drops a waiting layer, so the test holds its own reference to be able to read
        // the parent and the count after the frame.
        dialog->retain();
        frame();
        EXPECT_EQ(game->getState(), state);
        EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(dialog->retainCount(), 1u);  // only this test holds it: the layer is gone
        dialog->release();
        EXPECT_TRUE(layers().empty());
    }
    // The request from the last turn of the loop is still in the queue. It shows once the game
    // comes back from the mini-game to the circus map.
    forceState(GameStateBackFromMiniGame);
    game->setState(GameStateCircus);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->m_alertType, 9);
}

TEST_F(DialogQueue, SaleConfirmationInEditModeShowsAtOnceAndLeavesTheQueueAlone) {
    struct Case {
        const char* name;
        std::size_t button;
        bool sold;
    } cases[] = {{"yes", 0, true}, {"no", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertViewController::clearQueue();
        // The events of the "yes" case must go, or the "no" case would find its respondToRemove@7
        // and seem to have sold.
        events.clear();
        forceState(GameStateEditMode);
        request(16, nullptr);  // a quest reward waiting for the circus map
        AlertViewController* sale = request(28, texts("Sell", "Sell this object?"));
        EXPECT_EQ(game->getState(), GameStateAlert);
        EXPECT_EQ(shown(), sale);
        // Two requests were made but one entry is queued: the sale shows without joining the
        // queue, and the reward goes on waiting.
        EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
        press(buttons(sale).at(c.button));
        // The sale returns to edit mode and not to the circus map, so the waiting reward must not
        // show yet.
        EXPECT_EQ(game->getState(), GameStateEditMode);
        EXPECT_TRUE(game->hud->editModeFromDialog);
        EXPECT_EQ(sale->getParent(), nullptr);
        EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
        const bool sold = std::find(events.begin(), events.end(), "respondToRemove@7") != events.end();
        EXPECT_EQ(sold, c.sold);
    }
}

// handler x entries x type: what the close frame does.
TEST_F(DialogQueue, CloseFrameByHandlerEntriesAndType) {
    enum Handler { AlertOk, Ok, Cancel, Share };
    // "left" is the queue size after the close, one less than "entries": a cancel with 3 entries
    // leaves 2 and shows the next. Type 10 is the exception for the layer: with 2 entries its OK
    // leaves 1, yet the layer goes because the state is now GameStateShop.
    struct Case {
        const char* name;
        Handler handler;
        int type;
        int entries;
        int state;        // afterwards
        bool layerStays;  // showing the next entry
        std::size_t left;
    } cases[] = {
        {"plain OK, last", AlertOk, 25, 1, GameStateCircus, false, 0},
        {"plain OK, next", AlertOk, 25, 2, GameStateAlert, true, 1},
        {"OK, last", Ok, 8, 1, GameStateCircus, false, 0},
        {"OK, next", Ok, 8, 2, GameStateAlert, true, 1},
        {"cancel, last", Cancel, 8, 1, GameStateCircus, false, 0},
        {"cancel, next", Cancel, 8, 3, GameStateAlert, true, 2},
        {"share, last", Share, 16, 1, GameStateCircus, false, 0},
        {"share, next", Share, 16, 2, GameStateAlert, true, 1},
        // The shop button leaves for the shop: its entry goes, nothing more is built over the shop.
        {"shop, last", Ok, 10, 1, GameStateShop, false, 0},
        {"shop, next", Ok, 10, 2, GameStateShop, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        engine::Dictionary* data = texts("T", "M");
        // One dictionary serves the types in the table. "messgae" is a separate key from
        // "message", so both are filled.
        data->setString("Normal Methods", "compare");
        data->setString("M", "messgae");
        AlertViewController* dialog = request(c.type, data);
        // The later entries have type 8, which the check on m_alertType below relies on when the
        // layer stays.
        for (int i = 1; i < c.entries; ++i) request(8, confirm("Next"));
        switch (c.handler) {
            case AlertOk:
                dialog->alertOkAction();
                break;
            case Ok:
                dialog->okButtonAction(nullptr);
                break;
            case Cancel:
                dialog->cancelButtonAction(nullptr);
                break;
            case Share:
                dialog->shareButtonAction(nullptr);
                break;
        }
        EXPECT_EQ(game->getState(), c.state);
        EXPECT_EQ(dialog->getParent() != nullptr, c.layerStays);
        if (c.layerStays) {
            EXPECT_EQ(dialog->m_alertType, 8);
        }
        EXPECT_EQ(AlertViewController::alertQueueSize(), c.left);
        // Clears the HUD for the next case. layers() returns a list of its own, so removing
        // children does not disturb this loop.
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    }
}

TEST_F(DialogQueue, EmptyQueueClosesOnlyThroughCancel) {
    AlertViewController* dialog = AlertViewController::create();
    game->hud->addChild(dialog);
    // The dialog state is forced with nothing in the queue. The two OK handlers and the share
    // handler then leave both state and layer alone; cancel still closes, so a layer without an
    // entry can be got rid of.
    forceState(GameStateAlert);
    dialog->alertOkAction();
    dialog->okButtonAction(nullptr);
    dialog->shareButtonAction(nullptr);
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(dialog->getParent(), game->hud);
    dialog->cancelButtonAction(nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// The HUD panels (29 to 32) close through a fresh layer, whose cancel shows what waits.
TEST_F(DialogQueue, HudPanelsCloseIntoTheNextEntry) {
    for (int type : {29, 30, 31, 32}) {
        SCOPED_TRACE(type);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        AlertViewController* panel = AlertViewController::create();
        // Unlike request(), the layer is tagged and put on the HUD before showAlert runs. The tag
        // is how the closer finds it below.
        panel->setTag(AlertViewController::kHudPanelDialogTag);
        game->hud->addChild(panel);
        panel->showAlert(type, engine::Dictionary::create());
        request(27, texts("Conversion", "Buy?"));
        // The closer: the panel and its layer go; a fresh layer with a backdrop cancels.
        game->hud->removeChildByTag(AlertViewController::kHudPanelDialogTag, true);
        AlertViewController* fresh = AlertViewController::create();
        EXPECT_EQ(fresh->getChildByTag(AlertViewController::kBackdropTag), nullptr);  // made in state 5
        game->hud->addChild(fresh);
        // The fresh layer came without a backdrop, so the closer adds one itself before it
        // cancels.
        fresh->createBG();
        fresh->cancelButtonAction(nullptr);
        // The layer that cancelled is the one the next entry is built on; no further layer is made
        // for it.
        EXPECT_EQ(shown(), fresh);
        EXPECT_EQ(fresh->m_alertType, 27);
        EXPECT_EQ(game->getState(), GameStateAlert);
        fresh->removeFromParentAndCleanup(true);
    }
}

TEST_F(DialogQueue, QuestStoryAlreadyReadShowsTheDescription) {
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString("q1", "code");
    Quest* quest = new Quest(entry);
    quest->setIsUserReadsStory(true);
    AlertViewController* dialog = request(4, quest);
    // The test gives back the reference it got from new as soon as the request is made, and does
    // not use the quest again.
    quest->release();
    // Type 4 was requested, but a quest whose story is marked as read turns it into type 5. That
    // is one of the picture dialogs, so the root scene holds the layer until it closes.
    EXPECT_EQ(dialog->m_alertType, 5);
    EXPECT_EQ(game->pendingImageAlert, dialog);
    dialog->alertOkAction();
    EXPECT_EQ(game->pendingImageAlert, nullptr);
}

TEST_F(DialogQueue, CancelDoesNothingWhileTheCitySwitchRuns) {
    AlertViewController* dialog = request(8, confirm("City"));
    dialog->citySwitchLock = true;
    dialog->cancelButtonAction(nullptr);
    EXPECT_NE(panelOf(dialog), nullptr);
    // The lock stops the whole handler: the panel stays, the entry stays in the queue and no click
    // is heard. With the lock off, the same call closes the dialog.
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(clicks(), 0);
    dialog->citySwitchLock = false;
    dialog->cancelButtonAction(nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

// The root scene holds the layer that builds a picture dialog, and lets go of it on every close.
TEST_F(DialogQueue, PictureDialogsAreHeldUntilEveryKindOfClose) {
    enum Close { PlainOk, NextEntry, Cancel, Removed };
    for (int type : {5, 12, 17}) {
        for (Close close : {PlainOk, NextEntry, Cancel, Removed}) {
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(close));
            AlertViewController::clearQueue();
            forceState(GameStateCircus);
            // The level-up's requester makes its own layer, which waits behind another request.
            if (type == 17) request(8, confirm("Before"));
            // Type 12 takes an array, the other two a dictionary. The cast gives both branches of
            // the choice one type.
            request(type, type == 12 ? static_cast<engine::Ref*>(engine::Array::create())
                                     : engine::Dictionary::create());
            // Closing "Before" builds the level-up on that first dialog's layer, not on the one
            // its own request made. This is why the builder is looked up with shown() and not
            // taken from request().
            if (type == 17) shown()->alertOkAction();
            AlertViewController* builder = shown();
            ASSERT_NE(builder, nullptr);
            EXPECT_EQ(game->pendingImageAlert, builder);
            // Only this kind of close has a waiting entry, so only here does the builder stay on
            // the HUD afterwards.
            if (close == NextEntry) request(8, confirm("After"));
            // Keeps the builder alive through closes that take it off the HUD, so that its
            // references can be counted below.
            builder->retain();
            switch (close) {
                case PlainOk:
                case NextEntry:
                    builder->alertOkAction();
                    break;
                case Cancel:
                    builder->cancelButtonAction(nullptr);
                    break;
                case Removed:
                    builder->removeAlertFromLayer();
                    break;
            }
            // Checked before any frame is stepped: the root scene lets go during the close itself.
            EXPECT_EQ(game->pendingImageAlert, nullptr);
            frame();
            // Only the test and, while it shows the next entry, the HUD hold it.
            EXPECT_EQ(builder->retainCount(), builder->getParent() ? 2u : 1u);
            EXPECT_EQ(builder->getParent() != nullptr, close == NextEntry);
            for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
            // Given back last, after the loop above has taken the layer off the HUD in the
            // NextEntry case.
            builder->release();
        }
    }
}

TEST_F(DialogQueue, PictureSwapsInAtTheFirstTickAfterItsFileAppears) {
    for (int type : {12, 17}) {
        SCOPED_TRACE(type);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        AlertViewController* dialog =
            request(type, type == 12 ? static_cast<engine::Ref*>(engine::Array::create())
                                     : engine::Dictionary::create());
        // A holder as the dialog would make it: a sized sprite with the spinner as its one child.
        // The size differs from the picture's, so a swap can be seen.
        engine::Sprite* holder = engine::Sprite::create();
        holder->setContentSize(engine::Size(100, 80));
        holder->addChild(engine::Sprite::create());  // the spinner
        dialog->addChild(holder);
        const std::string picture = cacheDir() + "p" + std::to_string(type) + "_1.png";
        // The two arrays run in parallel: a holder and its path share an index, so they are added
        // together and must leave together.
        dialog->pictureHolders->addObject(holder);
        dialog->picturePaths->addObject(engine::String::create(picture));
        // The file does not exist yet, so this tick must leave the pair in place to be tried
        // again.
        tick();
        EXPECT_EQ(dialog->pictureHolders->count(), 1u);
        // Copying a packaged picture to the awaited path plays the part of a finished download.
        std::filesystem::copy_file(TEMBOLARIA_BINARY_DIR "/package/Alerts/Alert_Ok.png", picture);
        tick();
        EXPECT_TRUE(dialog->pictureHolders->empty());
        EXPECT_TRUE(dialog->picturePaths->empty());
        // The spinner goes in both types. Type 17 puts the picture in as a child at scale 0.7,
        // which leaves 1 child; in type 12 the holder itself takes the picture, so it has none and
        // its size changes from 100 x 80 to 120 x 48.
        ASSERT_EQ(holder->getChildren().size(), type == 17 ? 1u : 0u);
        if (type == 17) {
            EXPECT_FLOAT_EQ(holder->getChildren().front()->getScale(), 0.7f);
        } else {
            EXPECT_EQ(holder->getContentSize(), engine::Size(120, 48));
        }
        dialog->alertOkAction();
    }
}

TEST_F(DialogQueue, ShortfallShopButtonLeavesTheWaitingDialogsForTheCircusMap) {
    engine::Dictionary* data = texts("Need More Tickets", "You need 5 more tickets to make this Purchase.");
    data->setString("Normal Methods", "compare");
    AlertViewController* shortfall = request(10, data);
    request(25, texts("Later", "Later"));
    TkShop::getInstance()->setInsufficientMoneyType(0);
    press(buttons(shortfall).at(0));
    frame();
    EXPECT_EQ(game->getState(), GameStateShop);
    EXPECT_TRUE(game->hud->shopFromDialog);
    EXPECT_TRUE(layers().empty());
    // The shop button used up its own entry only. The later one is not built over the shop and
    // shows when the state returns to the circus map.
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    game->setState(GameStateCircus);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->m_alertType, 25);
}

// Yes on the cannon show keeps the other waiting dialogs (a waiting quest reward is paid only by
// its dialog); they show back on the circus map.
TEST_F(DialogQueue, CannonShowYesKeepsTheWaitingDialogs) {
    AlertViewController* offer = request(9, texts("Cannon Show", "Start the show?"));
    request(16, nullptr);
    request(20, engine::Dictionary::create());
    // Three requests are queued, the offer at the front. Yes takes off that one and leaves 3 - 1 =
    // 2, although it moves straight on to the mini-game splash.
    press(buttons(offer).at(0));
    EXPECT_EQ(game->getState(), GameStateMiniGameSplash);
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 2u);

    forceState(GameStateBackFromMiniGame);
    game->setState(GameStateCircus);
    ASSERT_NE(shown(), nullptr);
    // The reward was requested before type 20, so it comes first on the way back.
    EXPECT_EQ(shown()->m_alertType, 16);
}

TEST_F(DialogQueue, CannonShowNoShowsTheNextDialog) {
    AlertViewController* offer = request(9, texts("Cannon Show", "Start the show?"));
    request(25, texts("Next", "Next"));
    press(buttons(offer).at(1));
    // No is an ordinary close: the offer's own layer is rebuilt as the next dialog and the game
    // stays in the dialog state.
    EXPECT_EQ(offer->m_alertType, 25);
    EXPECT_EQ(game->getState(), GameStateAlert);
}

TEST_F(DialogQueue, LevelUpRemovesTheQuestArrowFirst) {
    engine::Sprite* arrow = engine::Sprite::create();
    game->hud->addChild(arrow);
    // The HUD now knows the arrow twice, as a child and as its quest arrow. The request has to
    // undo both, and does so with no frame stepped.
    game->hud->setQuestArrow(arrow);
    AlertViewController* dialog = request(17, engine::Dictionary::create());
    EXPECT_EQ(game->hud->getQuestArrow(), nullptr);
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_EQ(dialog->m_alertType, 17);
    dialog->alertOkAction();
}

TEST_F(DialogQueue, FreeBananasOpenTheOfferWallUnlessATutorialRuns) {
    AlertViewController* dialog = request(12, engine::Array::create());
    // With a tutorial controller set on the map the call must do nothing. The count runs on
    // through the test, so 0 and then 1 shows that only the second call got through.
    map->setTutorialController(TutorialController::create());
    dialog->getFreeBanana();
    EXPECT_EQ(java->countOf("showTapjoyHome"), 0);
    map->setTutorialController(nullptr);
    dialog->getFreeBanana();
    EXPECT_EQ(java->countOf("showTapjoyHome"), 1);
    dialog->alertOkAction();
}
