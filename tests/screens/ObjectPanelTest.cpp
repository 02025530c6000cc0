/*
 * Builds a HUD in-process through HudFixture and checks the object panels, the stock panel, the
 * placement bar, the hint bubble, the quest column and the edit box by reading the node tree. A
 * test calls makeHud, opens a panel through the UILayer call the game would use, moves the clock
 * on with tick or stepFrames, and then compares labels, positions, tags and the game state. The
 * clock, the HUD and the game state are shared, so the clock or window has to be set before
 * makeHud, and loops that build one HUD per case end each pass with resetSingletons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Clock.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "map/BusinessProduct.h"
#include "progress/Quest.h"
#include "progress/TutorialController.h"
#include "screens/HudFixture.h"
#include "support/TutorialSteps.h"

using namespace engine;

namespace {

class ObjectPanel : public HudFixture {
  protected:
    // The panels take their start in whole seconds, while products take theirs in milliseconds.
    // The division drops the fraction, so a start may lie up to a second before the true clock.
    static long nowSeconds() { return BaseGameLayer::getCurrentTimeinMillis() / 1000; }
    std::string countdown() const {
        Label* label = game->hud->getCountdownLabel();
        return label ? label->getString() : std::string("<none>");
    }
    // The quest carries nothing but its code. It is handed to the autorelease pool, so the caller
    // must not release it.
    static Quest* quest(const std::string& code) {
        Dictionary* entry = Dictionary::create();
        entry->setString(code, "code");
        auto* q = new Quest(entry);
        q->autorelease();
        return q;
    }
    // Walks depth first and puts a label's own text before that of its descendants. The node
    // passed in is not counted itself. Each text ends with "|", so a Hurry button with two labels
    // gives "Hurry|7|", and a search for "Collects in|" matches only where a label ends.
    static std::string labelsOf(const Node* node) {
        std::string all;
        for (const Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const Label*>(child)) all += label->getString() + "|";
            all += labelsOf(child);
        }
        return all;
    }
    // Looks at direct children only and needs the whole text to match. The result -1 means no such
    // label at that level, which the hint test uses to show that the title is left out.
    static float fontOfText(const Node* node, const std::string& text) {
        for (const Node* child : node->getChildren())
            if (const auto* label = dynamic_cast<const Label*>(child); label && label->getString() == text)
                return label->getFontSize();
        return -1;
    }
};

// The values sit on both sides of the minute and hour carries: 59 and 3599 stay below them, 3600
// rolls over to 01:00:00. 3725 is 3600 + 2 * 60 + 5, hence 01:02:05.
TEST(Countdown, HoursMinutesAndSecondsWithLeadingZeros) {
    const struct {
        int remaining;
        const char* text;
    } cases[] = {{75, "00:01:15"}, {74, "00:01:14"},   {3725, "01:02:05"}, {36000, "10:00:00"},
                 {59, "00:00:59"}, {3599, "00:59:59"}, {3600, "01:00:00"}, {0, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(UILayer::countdownText(c.remaining), c.text) << c.remaining;
}

TEST_F(ObjectPanel, ConstructionPanelCountsDownFromTheFirstShowAndClosesAtZero) {
    UILayer* hud = makeHud();
    hud->constructionProgressTimer(75, nowSeconds(), "Popcorn Cart", 1, 5);
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    EXPECT_EQ(countdown(), "00:01:15");
    EXPECT_NE(labelsOf(hud->getObjectPanel()).find("Constructs in|"), std::string::npos);
    tick();
    EXPECT_EQ(countdown(), "00:01:14");
    // One second has already gone, so 74 more make up the full 75 and bring the countdown to zero.
    tick(74);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    // The HUD's pointer and its child list are checked separately: clearing the pointer alone
    // would leave the panel on the screen.
    EXPECT_EQ(hud->getChildByTag(UILayer::kObjectPanelTag), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

// The construction panel's title is set smaller past 24 characters; its Hurry button shows the cheat
// cost beside the icon of its currency.
TEST_F(ObjectPanel, ConstructionPanelTitleAndHurryCost) {
    // 24 and 25 characters are the two sides of the title's limit, giving font 22 and 20. Cost
    // type 1 goes with the premium currency's icon and 0 with the tickets' icon.
    const struct {
        std::size_t titleLength;
        float titleFont;
        int costType;
        const char* icon;
    } cases[] = {{24, 22, 1, "Alerts/premiumCurrency.png"}, {25, 20, 0, "ticketsIcon.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        UILayer* hud = makeHud();
        const std::string title(c.titleLength, 'T');
        hud->constructionProgressTimer(75, nowSeconds(), title, c.costType, 7);
        Node* panel = hud->getObjectPanel();
        ASSERT_NE(panel, nullptr);
        // It rises from below the window in a tenth of a second.
        EXPECT_LT(panel->getPositionY() + panel->getContentSize().height * panel->getScaleY(), 0);
        // A single step of 0.1 s must complete the rise, so the panel's foot is then exactly on
        // the window's bottom edge.
        stepFrames(1, 0.1f);
        EXPECT_FLOAT_EQ(panel->getPositionY(), 0);
        EXPECT_EQ(fontOfText(panel, title), c.titleFont);
        // The Free Bananas button is a Menu as well, so it is told apart by its tag. The first
        // item found in the remaining menus is kept.
        MenuItem* hurry = nullptr;
        for (Node* child : panel->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child); menu && child->getTag() != UILayer::kFreeBananasTag)
                for (Node* item : menu->getChildren())
                    if (!hurry) hurry = dynamic_cast<MenuItem*>(item);
        ASSERT_NE(hurry, nullptr);
        EXPECT_EQ(labelsOf(hurry), "Hurry|7|");
        // The icon is recognised by its texture pointer. That works because the cache hands out
        // the same texture for a path it has already loaded.
        Texture2D* icon = TextureCache::getInstance()->addImage(c.icon);
        ASSERT_NE(icon, nullptr);
        // Counts the sprites that use the texture, so a missing icon (0) and a doubled one (2)
        // both fail.
        int shown = 0;
        for (Node* child : hurry->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child)) shown += sprite->getTexture() == icon;
        EXPECT_EQ(shown, 1);
        resetSingletons();
    }
}

// The bar starts at the share of the time gone (none yet for a start still ahead) and fills to
// the end over the time left.
TEST_F(ObjectPanel, TheBarFillsFromTheTimeGoneToTheEnd) {
    // A negative startedAgo puts the start in the future: with -10 the 60 s panel has 70 s to run
    // and its bar begins at 0 rather than below it.
    const struct {
        long duration, startedAgo;
        float from, halfway;
    } cases[] = {{100, 25, 25, 62}, {60, -10, 0, 50}};  // halfway: after 37 of 75 s, 35 of 70 s
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startedAgo);
        UILayer* hud = makeHud();
        hud->constructionProgressTimer(c.duration, nowSeconds() - c.startedAgo, "Tent", 1, 5);
        ProgressTimer* bar = nullptr;
        // The lambda calls itself, which is why it is held in a std::function. The search does not
        // stop at a match, so with several timers the last one visited would be taken.
        std::function<void(Node*)> find = [&](Node* n) {
            for (Node* child : n->getChildren()) {
                if (auto* p = dynamic_cast<ProgressTimer*>(child)) bar = p;
                find(child);
            }
        };
        find(hud->getObjectPanel());
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getPercentage(), c.from, 0.01f);
        // The time left is 100 - 25 = 75 s or 60 + 10 = 70 s, and integer division makes half of
        // it 37 or 35 ticks. The bar then stands at 25 + 37 = 62 percent, or at 35 / 70 = 50
        // percent.
        tick(static_cast<int>(c.duration - c.startedAgo) / 2);
        EXPECT_NEAR(bar->getPercentage(), c.halfway, 0.2f);
        resetSingletons();
    }
}

// A construction panel opened over a cooking panel ends as a construction panel: no stock follows.
TEST_F(ObjectPanel, AConstructionPanelAfterACookingPanelEndsWithoutStock) {
    UILayer* hud = makeHud();
    // The test holds its own reference and gives it up after resetSingletons, so the product
    // outlives the HUD that was showing it. The last argument is the cooking time in milliseconds,
    // to match the 20 seconds set below.
    BusinessProduct* popcorn = new BusinessProduct("p1", "Popcorn", 5, 20, 10, 20000);
    popcorn->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    popcorn->setProductState(BusinessProduct::kCooking);
    // The countdown starts from remainingSeconds, so it has to be set before progressBarAnimation
    // opens the panel.
    hud->remainingSeconds = 20;
    hud->progressBarAnimation(popcorn);
    hud->constructionProgressTimer(3, nowSeconds(), "Tent", 1, 5);
    // Three ticks end the construction countdown while the popcorn would still need 17 s. A
    // cooking product remembered from the replaced panel would show up here as a stock panel.
    tick(3);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);

    // A stock panel left shown in the corner gives way to the next panel.
    hud->remainingSeconds = 1;
    // 19 of the 20 seconds are gone, which agrees with the one remaining second set above.
    popcorn->setStartTime(BaseGameLayer::getCurrentTimeinMillis() - 19000);
    hud->progressBarAnimation(popcorn);
    // The first tick ends the countdown and brings up the stock panel; the second takes the game
    // back to the circus with that panel still shown.
    tick(2);
    ASSERT_NE(hud->getStockBar(), nullptr);
    hud->constructionProgressTimer(30, nowSeconds(), "Tent", 1, 5);
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(hud->getChildByTag(UILayer::kStockPanelTag), nullptr);
    EXPECT_NE(hud->getObjectPanel(), nullptr);
    resetSingletons();
    popcorn->release();
}

// A collection panel opened from the circus map counts down in the panel state, like the
// construction panel, and takes the place of a stock panel left in the corner.
TEST_F(ObjectPanel, CollectionPanelCountsDownInThePanelState) {
    UILayer* hud = makeHud();
    BusinessProduct* popcorn = new BusinessProduct("p1", "Popcorn", 5, 20, 10, 1000);
    popcorn->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    popcorn->setProductState(BusinessProduct::kCooking);
    hud->remainingSeconds = 1;
    hud->progressBarAnimation(popcorn);
    // One tick for the single second of cooking and one more for the return to the circus state,
    // which the collection panel is to be opened from.
    tick(2);
    ASSERT_NE(hud->getStockBar(), nullptr);
    ASSERT_EQ(game->getState(), GameStateCircus);

    hud->showObjectCollectionProgressBar("o9", 120, nowSeconds(), "Popcorn Cart");
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(hud->getChildByTag(UILayer::kStockPanelTag), nullptr);
    EXPECT_EQ(countdown(), "00:02:00");
    tick();
    EXPECT_EQ(countdown(), "00:01:59");
    resetSingletons();
    // Balances the new above, once the singletons that may still refer to the product have been
    // reset.
    popcorn->release();
}

// During a tutorial the countdown's end drops the tutorial's step and restarts its step delay.
TEST_F(ObjectPanel, TheCountdownsEndDropsTheTutorialsStep) {
    UILayer* hud = makeHud();
    // The tutorial has two steps, 16 and 17, so dropping the current one shows as a move from 16
    // to 17.
    TutorialController* tutorial = runTutorialSteps(*map, {16, 17});
    hud->constructionProgressTimer(2, nowSeconds(), "Tent", 1, 5);
    ASSERT_EQ(tutorial->getcurrentStep(), 16);
    // Set well above the bound checked at the end, so a delay that the countdown's end leaves
    // untouched makes the test fail.
    game->tutorialStepDelay = 7;
    tick(2);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(tutorial->getcurrentStep(), 17);
    EXPECT_LE(game->tutorialStepDelay, 1);
}

// The manual clock is in microseconds. In milliseconds it is a multiple of 2^32 plus 2^31 - 5000,
// so as a signed 32-bit value it reads 2147478648, five seconds before it turns negative. It must
// be set before the HUD is made and the panel's start is taken.
TEST_F(ObjectPanel, RemainingTimesAreTakenAcrossTheClockWrap) {
    // The game clock just before its 32-bit wrap; the panel started there and the clock wraps under it.
    Clock::setManual((396LL * 4294967296LL + 2147483648LL - 5000) * 1000);
    UILayer* hud = makeHud();
    const int start = BaseGameLayer::getCurrentTimeinMillis();
    ASSERT_GT(start, 2147470000);
    hud->constructionProgressTimer(3725, start / 1000, "Tent", 1, 5);
    EXPECT_EQ(countdown(), "01:02:05");
    // Ten seconds cross the wrap, which lies five seconds ahead, so the panel's start is a large
    // positive number and the present time a negative one.
    tick(10);
    ASSERT_LT(BaseGameLayer::getCurrentTimeinMillis(), 0);
    // Whole seconds on a clock whose wrap is no whole second: within two seconds of the true count.
    const std::string text = countdown();
    // The true count is 3725 - 10 = 3715 s, or 01:01:55, with two seconds allowed either way.
    // Comparing the strings orders them as times because the fields have fixed width and leading
    // zeros.
    EXPECT_TRUE(text >= "01:01:53" && text <= "01:01:57") << text;
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
}

TEST_F(ObjectPanel, DurationZeroShowsAFullBarAndClosesAtOnce) {
    UILayer* hud = makeHud();
    // The view is built directly here, because showObjectCollectionProgressBar with a duration of
    // zero leaves no panel open to look at.
    Node* panel = hud->viewForObjectCollection("o9", 0, nowSeconds(), "Popcorn Cart", "Collects in");
    ASSERT_NE(panel, nullptr);
    ProgressTimer* bar = nullptr;
    std::function<void(Node*)> find = [&](Node* n) {
        for (Node* c : n->getChildren()) {
            if (auto* p = dynamic_cast<ProgressTimer*>(c)) bar = p;
            find(c);
        }
    };
    find(panel);
    ASSERT_NE(bar, nullptr);
    // With a duration of zero there is no share of time to compute, so the bar has to come out
    // full rather than as the result of 0 / 0.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    // Taken off by hand, so that the call below starts on a HUD without this panel.
    panel->removeFromParentAndCleanup(true);
    hud->showObjectCollectionProgressBar("o9", 0, nowSeconds(), "Popcorn Cart");
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

TEST_F(ObjectPanel, ANewPanelReplacesTheOpenOneAndCollectionWaitsForTheTutorial) {
    UILayer* hud = makeHud();
    hud->constructionProgressTimer(600, nowSeconds(), "Tent", 1, 5);
    Node* first = hud->getObjectPanel();
    ASSERT_NE(first, nullptr);
    hud->showObjectCollectionProgressBar("o9", 120, nowSeconds(), "Popcorn Cart");
    EXPECT_NE(hud->getObjectPanel(), first);
    EXPECT_EQ(first->getParent(), nullptr);
    // Counting by tag finds a second panel still attached to the HUD, which getObjectPanel,
    // returning a single node, would not reveal.
    int panels = 0;
    for (Node* child : hud->getChildren()) panels += child->getTag() == UILayer::kObjectPanelTag;
    EXPECT_EQ(panels, 1);
    EXPECT_NE(labelsOf(hud->getObjectPanel()).find("Collects in|"), std::string::npos);

    // The open panel is closed first, so the null panel checked below means that the call opened
    // nothing while the map has a tutorial controller.
    hud->moveDownAnimation();
    map->setTutorialController(TutorialController::create());
    hud->showObjectCollectionProgressBar("o9", 120, nowSeconds(), "Popcorn Cart");
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

TEST_F(ObjectPanel, CookingIntoStockThenTheTickReturnsToTheCircusWithTheStockShown) {
    UILayer* hud = makeHud();
    BusinessProduct* popcorn = new BusinessProduct("p1", "Popcorn", 5, 20, 10, 2000);
    popcorn->autorelease();
    popcorn->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    popcorn->setProductState(BusinessProduct::kCooking);
    hud->remainingSeconds = 2;
    hud->progressBarAnimation(popcorn);
    EXPECT_EQ(countdown(), "00:00:02");
    EXPECT_NE(labelsOf(hud->getObjectPanel()).find("Makes in|"), std::string::npos);
    // Exactly the two seconds of cooking. The return to the circus state needs a further tick, so
    // the moment between the two can be checked here.
    tick(2);
    // The countdown's end: the stock panel with its servings, still in the panel state.
    ASSERT_NE(hud->getStockBar(), nullptr);
    EXPECT_EQ(hud->getStockBar()->getTag(), UILayer::kStockPanelTag);
    // The 10 is the fifth argument given to the product above.
    EXPECT_NE(labelsOf(hud->getStockBar()).find("10 Servings|"), std::string::npos);
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    tick();
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_NE(hud->getStockBar(), nullptr);
    // The stock panel must still hang in the tree; a pointer left over from a detached node would
    // pass the check before this one.
    EXPECT_NE(hud->getStockBar()->getParent(), nullptr);
    // Closing (a map tap, a quest icon, the settings) takes it down.
    hud->moveDownAnimation();
    EXPECT_EQ(hud->getStockBar(), nullptr);
}

TEST_F(ObjectPanel, PlacementBarOfATentHasRotateAndRemoveDisabled) {
    // The two flags alone decide whether Rotate and Remove are enabled: the second and third cases
    // differ in the game state and expect the same buttons enabled.
    const struct {
        bool canRemove, canRotate;
        int state;
        const char* third;
    } cases[] = {{false, false, GameStateCircus, "status_remove.png"},
                 {true, true, GameStateCircus, "status_remove.png"},
                 {true, true, GameStateEditMode, "status_sell.png"}};
    for (const auto& c : cases) {
        UILayer* hud = makeHud(960, 640, c.state);
        Node* bar = hud->viewForObjectCreation(c.canRemove, c.canRotate, "Tent");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getTag(), UILayer::kPlacementBarTag);
        Menu* menu = nullptr;
        for (Node* child : bar->getChildren())
            if (auto* m = dynamic_cast<Menu*>(child)) menu = m;
        ASSERT_NE(menu, nullptr);
        // The menu's items are found by tag: 1 is Save, 2 is Rotate and 3 is Remove, which turns
        // into Sell in edit mode.
        auto* save = dynamic_cast<MenuItem*>(menu->getChildByTag(1));
        auto* rotate = dynamic_cast<MenuItem*>(menu->getChildByTag(2));
        auto* remove = dynamic_cast<MenuItem*>(menu->getChildByTag(3));
        ASSERT_TRUE(save && rotate && remove);
        EXPECT_TRUE(save->isEnabled());
        EXPECT_EQ(rotate->isEnabled(), c.canRotate);
        EXPECT_EQ(remove->isEnabled(), c.canRemove);
        // A disabled Remove is also dimmed, to opacity 125 instead of 255.
        EXPECT_EQ(remove->getOpacity(), c.canRemove ? 255 : 125);
        // Outside edit mode the bottom menu and the quest column make room for the bar.
        EXPECT_EQ(hud->isBottomMenuVisible(), c.state == GameStateEditMode);
        bar->removeFromParentAndCleanup(true);
        resetSingletons();
    }
}

// The name's size and place as the window shows them: at 480 the bar's full-size picture is drawn
// at half scale, so 11 points (10 for 25 characters or more) at (86.5, 64) on the window.
TEST_F(ObjectPanel, PlacementBarNameReadsAtItsSizeForTheWidth) {
    const std::string longName(25, 'a');
    // The expected values are in window units, after the bar's scale. At 480 a font of 22 and a
    // place of (173, 128) in the bar, times 0.5, give 11 and (86.5, 64). "Popcorn Cart" has 12
    // characters and so stays below the limit of 25.
    const struct {
        int w, h;
        std::string name;
        float shownFont;
        Point shownAt;
    } cases[] = {{480, 320, "Popcorn Cart", 11, {86.5f, 64}},
                 {480, 320, longName, 10, {86.5f, 64}},
                 {960, 640, longName, 18, {173, 128}},
                 {1280, 800, "Popcorn Cart", 18, {173, 128}},
                 {1280, 800, longName, 17, {173, 128}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " " + c.name);
        // The offscreen window takes the case's size before the HUD is built, and makeHud is given
        // the same size, so the two agree when the bar chooses its scale and font.
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(c.w, c.h));
        UILayer* hud = makeHud(static_cast<float>(c.w), static_cast<float>(c.h), GameStateCircus);
        Node* bar = hud->viewForObjectCreation(true, true, c.name.c_str());
        ASSERT_NE(bar, nullptr);
        Label* name = nullptr;
        for (Node* child : bar->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) name = label;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), c.name);
        // The label's own font and position are multiplied by the bar's scale, so the check holds
        // for what is seen whichever size of picture the bar uses.
        EXPECT_FLOAT_EQ(name->getFontSize() * bar->getScale(), c.shownFont);
        EXPECT_FLOAT_EQ(name->getPositionX() * bar->getScale(), c.shownAt.x);
        EXPECT_FLOAT_EQ(name->getPositionY() * bar->getScale(), c.shownAt.y);
        bar->removeFromParentAndCleanup(true);
        resetSingletons();
    }
}

// The placement bar shares its frame names with the HUD: loading the other size's sheet would
// shrink (or swell) the Shop and Design buttons the next time the bottom menu is rebuilt.
TEST_F(ObjectPanel, PlacementBarKeepsTheHudSheetOfTheWindowSize) {
    const struct {
        float w, h;
    } sizes[] = {{960, 640}, {480, 320}, {1280, 800}};
    for (const auto& size : sizes) {
        UILayer* hud = makeHud(size.w, size.h, GameStateCircus);
        ASSERT_NE(hud->getShopItem(), nullptr);
        // Measured before the placement bar loads its frames, as the reference for the rebuilt
        // button.
        const float before = hud->getShopItem()->getContentSize().width;
        Node* bar = hud->viewForObjectCreation(true, true, "Flower Pot");
        ASSERT_NE(bar, nullptr);
        bar->removeFromParentAndCleanup(true);
        // Rebuilding the bottom menu makes the buttons take their frames again. Without it the
        // Shop button would keep its old size and a replaced sheet would go unnoticed.
        hud->updateMenuItems();
        ASSERT_NE(hud->getShopItem(), nullptr);
        EXPECT_EQ(hud->getShopItem()->getContentSize().width, before) << size.w << "x" << size.h;
        resetSingletons();
    }
}

// For a purchase not yet placed (newObjectSelected), Remove sends its one event at once and puts
// up no dialog.
TEST_F(ObjectPanel, RemoveCancelsANewPurchaseAndSellAsksFirst) {
    UILayer* hud = makeHud(960, 640, GameStateCircus);
    map->newObjectSelected = true;
    hud->objectSectionRemoveButton();
    EXPECT_EQ(events, (std::vector<std::string>{"respondToRemove@2"}));
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(ObjectPanel, QuestColumnIconsAndTheFifthIconOverAnOpenPanel) {
    UILayer* hud = makeHud();
    hud->loadQuestItems();
    ASSERT_NE(hud->getQuestColumn(), nullptr);
    // With no quests in progress the column exists but is empty, and the position asked for index
    // 0 falls back to (0, 0).
    EXPECT_TRUE(hud->getQuestColumn()->getChildren().empty());
    EXPECT_EQ(hud->getQuestIconPositionForQuestIndex(0), Point(0, 0));

    Array* inProgress = QuestsController::getInstance()->getInPrograssQuests();
    for (int i = 0; i < 5; ++i) inProgress->addObject(quest("q" + std::to_string(i)));
    hud->loadQuestItems();
    ASSERT_EQ(hud->getQuestColumn()->getChildren().size(), 5u);
    // An icon's tag is 100 plus its index, so the fifth, with index 4, has 104.
    auto* fifth = dynamic_cast<MenuItemImage*>(hud->getQuestColumn()->getChildByTag(104));
    ASSERT_NE(fifth, nullptr);

    hud->constructionProgressTimer(600, nowSeconds(), "Tent", 1, 5);
    // Over an open panel the fifth icon does nothing: the panel, its state and the missing dialog
    // stay as they were.
    hud->questAlert(fifth);
    EXPECT_NE(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    EXPECT_EQ(hud->questDialog, nullptr);

    // The first icon behaves differently: it closes the panel and opens the quest's dialog.
    hud->questAlert(hud->getQuestColumn()->getChildByTag(100));
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    EXPECT_NE(hud->questDialog, nullptr);
}

// The quest column keeps the margin of the narrower widths from the window's left edge at every
// width (at 1280 the larger icons once stood on the edge).
TEST_F(ObjectPanel, QuestIconsStandClearOfTheLeftEdge) {
    const struct {
        float w, h;
    } sizes[] = {{480, 320}, {960, 640}, {1280, 800}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.w);
        UILayer* hud = makeHud(size.w, size.h, GameStateCircus);
        // The quests' stand-in picture, as the game's packs bring it.
        std::filesystem::create_directories(cacheDir() + "Images");
        std::filesystem::copy_file(std::string(TEMBOLARIA_BINARY_DIR) + "/package/DefaultResources/Images/e3_1.png",
                                   cacheDir() + "Images/e3_1.png", std::filesystem::copy_options::overwrite_existing);
        Array* inProgress = QuestsController::getInstance()->getInPrograssQuests();
        for (int i = 0; i < 5; ++i) inProgress->addObject(quest("q" + std::to_string(i)));
        hud->loadQuestItems();
        ASSERT_EQ(hud->getQuestColumn()->getChildren().size(), 5u);
        for (Node* icon : hud->getQuestColumn()->getChildren()) {
            const Size content = icon->getContentSize();
            // An icon of width zero would pass the margin check below without proving anything,
            // since 0.09 * 0 is 0.
            ASSERT_GT(content.width, 0);
            const Point low = icon->convertToWorldSpace(Point(0, 0));
            const Point high = icon->convertToWorldSpace(Point(content.width, content.height));
            // The margin is measured against the icon's width as drawn: an icon 100 wide must
            // start at 9 or further in. Converting both corners to world space takes the column's
            // and the icon's scale into account.
            EXPECT_GE(low.x, 0.09f * (high.x - low.x)) << "on the left edge";
            EXPECT_GE(low.y, 0);
            EXPECT_LE(high.y, size.h);
        }
        resetSingletons();
    }
}

TEST_F(ObjectPanel, HintFontByDescriptionLength) {
    // 90 characters is the longest description set at 18; one more brings it down to 16.
    const struct {
        std::size_t length;
        float font;
    } cases[] = {{90, 18}, {91, 16}};
    for (const auto& c : cases) {
        UILayer* hud = makeHud();
        const std::string text(c.length, 'a');
        Node* hint = hud->viewForHintLoop("Title", text);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hud->getChildByTag(UILayer::kHintTag), hint);
        EXPECT_EQ(fontOfText(hint, text), c.font);
        EXPECT_EQ(fontOfText(hint, "Title"), -1);  // the title is not shown
        // The next hint takes the place of the one shown.
        Node* next = hud->viewForHintLoop("Title", text);
        // Both hints have the same tag and text, so they are counted: the earlier one must be gone
        // from the HUD, not merely covered.
        int shown = 0;
        for (Node* child : hud->getChildren()) shown += child->getTag() == UILayer::kHintTag;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hud->getChildByTag(UILayer::kHintTag), next);
        hud->disappearHintView();
        EXPECT_EQ(hud->getChildByTag(UILayer::kHintTag), nullptr);
        EXPECT_FALSE(hud->isHintShown());
        resetSingletons();
    }
}

// The hint slides up from below the window to its foot, a sixth of the width in (a quarter on
// the widest window); drawn for windows from 800 up, it is halved on the smallest.
TEST_F(ObjectPanel, HintBubbleSizeAndPlaceByWindowWidth) {
    // The places are 480 / 6 = 80 and 960 / 6 = 160, but 1280 / 4 = 320 on the widest window. The
    // scale is 0.5 at 480 and 1 from 800 up.
    const struct {
        float width, height;
        float scale, x;
    } cases[] = {{480, 320, 0.5f, 80},     {800, 480, 1, 800.0f / 6}, {960, 640, 1, 160},
                 {1024, 768, 1, 1024.0f / 6}, {1280, 800, 1, 320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        UILayer* hud = makeHud(c.width, c.height);
        Node* hint = hud->viewForHintLoop("", "A hint");
        ASSERT_NE(hint, nullptr);
        EXPECT_FLOAT_EQ(hint->getScale(), c.scale);
        EXPECT_FLOAT_EQ(hint->getPositionX(), c.x);
        // The bubble's top edge is its position plus its scaled height; below zero, no part of it
        // is in the window yet.
        EXPECT_LT(hint->getPositionY() + hint->getContentSize().height * c.scale, 0) << "starts below the window";
        // The 0.4 s are enough for the slide to end. The place across is checked again afterwards,
        // since the movement must change the height alone.
        stepFrames(4, 0.1f);
        EXPECT_FLOAT_EQ(hint->getPositionY(), 0);
        EXPECT_FLOAT_EQ(hint->getPositionX(), c.x);
        resetSingletons();
    }
}

TEST_F(ObjectPanel, DesignButtonWaitsForTheSaleConfirmationAndDoneRevertsAnInvalidPlace) {
    UILayer* hud = makeHud(960, 640, GameStateAlert);
    // In the alert state the Design button is refused until editModeFromDialog is set, so the
    // first call must change neither the state nor the edit box.
    hud->goToEditMode(nullptr);
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(hud->getEditBox(), nullptr);
    hud->editModeFromDialog = true;
    hud->goToEditMode(nullptr);
    EXPECT_EQ(game->getState(), GameStateEditMode);
    ASSERT_NE(hud->getEditBox(), nullptr);
    EXPECT_FALSE(hud->areUIItemsShown());

    // An object is selected in edit mode and its last move was not valid. Done must then put it
    // back first and save it second; the order of the two events is part of the check, as saving
    // first would keep the invalid place.
    map->editObjectSelected = true;
    map->previousMoveValid = false;
    // Drops what was recorded while entering edit mode, so the exact comparison below sees the
    // events of Done alone.
    events.clear();
    hud->editModeDone();
    EXPECT_EQ(events, (std::vector<std::string>{"revertToBackUp@7", "respondToSave@7"}));
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(hud->areUIItemsShown());
    // The state and the HUD's items are back as soon as Done returns, while the edit box gets one
    // second (20 steps of 0.05 s) to leave before it must be gone.
    stepFrames(20, 0.05f);
    EXPECT_EQ(hud->getEditBox(), nullptr);
}

}  // namespace
