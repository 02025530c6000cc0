/*
 * Drives a food stall's products dialog without a player, from the rows it builds to what its
 * buttons do to the wallet and the game state. makeStall turns a list of Line values into a stall
 * with stub catalogue records and makes it the map's current object; open then requests the dialog
 * and runs one frame so that it appears. The tests read rows, labels and bars back out of the node
 * tree, press buttons, and use tick to run the countdowns. Every test on the fixture must build
 * its stall before it opens a dialog, and TearDown releases the last one built.
 */
#include <filesystem>
#include <functional>

#include "DialogFixture.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/ProductsEntity.h"
#include "engine/base/Array.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "progress/TutorialController.h"

namespace {

// A product record with the values a test sets.
class LineRecord : public ProductsEntity {
  public:
    // The record comes back autoreleased, so a caller that wants it beyond the current pool must
    // see that something retains it.
    static LineRecord* make() {
        auto* record = new LineRecord(engine::Dictionary::create());
        record->autorelease();
        return record;
    }
    // These getters answer from the plain fields below rather than from the empty dictionary
    // handed to the base class, so a test can change a value after the record is built.
    int getRequiredLevel() const override { return level; }
    int getCost() const override { return cost; }
    int getCostType() const override { return costType; }
    int getIncome() const override { return income; }
    // Income is fixed to tickets (0) and the quick sell price to bananas (1); only the starting
    // cost can be switched between the two currencies.
    int getIncomeType() const override { return 0; }
    int getQuickSell() const override { return quick; }
    int getQuickSellType() const override { return 1; }
    int getMakes() const override { return makes; }

    // makeStall overwrites all six, so these defaults count only for a record made without it.
    int level = 1, cost = 20, costType = 0, income = 100, makes = 10, quick = 2;

  private:
    explicit LineRecord(engine::Dictionary* entry) : ProductsEntity(entry) {}
};

// A stall's catalogue entry whose label is whatever the test passes in, which lets a test choose
// the exact length of the dialog's title.
class NamedFood : public FoodEntity {
  public:
    static NamedFood* make(const std::string& name) {
        auto* entity = new NamedFood(engine::Dictionary::create());
        entity->name = name;
        entity->autorelease();
        return entity;
    }
    std::string getLabel() const override { return name; }
    std::string name;

  private:
    explicit NamedFood(engine::Dictionary* entry) : FoodEntity(entry) {}
};

// One product line as a test describes it. The tests fill it by position, so the field order is
// part of every call: {kIdle, 0, 10, false, 2, 5} is an idle line with a batch of 10, a ticket
// price, quick sell at 2 bananas and required level 5. A new field belongs at the end, or the
// existing lists shift their meaning.
struct Line {
    int state = BusinessProduct::kIdle;
    // Units of the batch not yet sold; it becomes the product's current makes.
    int left = 0;
    int makes = 10;
    // Chooses the currency for starting the line and also the price: 2 bananas or 20 tickets.
    bool bananas = false;
    // Price in bananas; with 0 a selling row gets no quick sell button.
    int quick = 2;
    // A level above the player's, which SetUp puts at 2, locks an idle row.
    int level = 1;
    int income = 100;
};

// The products dialog of a food stall that is not on the map (so nothing sells by itself).
class StallProductsDialog : public DialogFixture {
  protected:
    // The expected amounts in the tests count from this wallet: 1000 tickets and 10 bananas. Level
    // 2 matters too, because from level 3 the dialog gains a free bananas button and moves its
    // panel.
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        wallet->setTickets(1000);
        wallet->setBananas(10);
        wallet->setCurrentLevel(2);
    }
    // The map lets go of the stall before the test's reference is released, so it is not left
    // pointing at a stall that may be gone, and both happen while the map still exists.
    void TearDown() override {
        MapLayer::getInstance()->setCurrentObject(nullptr);
        engine::safeRelease(stall);
        DialogFixture::TearDown();
    }

    // Builds the stall and keeps the reference from new in the stall field. A second call
    // overwrites that pointer, so a test that builds several stalls releases the previous one
    // first.
    void makeStall(const std::vector<Line>& lines, const std::string& name = "Popcorn Cart") {
        stall = new FoodGameObject(2, 2, "zz-test", "");
        stall->setStoreObject(NamedFood::make(name));
        // The product list has to exist before lines are added to it. The row counts the tests
        // expect hold only if loading adds no products of its own for this id.
        stall->loadProducts();
        // State 2 is a built stall with nothing cooking.
        stall->setObjectState(2);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            LineRecord* record = LineRecord::make();
            record->level = line.level;
            record->costType = line.bananas ? 1 : 0;
            record->cost = line.bananas ? 2 : 20;
            record->makes = line.makes;
            record->quick = line.quick;
            record->income = line.income;
            // The id p0, p1 and so on also names the picture file, and the tests count on no such
            // picture being there at first, so rows start with a placeholder. The last argument is
            // the cooking time in milliseconds, shown as 00:45.
            auto* product = new BusinessProduct("p" + std::to_string(i), "Product " + std::to_string(i),
                                                record->cost, line.income, line.makes, 45000);
            product->setStoreObject(record);
            product->setProductState(line.state);
            product->setCurrentMakes(line.left);
            stall->getProducts()->addObject(product);
            // Drops the reference from new, which leaves the product to the stall's list; removing
            // it from the list can then destroy it.
            product->release();
        }
        MapLayer::getInstance()->setCurrentObject(stall);
    }
    // Looks the product up by its present place in the list, so an index means another line once
    // an earlier one is removed.
    BusinessProduct* product(std::size_t i) const {
        return stall->getProducts()->objectAtIndexAs<BusinessProduct>(i);
    }

    // The request alone is not enough: the frame lets the dialog come up before shown looks for
    // it. The result can be null, so callers assert it before use.
    AlertViewController* open() {
        request(AlertTypeStallProducts, stall->getProducts(), 3);
        frame();
        return shown();
    }
    // Picks the row sprites out of the panel's children in child order, which is why the tests can
    // treat row i as line i. Without a panel the result is empty.
    static std::vector<engine::Node*> rows(AlertViewController* dialog) {
        std::vector<engine::Node*> found;
        if (engine::Node* panel = panelOf(dialog))
            for (engine::Node* child : panel->getChildren())
                if (dynamic_cast<PlexaCustomSprite*>(child)) found.push_back(child);
        return found;
    }
    static std::vector<engine::Label*> rowLabels(engine::Node* row) {
        std::vector<engine::Label*> found;
        for (engine::Node* child : row->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
        return found;
    }
    // Compares whole strings, so spacing counts: the leading blank of " Takes: 00:45 min" and the
    // two blanks in "Requires Level  5" must match.
    static bool hasText(engine::Node* row, const std::string& text) {
        for (engine::Label* label : rowLabels(row))
            if (label->getString() == text) return true;
        return false;
    }
    static std::vector<engine::MenuItem*> rowButtons(engine::Node* row) {
        std::vector<engine::MenuItem*> found;
        for (engine::Node* child : row->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : menu->getChildren())
                    if (auto* button = dynamic_cast<engine::MenuItem*>(item)) found.push_back(button);
        return found;
    }
    // The timer sits one level down, tagged 2 inside a child of the row. A row that has only the
    // bar's background therefore gives null, as the fifth seller's does.
    static engine::ProgressTimer* barOf(engine::Node* row) {
        for (engine::Node* child : row->getChildren())
            if (auto* bar = dynamic_cast<engine::ProgressTimer*>(child->getChildByTag(2))) return bar;
        return nullptr;
    }
    // Each of the first four rows has its own update selector, so the sum of these yes or no
    // answers cannot pass 4 however many lines are selling.
    int countdownsScheduled(AlertViewController* dialog) const {
        int n = 0;
        for (auto selector : {engine::scheduleSelector(&AlertViewController::updateLabel1),
                              engine::scheduleSelector(&AlertViewController::updateLabel2),
                              engine::scheduleSelector(&AlertViewController::updateLabel3),
                              engine::scheduleSelector(&AlertViewController::updateLabel4)})
            n += dialog->isScheduled(selector);
        return n;
    }
    // What a finished close leaves behind: the circus state, no queue entry, no dialog waiting for
    // pictures and none on screen. The checks are not fatal, so one run reports all that fail.
    void expectClosedToCircus() {
        EXPECT_EQ(game->getState(), GameStateCircus);
        EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
        EXPECT_EQ(game->pendingImageAlert, nullptr);
        EXPECT_EQ(shown(), nullptr);
    }

    // Holds the reference that makeStall created with new.
    FoodGameObject* stall = nullptr;
};

}  // namespace

// Cooking time is given in milliseconds and never rolls over into hours: 3725000 ms is 3725 s,
// shown as 62:05. The unit is "min" up to exactly one minute and "mins" from 61 seconds.
TEST(StallProductsTexts, CookingTimesAndCountdowns) {
    const struct {
        int millis;
        const char* text;
    } cooking[] = {{45000, " Takes: 00:45 min"},
                   {60000, " Takes: 01:00 min"},
                   {61000, " Takes: 01:01 mins"},
                   {90000, " Takes: 01:30 mins"},
                   {3725000, " Takes: 62:05 mins"}};
    for (const auto& c : cooking)
        EXPECT_EQ(AlertViewController::cookingTimeText(c.millis), c.text) << c.millis;
    // The countdown takes seconds and does split off hours: 3725 s is 1 h, 2 min and 5 s.
    const struct {
        int seconds;
        const char* text;
    } left[] = {
        {24, "00:00:24 left"}, {125, "00:02:05 left"}, {3725, "01:02:05 left"}, {36000, "10:00:00 left"}};
    for (const auto& c : left)
        EXPECT_EQ(AlertViewController::getSellingTimerStringOfBusinessObj(c.seconds), c.text) << c.seconds;
}

// Five selling lines: the first four count down from their start (4 s a unit for bananas, times
// the ticket lines selling for tickets), the fifth shows only its bar's background.
TEST_F(StallProductsDialog, FiveSellersCountDownInTheFirstFourRows) {
    makeStall({{BusinessProduct::kSelling, 6, 10, true},
               {BusinessProduct::kSelling, 6, 10, false},
               {BusinessProduct::kSelling, 6, 10, false},
               {BusinessProduct::kSelling, 5, 10, true, 0},
               {BusinessProduct::kSelling, 3, 10, false}});
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(game->pendingImageAlert, dialog);
    EXPECT_EQ(dialog->sellingTicketProducts, 3);
    auto found = rows(dialog);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(countdownsScheduled(dialog), 4);
    EXPECT_TRUE(hasText(found[0], "00:00:24 left"));
    EXPECT_TRUE(hasText(found[0], "6 remaining"));
    EXPECT_TRUE(hasText(found[1], "00:01:12 left"));  // three ticket lines x 4 s x 6 units
    EXPECT_TRUE(hasText(found[3], "00:00:20 left"));
    EXPECT_FALSE(hasText(found[4], "3 remaining"));
    EXPECT_EQ(barOf(found[4]), nullptr);
    ASSERT_NE(barOf(found[0]), nullptr);
    // The bar shows the share already sold: 6 of 10 left means 4 sold, or 40 percent.
    EXPECT_FLOAT_EQ(barOf(found[0])->getPercentage(), 40);
    // Quick sell only where it has a price.
    EXPECT_EQ(rowButtons(found[0]).size(), 1u);
    EXPECT_TRUE(rowButtons(found[3]).empty());

    // A tick with two or more units left only moves the bar and the texts.
    engine::Node* panel = panelOf(dialog);
    // The clock is not worked out again from the stock. With 4 units left it would read 16 s, yet
    // it only loses one second, from 24 to 23, while the remaining text and the bar follow the
    // product.
    product(0)->setCurrentMakes(4);
    tick();
    EXPECT_EQ(panelOf(dialog), panel);
    EXPECT_TRUE(hasText(found[0], "00:00:23 left"));
    EXPECT_TRUE(hasText(found[0], "4 remaining"));
    EXPECT_FLOAT_EQ(barOf(found[0])->getPercentage(), 60);
    EXPECT_TRUE(hasText(found[4], "Product 4"));
}

// The same 6 units as in the test above, but with two ticket lines: 2 x 4 s x 6 is 48 s. The other
// line's own stock of 2 plays no part.
TEST_F(StallProductsDialog, TwoTicketSellersStartAt48Seconds) {
    makeStall({{BusinessProduct::kSelling, 6, 10, false}, {BusinessProduct::kSelling, 2, 10, false}});
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hasText(rows(dialog).at(0), "00:00:48 left"));
}

// One unit left: the next tick rebuilds in place (same layer and entry, new panel, countdowns
// armed again), and the tutorial step of the fourth row goes on the first build only.
TEST_F(StallProductsDialog, OneUnitLeftRebuildsAndTheTutorialStepGoesOnce) {
    // Four lines are needed because the tutorial step goes with the fourth row.
    makeStall({{BusinessProduct::kSelling, 1, 10, false},
               {BusinessProduct::kIdle},
               {BusinessProduct::kIdle},
               {BusinessProduct::kIdle}});
    TutorialController* tutorial = TutorialController::create();
    engine::Array* steps = engine::Array::create();
    // The steps can be empty since only their number is checked: five before the dialog opens,
    // four after it.
    for (int i = 0; i < 5; ++i) steps->addObject(engine::Dictionary::create());
    tutorial->setSteps(steps);
    map->setTutorialController(tutorial);
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tutorial->getSteps()->count(), 4u);
    EXPECT_FALSE(buttons(dialog).at(0)->isEnabled()) << "no close during a tutorial";
    engine::Node* panel = panelOf(dialog);
    // Keeps the old panel alive through the rebuild. Otherwise the new panel could be given the
    // same address, and the parent check would read a destroyed node.
    panel->retain();
    tick();
    EXPECT_NE(panelOf(dialog), panel);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
    EXPECT_EQ(shown(), dialog);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(countdownsScheduled(dialog), 1);
    EXPECT_EQ(rows(dialog).size(), 4u);
    // The stock stays at one unit because the stall is not on the map, so these ticks meet the
    // same rebuild condition again.
    tick(3);
    EXPECT_EQ(tutorial->getSteps()->count(), 4u) << "rebuilds skip no step";
    EXPECT_EQ(game->getState(), GameStateAlert);
}

// Start rows: locked above the player's level, the placeholder while the picture is missing (the
// lists hold one entry per row through rebuilds), free bananas and the shift from level 3.
TEST_F(StallProductsDialog, StartRowsLocksPlaceholdersAndTheFreeBananasLevel) {
    // Level 5 keeps the second line locked at both player levels tried below, and the third has a
    // single unit so that a tick rebuilds the dialog.
    makeStall({{BusinessProduct::kIdle},
               {BusinessProduct::kIdle, 0, 10, false, 2, 5},
               {BusinessProduct::kSelling, 1, 10, false}});
    for (int level : {2, 3}) {
        GameScoreDetails::getInstance()->setCurrentLevel(level);
        AlertViewController* dialog = open();
        ASSERT_NE(dialog, nullptr);
        auto found = rows(dialog);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_TRUE(hasText(found[0], " Takes: 00:45 min"));
        EXPECT_TRUE(hasText(found[0], "Makes: 10"));
        EXPECT_EQ(rowButtons(found[0]).size(), 1u);
        EXPECT_TRUE(hasText(found[1], "Requires Level  5"));
        EXPECT_TRUE(rowButtons(found[1]).empty()) << "locked: no start";
        EXPECT_EQ(dialog->pictureHolders->count(), 3u);
        tick();  // the selling row's one unit rebuilds
        // A rebuild that added to the lists without emptying them would give 6 here.
        EXPECT_EQ(dialog->pictureHolders->count(), 3u);
        EXPECT_EQ(dialog->picturePaths->count(), 3u);
        engine::Node* panel = panelOf(dialog);
        // Position is measured at the panel's left edge. A panel 640 wide would stand at 480 - 320
        // = 160, and from level 3 at 160 - 80 = 80, which makes room beside it.
        const float centred = 480 - panel->getContentSize().width / 2;
        EXPECT_FLOAT_EQ(panel->getPositionX(),
                        level >= 3 ? centred - panel->getContentSize().width / 8 : centred);
        EXPECT_EQ(buttons(dialog).size(), level >= 3 ? 2u : 1u) << "close, and free bananas from level 3";
        press(buttons(dialog).at(0));
        expectClosedToCircus();
        EXPECT_EQ(countdownsScheduled(dialog), 0);
        frame();
    }
}

// The limit lies between 25 and 26 characters, where the title drops from size 27 to 23. The text
// length is checked as well, so the name must not be cut short.
TEST_F(StallProductsDialog, LongStallNameIsSetSmaller) {
    for (auto [length, size] : {std::pair{25, 27}, std::pair{26, 23}}) {
        // Releases the stall of the previous pass before makeStall replaces the pointer; on the
        // first pass it is still null.
        engine::safeRelease(stall);
        makeStall({{BusinessProduct::kIdle}}, std::string(static_cast<std::size_t>(length), '\''));
        AlertViewController* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labelText(dialog, 0).size(), static_cast<std::size_t>(length));
        EXPECT_FLOAT_EQ(labels(dialog).at(0)->getFontSize(), static_cast<float>(size)) << length;
        press(buttons(dialog).at(0));
        frame();
    }
}

// A line caught cooking closes the dialog as its close button does.
TEST_F(StallProductsDialog, ALineNeitherIdleNorSellingClosesTheDialog) {
    makeStall({{BusinessProduct::kSelling, 6, 10, false}, {BusinessProduct::kCooking}});
    // This dialog closes itself, so open could only return null. The test creates it directly and
    // retains it to be able to look at it after it has left the HUD.
    AlertViewController* dialog = AlertViewController::create();
    dialog->retain();
    dialog->showAlert(AlertTypeStallProducts, stall->getProducts());
    game->hud->addChild(dialog, 3);
    frame();
    expectClosedToCircus();
    EXPECT_EQ(countdownsScheduled(dialog), 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

// The line list shrinks under a countdown: the dialog follows the list; an empty batch shows a
// full bar.
TEST_F(StallProductsDialog, ACountdownWhoseLineIsGoneRebuildsAndAnEmptyBatchIsFull) {
    // The second line has 0 of 0 units, where the share sold cannot be had by division; the bar is
    // expected to read 100.
    makeStall({{BusinessProduct::kSelling, 3, 10, false}, {BusinessProduct::kSelling, 0, 0, false}});
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(barOf(rows(dialog).at(1))->getPercentage(), 100);
    // The second row's countdown is still scheduled when its line goes. The first line has 3 units
    // left, so it gives no cause for a rebuild itself.
    stall->getProducts()->removeObjectAtIndex(1);
    tick();
    EXPECT_EQ(shown(), dialog);
    EXPECT_EQ(rows(dialog).size(), 1u);
    EXPECT_EQ(countdownsScheduled(dialog), 1);
}

// Start: the dialog closes first, then the line is paid and cooks, and the cooking panel shows;
// a line the player cannot pay for stays idle behind the shortfall dialog.
TEST_F(StallProductsDialog, StartPaysAndCooksOrAsksForMore) {
    makeStall({{BusinessProduct::kIdle}, {BusinessProduct::kIdle, 0, 10, true}});
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(rowButtons(rows(dialog).at(0)).at(0));
    EXPECT_EQ(product(0)->getProductState(), BusinessProduct::kCooking);
    // The first line costs 20 tickets: 1000 - 20 is 980.
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 980);
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    frame();

    // One banana is less than the 2 the second line costs.
    GameScoreDetails::getInstance()->setBananas(1);
    // Undoes the first start. A line left cooking would make the dialog close as soon as it
    // opened, and the stall and the game must be back in the states that allow a new request.
    product(0)->setProductState(BusinessProduct::kIdle);
    stall->setObjectState(2);
    game->setState(GameStateCircus);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(rowButtons(rows(dialog).at(1)).at(0));
    frame();
    EXPECT_EQ(product(1)->getProductState(), BusinessProduct::kIdle);
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 1);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->m_alertType, AlertTypeNeedMoreCurrency);
}

// The quick-sell button: the stall dialog's entry goes, the confirmation shows on the same layer,
// still on the HUD, over one backdrop.
TEST_F(StallProductsDialog, QuickSellTextsSaleAndSoldOut) {
    // A sale pays for the unsold share of the batch in whole tickets: 100 x 2 / 3 gives 66, so
    // 1000 becomes 1066. The price leaves the banana count, and the question says "banana" only
    // for exactly 1. In the third case the stock runs out before Yes, so nothing is paid or
    // earned.
    const struct {
        int quick, left, makes, income;
        const char* ending;
        int tickets, bananas;
        bool soldOutFirst;
    } cases[] = {
        {1, 2, 3, 100, " for 1 banana?", 1066, 9, false},
        {2, 2, 3, 100, " for 2 bananas?", 1066, 8, false},
        {2, 2, 3, 100, " for 2 bananas?", 1000, 10, true},
        {2, 2, 0, 100, " for 2 bananas?", 1000, 8, false},  // an empty batch earns nothing
    };
    for (const auto& c : cases) {
        // The previous case has changed the wallet, and the expected amounts are totals, not
        // differences.
        GameScoreDetails::getInstance()->setTickets(1000);
        GameScoreDetails::getInstance()->setBananas(10);
        engine::safeRelease(stall);
        makeStall({{BusinessProduct::kSelling, c.left, c.makes, false, c.quick, 1, c.income}});
        AlertViewController* dialog = open();
        ASSERT_NE(dialog, nullptr);
        press(rowButtons(rows(dialog).at(0)).at(0));
        // The stall's countdowns must stop here, or a tick could rebuild the products panel under
        // the question.
        EXPECT_EQ(countdownsScheduled(dialog), 0);
        frame();
        EXPECT_EQ(shown(), dialog);
        EXPECT_EQ(dialog->getParent(), game->hud);
        EXPECT_EQ(dialog->m_alertType, AlertTypeQuickSell);
        EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
        EXPECT_EQ(game->getState(), GameStateAlert);
        EXPECT_EQ(game->pendingImageAlert, nullptr);
        int backdrops = 0;
        // Each match adds 1. A count of 2 would mean that the products dialog's backdrop stayed
        // behind when the layer was reused.
        for (engine::Node* child : dialog->getChildren())
            backdrops += child->getTag() == AlertViewController::kBackdropTag;
        EXPECT_EQ(backdrops, 1);
        engine::Node* panel = dialog->getChildByTag(AlertViewController::kQuickSellPanelTag);
        ASSERT_NE(panel, nullptr);
        std::vector<std::string> texts;
        std::vector<engine::MenuItem*> yesCancel;
        // Gathers texts and buttons in child order, which the checks below rely on: title before
        // question, and Yes before Cancel.
        for (engine::Node* child : panel->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : menu->getChildren())
                    yesCancel.push_back(dynamic_cast<engine::MenuItem*>(item));
        }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Quick Sell");
        EXPECT_EQ(texts[1], std::string("Would you like to quick sell Product 0") + c.ending);
        // The stock runs out while the question is already on screen, so Yes has to look at it
        // again.
        if (c.soldOutFirst) product(0)->setCurrentMakes(0);
        ASSERT_EQ(yesCancel.size(), 2u);
        press(yesCancel[0]);
        EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), c.tickets) << c.ending;
        EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), c.bananas) << c.ending;
        EXPECT_EQ(product(0)->getCurrentMakes(), 0);
        expectClosedToCircus();
        frame();
    }
}

TEST_F(StallProductsDialog, QuickSellCancelLeavesEverything) {
    makeStall({{BusinessProduct::kSelling, 2, 3, false}});
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(rowButtons(rows(dialog).at(0)).at(0));
    engine::Node* panel = dialog->getChildByTag(AlertViewController::kQuickSellPanelTag);
    ASSERT_NE(panel, nullptr);
    // Counted after the quick sell button was pressed, so that only the click of the cancel itself
    // is measured.
    const int before = clicks();
    dialog->removeQuickSellAlert(nullptr);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(product(0)->getCurrentMakes(), 2);
    EXPECT_EQ(product(0)->getProductState(), BusinessProduct::kSelling);
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 10);
    expectClosedToCircus();
}

// A missing picture waits behind its placeholder; once the file is there, the next game tick
// puts it in place.
TEST_F(StallProductsDialog, AMissingPictureIsSwappedInWhenItArrives) {
    makeStall({{BusinessProduct::kIdle}});
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->pictureHolders->count(), 1u);
    auto* holder = dynamic_cast<engine::Sprite*>(dialog->pictureHolders->objectAtIndex(0));
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->getChildren().empty()) << "the spinner";
    // With the file still missing, a tick must leave the holder on the waiting list.
    tick();
    EXPECT_EQ(dialog->pictureHolders->count(), 1u);
    std::filesystem::create_directories(DeviceHandler::getInstance()->getCachePath() + "Images");
    // Any real picture will do, but it has to be stored under the product's id, p0, for the dialog
    // to find it.
    std::filesystem::copy_file(TEMBOLARIA_BINARY_DIR "/package/DefaultResources/Images/o100_1.png",
                               DeviceHandler::getInstance()->getCachePath() + "Images/p0_1.png");
    tick();
    // The holder leaves the waiting list but stays in its row: the same sprite loses its spinner
    // and takes on the picture's size.
    EXPECT_TRUE(dialog->pictureHolders->empty());
    EXPECT_TRUE(holder->getChildren().empty());
    EXPECT_FLOAT_EQ(holder->getContentSize().width, 96);
}

// Too few bananas for the quick sell: nothing is paid, the stock keeps selling, and the shortfall
// dialog follows on the same layer.
TEST_F(StallProductsDialog, QuickSellWithTooFewBananasAsksForMore) {
    // The quick sell costs 5 bananas and the wallet is cut to 1 before the dialog opens; the
    // button is offered all the same, and the shortfall shows only after Yes.
    makeStall({{BusinessProduct::kSelling, 2, 3, false, 5}});
    GameScoreDetails::getInstance()->setBananas(1);
    AlertViewController* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(rowButtons(rows(dialog).at(0)).at(0));
    engine::Node* panel = dialog->getChildByTag(AlertViewController::kQuickSellPanelTag);
    ASSERT_NE(panel, nullptr);
    // The menu's first item is Yes.
    for (engine::Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            press(dynamic_cast<engine::MenuItem*>(menu->getChildren().at(0)));
    frame();
    EXPECT_EQ(product(0)->getCurrentMakes(), 2);
    EXPECT_EQ(product(0)->getProductState(), BusinessProduct::kSelling);
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 1);
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 1000);
    // The layer that asked the question now shows the shortfall, with a single queue entry, so the
    // question's entry must be gone.
    ASSERT_EQ(shown(), dialog);
    EXPECT_EQ(dialog->m_alertType, AlertTypeNeedMoreCurrency);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
}
