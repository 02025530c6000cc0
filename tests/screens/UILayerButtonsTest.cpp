/*
 * Presses the HUD's buttons and runs its slides inside the shared fixture, then checks the game
 * state, the shop's tab or page, the recorded sounds and Java calls, and node positions. Table
 * tests call resetSingletons and makeHud for each row, because a press that opens the shop changes
 * the state, and set the row's conditions on the new HUD just before the press. Slides advance
 * through stepFrames, so elapsed time is the frame count times the step length: 21 steps of 0.05 s
 * cover a slide of 1 s.
 */
#include <gtest/gtest.h>

#include "screens/HudFixture.h"
#include "catalogue/BananasEntity.h"
#include "map/MapHost.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "screens/PagedScrollLayer.h"
#include "screens/TkShop.h"

namespace {

// The helpers act on the map, game and sound objects the fixture holds at the moment of the call,
// so the tests call the tutorial and pack helpers after makeHud and, in tables, after
// resetSingletons.
class UILayerButtons : public HudFixture {
protected:
    // Puts the tutorial at one unfinished step by giving it a list with a single entry: step 11
    // becomes code "11" with isTaskFinished "NO". Zero or a negative step still installs a
    // controller, but one without a step list.
    void runTutorialAt(int step) {
        TutorialController* tutorial = TutorialController::create();
        if (step > 0) {
            engine::Array* steps = engine::Array::create();
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setString(std::to_string(step), "code");
            entry->setString("NO", "isTaskFinished");
            steps->addObject(entry);
            tutorial->setSteps(steps);
        }
        map->setTutorialController(tutorial);
    }
    // Appends packs named pack0, pack1 and so on to the game's in-app list. Numbering starts at
    // zero on each call, so a second call on the same list would repeat identifiers.
    void addBananaPacks(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setString("pack" + std::to_string(i), "inAppIdentifier");
            entry->setString("1", "status");  // listed in the shop
            auto* pack = new BananasEntity(entry);
            game->getInAppEntityArray()->addObject(pack);
            // Gives up the reference that new returned, once the array holds the pack; without
            // this the pack would keep one reference too many.
            pack->release();
        }
    }
    // Counts the whistles recorded so far, one for each slide that was accepted. The path is
    // matched by its ending part, so a folder prefix does not matter, and the comparison adds 0 or
    // 1.
    std::size_t whistles() const {
        std::size_t n = 0;
        for (const auto& call : sound->calls())
            n += call.op == "playEffect" && call.path.find("Images/Train_Whistle.mp3") != std::string::npos;
        return n;
    }
};

// Both plus buttons go through the same rows. An accepted press must change the state and choose
// tab 6, while a refused one must leave both as they were. Edit mode counts as an opening state
// here, next to the circus map.
TEST_F(UILayerButtons, PlusButtonsOpenTheBananasTabFromTheCircusMapOnly) {
    struct Case {
        const char* name;
        int state;
        bool tutorial, train;
        bool opens;
    } cases[] = {
        {"circus map", GameStateCircus, false, false, true},
        {"loader", GameStateLoading, false, false, false},
        {"tutorial", GameStateCircus, true, false, false},
        {"train sliding", GameStateCircus, false, true, false},
        {"edit mode", GameStateEditMode, false, false, true},
    };
    for (bool tickets : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tickets ? " tickets" : " bananas"));
            resetSingletons();
            UILayer* hud = makeHud(960, 640, c.state);
            if (c.tutorial) runTutorialAt(3);
            hud->trainMoving = c.train;
            // A start tab other than 6 shows whether a refused press turned the tab even though
            // the state stayed the same.
            TkShop::getInstance()->setCurrentTab(2);
            tickets ? hud->ticketPlusAction() : hud->bananaPlusAction();
            EXPECT_EQ(game->getState(), c.opens ? GameStateShop : c.state);
            EXPECT_EQ(TkShop::getInstance()->getCurrentTab(), c.opens ? 6 : 2);
        }
    }
}

TEST_F(UILayerButtons, TicketsPlusTurnsToTheTicketOffersAfterFiveBananaPacks) {
    UILayer* hud = makeHud();
    // The packs are listed after the HUD is built but before the press, so the page must follow
    // from the list as it stands by then. Pages count from zero, so the expected screen 2 is the
    // third page.
    addBananaPacks(5);
    hud->ticketPlusAction();
    EXPECT_EQ(game->getState(), GameStateShop);
    EXPECT_EQ(TkShop::getInstance()->getItemPager()->getCurrentScreen(), 2u);
}

// Each refused row on the circus map differs from the accepted one in a single condition, so a
// failure points at one gate. Tutorial steps 11 and 12 let the press through and step 5 does not.
// The alert state refuses it unless shopFromDialog is set.
TEST_F(UILayerButtons, ShopButtonGating) {
    struct Case {
        const char* name;
        int state;
        int tutorialStep;  // -100: no tutorial
        bool train, settingsBusy, shopFromDialog;
        bool opens;
    } cases[] = {
        {"circus map", GameStateCircus, -100, false, false, false, true},
        {"loader", GameStateLoading, -100, false, false, false, false},
        {"tutorial pointing at the shop", GameStateCircus, 11, false, false, false, true},
        {"tutorial's shop slide", GameStateCircus, 12, false, false, false, true},
        {"tutorial elsewhere", GameStateCircus, 5, false, false, false, false},
        {"train sliding", GameStateCircus, -100, true, false, false, false},
        {"settings busy", GameStateCircus, -100, false, true, false, false},
        {"dialog showing", GameStateAlert, -100, false, false, false, false},
        {"dialog's shop button", GameStateAlert, -100, false, false, true, true},
        {"object panel", GameStateProgressPanel, -100, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSingletons();
        UILayer* hud = makeHud(960, 640, c.state);
        // The marker has to be skipped here, since passing a negative step to runTutorialAt would
        // still install a controller and the row would no longer be free of a tutorial.
        if (c.tutorialStep != -100) runTutorialAt(c.tutorialStep);
        hud->trainMoving = c.train;
        hud->settingsPanelClosing = c.settingsBusy;
        hud->shopFromDialog = c.shopFromDialog;
        hud->storeButtonAction(nullptr);
        EXPECT_EQ(game->getState(), c.opens ? GameStateShop : c.state);
        // The tab column stays at its first page, the tutorial's shop step too: every tab shows whole.
        EXPECT_EQ(TkShop::getInstance()->getTabPager()->getCurrentScreen(), 0u);
    }
}

// Also while the tutorial points at the Shop, when leaving the map does not cancel it by itself.
TEST_F(UILayerButtons, ShopButtonCancelsANewPlacementFirst) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        resetSingletons();
        UILayer* hud = makeHud();
        if (tutorial) runTutorialAt(11);
        // The flag is set by hand to put the map in the middle of a new placement without going
        // through the shop.
        map->newObjectSelected = true;
        // Drops what building the HUD and the tutorial recorded, so the front of the list is the
        // first thing the press itself causes.
        events.clear();
        hud->storeButtonAction(nullptr);
        ASSERT_FALSE(events.empty());
        // The position matters as much as the event: the placement has to be removed before
        // anything else the press records.
        EXPECT_EQ(events.front(), "respondToRemove@2");
        EXPECT_EQ(game->getState(), GameStateShop);
    }
}

// The two calls are separate entry points to the same offer wall. The count is cumulative, so a
// second reading of 1 means that the call made during the tutorial opened nothing.
TEST_F(UILayerButtons, FreeBananasOpenTheOfferWallUnlessATutorialRuns) {
    UILayer* hud = makeHud();
    hud->freeBananaButtonAction(nullptr);
    EXPECT_EQ(java->countOf("showTapjoyHome"), 1);
    runTutorialAt(3);
    hud->getSomeFreeBanana();
    EXPECT_EQ(java->countOf("showTapjoyHome"), 1);
}

// A whistle shows that a slide was started, and trainMoving shows whether one is under way. Both
// are needed, because in the row where the train already slides the flag alone cannot tell a
// refused tap from an accepted one.
TEST_F(UILayerButtons, CityPlateSlidesOnlyFromTheCircusMapWithoutTutorialOrSlide) {
    struct Case {
        const char* name;
        int state;
        bool tutorial, train;
        bool slides;
    } cases[] = {
        {"circus map", GameStateCircus, false, false, true},
        {"loader", GameStateLoading, false, false, false},
        {"tutorial", GameStateCircus, true, false, false},
        {"train sliding", GameStateCircus, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSingletons();
        UILayer* hud = makeHud(960, 640, c.state);
        if (c.tutorial) runTutorialAt(3);
        hud->trainMoving = c.train;
        sound->clear();
        hud->trainMoveFarwordAction(nullptr);
        EXPECT_EQ(whistles(), c.slides ? 1u : 0u);
        // The flag stays true in the sliding row, although the tap is refused there, hence the
        // "or".
        EXPECT_EQ(hud->trainMoving, c.slides || c.train);
    }
}

// Follows one full trip at a width of 960: the bar goes from x 480 to 1440, jumps to -480 and ends
// at 480 again. Each accepted call adds a whistle, so an unchanged count marks a call that was
// ignored.
TEST_F(UILayerButtons, TrainSlidesOutAndBackOnTheFixedTimings) {
    UILayer* hud = makeHud();
    engine::LayerColor* bar = hud->getTrain();
    ASSERT_NE(bar, nullptr);
    engine::Menu* bottom = hud->getBottomMenu();
    // The content size leaves out the item's own scale, so the width on screen is the product of
    // the two.
    const float shopWidth = hud->getShopItem()->getContentSize().width * hud->getShopItem()->getScaleX();
    const float y = bar->getPositionY();
    EXPECT_FLOAT_EQ(bar->getPositionX(), 480);

    hud->trainMoveFarwordAction(nullptr);
    EXPECT_TRUE(hud->trainMoving);
    stepFrames(10, 0.05f);  // 0.5 s
    hud->trainMoveFarwordAction(nullptr);  // a second tap while it slides
    EXPECT_EQ(whistles(), 1u);
    stepFrames(10, 0.05f);  // 1.0 s: the menu is out, the bar still on its way
    EXPECT_NEAR(bottom->getPositionX(), shopWidth, 0.01);
    EXPECT_GT(bar->getPositionX(), 480);
    EXPECT_LT(bar->getPositionX(), 480 + 960);
    EXPECT_TRUE(hud->trainMoving);
    stepFrames(10, 0.05f);  // 1.5 s
    // Thirty steps of 0.05f need not add up to exactly 1.5, so one more step makes sure the slide
    // has ended before its final values are read.
    stepFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 480 + 960);
    EXPECT_FLOAT_EQ(bar->getPositionY(), y);
    EXPECT_FALSE(hud->trainMoving);
    EXPECT_FALSE(hud->isBarOnScreen());

    hud->trainMoveFarwordAction(nullptr);  // the plate is off screen: nothing
    EXPECT_EQ(whistles(), 1u);
    hud->trainMoveBackToscreen();
    EXPECT_EQ(whistles(), 2u);
    EXPECT_TRUE(hud->trainMoving);
    // A step of no length starts the return without moving it on, which exposes its starting point
    // one window width left of the resting place: 480 - 960 = -480.
    stepFrames(1, 0.0f);
    EXPECT_NEAR(bar->getPositionX(), -480, 0.01);
    hud->trainMoveBackToscreen();  // already coming back
    EXPECT_EQ(whistles(), 2u);
    stepFrames(20, 0.05f);
    EXPECT_NEAR(bottom->getPositionX(), 0, 0.01);
    EXPECT_TRUE(hud->trainMoving);
    // With the 20 steps before it this makes 1.55 s, just past the 1.5 s the bar needs; the menu
    // was already home after 1.0 s.
    stepFrames(11, 0.05f);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 480);
    EXPECT_TRUE(hud->isBarOnScreen());
    EXPECT_FALSE(hud->trainMoving);
    hud->trainMoveBackToscreen();  // on screen: nothing
    EXPECT_EQ(whistles(), 2u);
}

// At 1280 the right-hand buttons stand further in than the Shop's width; a slide by that width
// alone left Design, City and the Shop half on screen under the camera.
TEST_F(UILayerButtons, TheSlideTakesEveryRightHandButtonOffTheWindow) {
    const struct { float w, h; } sizes[] = {{480, 320}, {960, 640}, {1280, 800}};
    for (const auto& size : sizes) {
        for (int level : {1, 3}) {  // from level 3 the menu carries Free Bananas too
            SCOPED_TRACE(std::to_string(static_cast<int>(size.w)) + " level " + std::to_string(level));
            resetSingletons();
            setWallet(level, 0, 10);
            UILayer* hud = makeHud(size.w, size.h);
            hud->updateMenuItems();
            engine::Menu* bottom = hud->getBottomMenu();
            ASSERT_NE(bottom, nullptr);
            ASSERT_EQ(bottom->getChildrenCount(), level > 2 ? 4u : 3u);
            hud->moveControlButtonsOutOfTheScreen(1.0f);
            stepFrames(21, 0.05f);
            // An item's box is measured inside the menu, so the menu's x is added to get its left
            // edge in the window. That edge has to reach the window's width, less a small
            // tolerance for rounding.
            for (engine::Node* item : bottom->getChildren())
                EXPECT_GE(bottom->getPositionX() + item->getBoundingBox().getMinX(), size.w - 0.01f);
            hud->moveControlButtonsInTheScreen(0.5f);
            stepFrames(11, 0.05f);
            EXPECT_NEAR(bottom->getPositionX(), 0, 0.01);
        }
    }
}

TEST_F(UILayerButtons, MapTapsBringTheTrainBackThroughTheMapHost) {
    UILayer* hud = makeHud();
    hud->trainMoveFarwordAction(nullptr);
    // 31 steps make 1.55 s, enough to finish the slide out. The bar must be off screen first,
    // because a call to bring it back is ignored while it is on screen.
    stepFrames(31, 0.05f);
    ASSERT_FALSE(hud->isBarOnScreen());
    MapHost::get().trainMoveBackToscreen();
    EXPECT_TRUE(hud->trainMoving);
}

TEST_F(UILayerButtons, ShowHideAndTheShopIcon) {
    UILayer* hud = makeHud();
    engine::Menu* column = engine::Menu::create();
    column->setPosition(engine::Point(0, 0));
    hud->addChild(column);
    // Registering the column is what lets the HUD's hide, show and slide calls act on it.
    hud->setQuestColumn(column);
    hud->hideUIItems();
    EXPECT_FALSE(hud->getTrain()->isVisible());
    EXPECT_FALSE(hud->getBottomMenu()->isVisible());
    EXPECT_FALSE(column->isVisible());
    // Coming from the hidden state, this shows the bottom menu again but leaves Design and City
    // hidden. showUIItems must then undo both the full hiding and this partial one.
    hud->showShopIcon();
    EXPECT_TRUE(hud->getBottomMenu()->isVisible());
    EXPECT_FALSE(hud->getDesignItem()->isVisible());
    EXPECT_FALSE(hud->getCityItem()->isVisible());
    EXPECT_TRUE(hud->getShopItem()->isVisible());
    hud->showUIItems();
    EXPECT_TRUE(hud->getTrain()->isVisible());
    EXPECT_TRUE(hud->getDesignItem()->isVisible());
    EXPECT_TRUE(hud->getCityItem()->isVisible());
    EXPECT_TRUE(column->isVisible());

    EXPECT_FALSE(hud->checkIfMenuIsOutOfTheScreen());
    hud->moveControlButtonsOutOfTheScreen(1.0f);
    stepFrames(21, 0.05f);
    // The quest column leaves to the left, opposite to the bottom menu, and ends 200 left of its
    // start at 0.
    EXPECT_NEAR(column->getPositionX(), -200, 0.01);
    EXPECT_TRUE(hud->checkIfMenuIsOutOfTheScreen());
    hud->moveControlButtonsInTheScreen(0.5f);
    stepFrames(11, 0.05f);
    EXPECT_FALSE(hud->checkIfMenuIsOutOfTheScreen());
    // With no column registered the check must answer false instead of reading a position from it.
    hud->setQuestColumn(nullptr);
    EXPECT_FALSE(hud->checkIfMenuIsOutOfTheScreen());
}

TEST_F(UILayerButtons, UpdateBuildsTheTopBarWhenItIsMissing) {
    UILayer* hud = makeHud();
    hud->resetHudBaseLayer();
    EXPECT_EQ(hud->getTrain(), nullptr);
    MapHost::get().updateHud();  // the map model's once-a-second call
    ASSERT_NE(hud->getTrain(), nullptr);
    engine::LayerColor* bar = hud->getTrain();
    hud->update();
    // The same pointer means that update kept the bar. A rebuild on each call would replace it
    // once a second and lose any slide in progress.
    EXPECT_EQ(hud->getTrain(), bar);
}

}  // namespace
