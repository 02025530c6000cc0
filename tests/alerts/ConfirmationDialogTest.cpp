/*
 * Checks the dialogs that ask, warn or inform: their sizes and button places by type, and what
 * each answer does to the wallet, the shop, the ship and the game state. Dialogs are requested by
 * their type number with a data dictionary, and their buttons are read back in the order they
 * stand on the panel. A loop over several types clears the alert queue and forces the circus state
 * before each request, so that an earlier dialog cannot hold back the next.
 */
#include <algorithm>

#include "DialogFixture.h"
#include "catalogue/CityEntity.h"
#include "catalogue/ShipItemEntity.h"
#include "engine/app/Director.h"
#include "engine/menus/MenuItemImage.h"
#include "map/CoinObject.h"
#include "progress/TutorialController.h"
#include "screens/TkShip.h"
#include "shell/GameApplication.h"

namespace {

// Starts on the circus map, since answers such as exit and ship purchase work on the map, its
// tokens and its tutorial.
class ConfirmationDialog : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
    }
    // Builds the data of a shortfall dialog. The mode goes under the key compare, and Ship
    // Completion is the one that changes the buttons in these tests.
    static engine::Dictionary* shortfall(const std::string& mode) {
        engine::Dictionary* data =
            texts("Need More Tickets", "You need 5 more tickets to make this Purchase.");
        data->setString(mode, "compare");
        return data;
    }
    // The buttons' x positions in panel order, hidden buttons included, so an expected list checks
    // their number and order as well.
    static std::vector<float> xs(AlertViewController* dialog) {
        std::vector<float> found;
        for (engine::MenuItem* button : buttons(dialog)) found.push_back(button->getPositionX());
        return found;
    }
};

// Costs 300 tickets or 30 bananas, the prices that the purchase test's messages and shortfalls are
// worked out from.
class TestCity : public CityEntity {
  public:
    TestCity() : CityEntity(engine::Dictionary::create()) {}
    std::string getCityName() const override { return "Paris"; }
    int getCostInTickets() const override { return 300; }
    int getCostInBananas() const override { return 30; }
};

// Costs 20 and stands at place 4 in the ship's order, a number the ship has to remember after the
// purchase.
class TestShipPart : public ShipItemEntity {
  public:
    TestShipPart() : ShipItemEntity(engine::Dictionary::create()) {}
    int getCost() const override { return 20; }
    int getObjectOrder() const override { return 4; }
};

}  // namespace

// Pins the title and text metrics for each width and type. Only 480 counts as narrow; from 800 on,
// the other set applies.
TEST_F(ConfirmationDialog, ConstantsByWidthAndType) {
    using M = AlertViewController::ConfirmationMetrics;
    // Compares all six fields, so a change in any of them shows up.
    auto same = [](const M& a, const M& b) {
        return a.titleSize == b.titleSize && a.titleShift == b.titleShift &&
               a.titleWidening == b.titleWidening && a.textSize == b.textSize && a.textShift == b.textShift &&
               a.textWidening == b.textWidening;
    };
    const M narrowCity{16, 5, 10, 15, 25, 50}, narrow{18, 5, 10, 15, 25, 50};
    const M ship{24, 40, 100, 22, 40, 60}, wide{24, 5, 10, 22, 40, 60};
    for (float width : {480.f, 800.f, 854.f, 960.f, 1024.f, 1280.f}) {
        SCOPED_TRACE(width);
        const bool small = width == 480;
        for (int type : {7, 8, 26, 27, 28, 38, 39, 40}) {
            SCOPED_TRACE(type);
            // Types 38 and 39 differ on both kinds of width. Type 40 shares the ordinary values at
            // 480 but goes with 38 and 39 on wider windows.
            M expected = small ? (type == 38 || type == 39 ? narrowCity : narrow)
                               : (type == 38 || type == 39 || type == 40 ? ship : wide);
            EXPECT_TRUE(same(AlertViewController::confirmationMetrics(width, type, "Short title"), expected));
        }
        // A ship part's title of 16 characters or more: 6 smaller, shifted and widened further.
        M longTitle = small ? narrow : ship;
        longTitle.titleSize -= 6;
        longTitle.titleShift = 70;
        longTitle.titleWidening = 160;
        // The two titles stand on either side of the bound: this one has 16 characters and gets
        // the long form, the next has 15 and keeps the normal one.
        EXPECT_TRUE(same(AlertViewController::confirmationMetrics(width, 40, "Sixteen letters!"), longTitle));
        EXPECT_TRUE(same(AlertViewController::confirmationMetrics(width, 40, "Fifteen letters"),
                         small ? narrow : ship));
    }
    struct Size {
        float width;
        int text;
    } sizes[] = {{480, 25}, {800, 25}, {854, 26}, {960, 30}, {1024, 26}, {1280, 33}};
    // The size does not simply grow with the width: 960 gives 30 but 1024 only 26, so each width
    // is checked by itself.
    for (const Size& s : sizes)
        EXPECT_EQ(AlertViewController::deficiencyTextSize(s.width), s.text) << s.width;
}

// While a tutorial runs, the refusing button is disabled so that the player can only go on. Type
// 39 has a single button, which is first and last at once and has to stay enabled.
TEST_F(ConfirmationDialog, ButtonsByTypeAndTheTutorialsOnlyPath) {
    struct Case {
        int type;
        std::vector<float> xs;
        bool negativeInTutorial;  // the last button stays enabled
    } cases[] =
        {
            {7, {370, 160}, false},  {8, {370, 160}, false},  {26, {370, 160}, false},
            {27, {370, 160}, false}, {38, {370, 160}, false}, {40, {370, 160}, false},
            {39, {266}, true},  // its only button is never disabled
        };
    for (bool tutorial : {false, true}) {
        // The map only needs to have a controller for the buttons to be locked; its step does not
        // matter here.
        map->setTutorialController(tutorial ? TutorialController::create() : nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.type) + (tutorial ? " tutorial" : ""));
            AlertViewController::clearQueue();
            forceState(GameStateCircus);
            AlertViewController* dialog = request(c.type, texts("Title", "Text"));
            EXPECT_EQ(xs(dialog), c.xs);
            EXPECT_EQ(labelText(dialog, 0), "Title");
            EXPECT_EQ(labelText(dialog, 1), "Text");
            EXPECT_TRUE(buttons(dialog).front()->isEnabled());
            // For a dialog with two buttons the last one is the refusal: enabled without a
            // tutorial, disabled with one.
            EXPECT_EQ(buttons(dialog).back()->isEnabled(), !tutorial || c.negativeInTutorial);
            EXPECT_FLOAT_EQ(panelOf(dialog)->getScale(), 1);
            // No button was pressed, so the dialog has to be taken off by hand before the next
            // row.
            dialog->removeFromParentAndCleanup(true);
        }
    }
    map->setTutorialController(nullptr);
}

TEST_F(ConfirmationDialog, ExitCreditsTheTokensOnTheMapBeforeTheSave) {
    engine::Array* tokens = MapLayer::getInstance()->tokenList;
    ASSERT_NE(tokens, nullptr);
    // The first number is the currency: 0 ends up as tickets, 1 as bananas and 3 as bolts, as the
    // balances below show.
    for (auto [currency, amount] : {std::pair{0, 30}, std::pair{1, 4}, std::pair{3, 7}}) {
        CoinObject* token = new CoinObject(currency, amount, nullptr);
        tokens->addObject(token);
        // The token list keeps the coin alive from here.
        token->release();
    }
    AlertViewController* dialog = request(26, texts("Exit", "Do you want to exit the game?"), 9999);
    press(buttons(dialog).at(0));  // no application here: nothing ends

    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getTicketStubs(), 30);
    EXPECT_EQ(wallet->getBananas(), 4);
    EXPECT_EQ(wallet->getBolts(), 7);
    EXPECT_TRUE(tokens->empty());
    const auto& lines = logLines();
    // Finds the first log line that contains the text, or the end of the log if there is none.
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // Both lines have to exist before their order is compared: a missing save would give the end
    // of the log, which also counts as later.
    ASSERT_NE(at("exit: 3 tokens credited"), lines.end());
    ASSERT_NE(at("session saved"), lines.end());
    EXPECT_LT(at("exit: 3 tokens credited"), at("session saved"));
    EXPECT_EQ(java->countOf("enableExitFlagJNI"), 1);
    // With no application to end, the request is left as a flag on the game.
    EXPECT_TRUE(game->exitRequested);
    EXPECT_EQ(panelOf(dialog), nullptr);
}

TEST_F(ConfirmationDialog, ExitYesEndsTheProgram) {
    // With an application in existence, Yes really shuts the game down, unlike in the test above.
    GameApplication app;
    AlertViewController* dialog = request(26, texts("Exit", "Do you want to exit the game?"), 9999);
    engine::MenuItem* yes = buttons(dialog).at(0);
    // The shutdown destroys the dialog and its menu during the press, so the button needs a
    // reference of its own until the press returns.
    yes->retain();
    press(yes);
    yes->release();
    EXPECT_TRUE(logContains("session saved"));
    EXPECT_EQ(java->countOf("enableExitFlagJNI"), 1);
    EXPECT_EQ(java->countOf("forceStopProcessJNI"), 1);
    EXPECT_FALSE(GameController::hasInstance());
    // The controller is gone, so the fixture's pointer is cleared and nothing later can reach
    // through it.
    game = nullptr;
}

// The amounts come from the data's two values, not from the message. 100 tickets are added to
// none, and 10 of the 50 bananas are taken.
TEST_F(ConfirmationDialog, ConversionTradesBananasForTickets) {
    GameScoreDetails::getInstance()->setBananas(50);
    engine::Dictionary* data = texts("Conversion", "Would You like to buy 100 Tickets for 10 Bananas?");
    data->setString("100", "earnValue");
    data->setString("10", "costValue");
    AlertViewController* dialog = request(27, data);
    press(buttons(dialog).at(0));
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 100);
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 40);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

TEST_F(ConfirmationDialog, ShortfallOpensTheShopOnTheBananasTabAtItsPage) {
    struct Case {
        // A lack of tickets (0) opens page 3 and a lack of bananas (1) opens page 0, both on the
        // same tab.
        int currency;  // the shop's record of the missing currency
        int page;
    } cases[] = {{0, 3}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        TkShop* shop = TkShop::getInstance();
        // Reset for each row, so that page 3 can only come from this row's press.
        shop->m_vDefaultSelectPage = 0;
        shop->setInsufficientMoneyType(c.currency);
        AlertViewController* dialog = request(10, shortfall("Normal Methods"));
        EXPECT_EQ(xs(dialog), (std::vector<float>{373, 150}));
        press(buttons(dialog).at(0));
        EXPECT_EQ(game->getState(), GameStateShop);
        EXPECT_EQ(shop->getCurrentTab(), 6);
        EXPECT_EQ(shop->m_vDefaultSelectPage, c.page);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    forceState(GameStateCircus);
    AlertViewController* dialog = request(10, shortfall("Done"));  // the quest speed-up's mode acts as normal
    press(buttons(dialog).at(1));
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Type 11 is turned into type 10. Ship Completion hides the first button and moves the second from
// 150 to 270, and a direct purchase shifts both, for example from 373 to 379.
TEST_F(ConfirmationDialog, ShortfallModesAndTheAltTypeActAsOne) {
    struct Case {
        int type;
        const char* mode;
        bool buy;
        std::vector<float> xs;
        bool primaryShown;
    } cases[] = {
        {10, "Normal Methods", false, {373, 150}, true},
        {11, "Normal Methods", false, {373, 150}, true},
        {10, "Normal Methods", true, {379, 162}, true},
        {10, "City Switching Methods", false, {373, 150}, true},
        {10, "Grow Methods", false, {373, 150}, true},
        {10, "Ship Completion", false, {373, 270}, false},
        {10, "Ship Completion", true, {379, 282}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.mode + (c.buy ? " buy" : ""));
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        engine::Dictionary* data = shortfall(c.mode);
        // The presence of a product identifier alone turns the dialog into one that buys directly.
        if (c.buy) data->setString("bananas_1", "inAppIdentifier");
        AlertViewController* dialog = request(c.type, data);
        EXPECT_EQ(dialog->m_alertType, 10);
        EXPECT_EQ(xs(dialog), c.xs);
        EXPECT_EQ(buttons(dialog).at(0)->isVisible(), c.primaryShown);
        EXPECT_EQ(labelText(dialog, 0), "Need More Tickets");
        EXPECT_EQ(labels(dialog).at(1)->getFontSize() <= 30, true);
        dialog->removeFromParentAndCleanup(true);
    }
}

// Over the city map the shortfall's Cancel and No leave the map's entry at the head.
TEST_F(ConfirmationDialog, ShortfallOverTheCityMapReturnsToIt) {
    // Type 36 is the city map. Its entry stays at the head of the queue while the shortfall is
    // shown over it.
    AlertViewController* dialog = request(36, engine::Dictionary::create());
    engine::Node* cityMenu = engine::Node::create();
    engine::Node* backMenu = engine::Node::create();
    dialog->addChild(cityMenu);
    dialog->addChild(backMenu);
    // Plain nodes are enough as menus here, since the dialog only switches their visibility.
    dialog->cityMenu = cityMenu;
    dialog->backButtonMenu = backMenu;
    // The shortfall's panel has the same tag, so the map's own has to go or panelOf could find the
    // wrong one.
    dialog->removeChildByTag(AlertViewController::kPanelTag);
    dialog->showMoneyDeficiencyAlert(shortfall("Ship Completion"));
    EXPECT_FALSE(cityMenu->isVisible());
    EXPECT_TRUE(dialog->shipCompletion);
    dialog->removeDeficiencyAlert(nullptr);
    EXPECT_TRUE(cityMenu->isVisible());
    EXPECT_TRUE(backMenu->isVisible());
    EXPECT_FALSE(dialog->shipCompletion);
    EXPECT_EQ(panelOf(dialog), nullptr);
    // One entry left and the alert state kept: the shortfall was closed, but the map was not.
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(game->getState(), GameStateAlert);
}

// The purchase asks first: the price becomes the cost that the switch charges only when
// "GROW THE CIRCUS!" is answered Yes; No, or a shortfall, keeps nothing, so the next trip is free.
TEST_F(ConfirmationDialog, CityPurchaseKeepsItsCostOnlyOnYes) {
    struct Case {
        int tag;
        int tickets, bananas;  // balances
        // What the dialog should hold after Yes. In the shortfall rows both stay 0: 300 - 100
        // leaves 200 tickets missing, and 30 - 10 leaves 20 bananas.
        int ticketCost, bananaCost;
        const char* title;
        const char* message;
    } cases[] = {
        {10, 1000, 0, 300, 0, "GROW THE CIRCUS!", "Buy a new Circus tent for Paris for 300 Tickets?"},
        {11, 0, 100, 0, 30, "GROW THE CIRCUS!", "Buy a new Circus tent for Paris for 30 Bananas?"},
        {10, 100, 0, 0, 0, "Need More Tickets", "You need 200 more tickets to make this Purchase."},
        {11, 0, 10, 0, 0, "Need More Bananas", "You need 20 more bananas to make this Purchase."},
    };
    for (const Case& c : cases) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.message) + (yes ? ", first button" : ", second button"));
            AlertViewController::clearQueue();
            forceState(GameStateCircus);
            GameScoreDetails::getInstance()->setTickets(c.tickets);
            GameScoreDetails::getInstance()->setBananas(c.bananas);
            AlertViewController* dialog = request(36, engine::Dictionary::create());
            dialog->removeChildByTag(AlertViewController::kPanelTag);  // the city map's own panel
            TestCity* city = new TestCity();
            engine::MenuItem* item = engine::MenuItem::create();
            item->setTag(c.tag);
            // The item keeps the city, so the reference from new is dropped right after.
            item->setUserObject(city);
            city->release();
            dialog->confirmFromUserBeforeBuyingItemForCity(item);
            EXPECT_EQ(labelText(dialog, 0), c.title);
            EXPECT_EQ(labelText(dialog, 1), c.message);
            EXPECT_EQ(dialog->cityTicketCost, 0) << "nothing kept before the answer";
            EXPECT_EQ(dialog->cityBananaCost, 0);
            const bool grow = std::string(c.title) == "GROW THE CIRCUS!";
            std::vector<engine::MenuItem*> foot = buttons(dialog);
            ASSERT_EQ(foot.size(), 2u);
            // The shortfall's first button is left unpressed here; its way into the shop has a
            // test of its own.
            if (yes && grow) {
                press(foot[0]);  // Yes: the train runs and the switch will charge the price
                EXPECT_EQ(dialog->cityTicketCost, c.ticketCost);
                EXPECT_EQ(dialog->cityBananaCost, c.bananaCost);
            } else if (!yes) {
                press(foot[1]);  // No, or the shortfall's Cancel: back to the map
                EXPECT_EQ(dialog->cityTicketCost, 0);
                EXPECT_EQ(dialog->cityBananaCost, 0);
                EXPECT_EQ(panelOf(dialog), nullptr);
            }
            // Nothing is charged before the switch itself.
            EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), c.tickets);
            EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), c.bananas);
            dialog->removeFromParentAndCleanup(true);
        }
    }
}

// The part is passed as an object in the data. Buying it takes its cost of 20 from the 50 bolts,
// records its place in the ship's order and starts a tutorial on the map.
TEST_F(ConfirmationDialog, ShipPartIsPaidInBoltsAndStartsTheShipTutorial) {
    GameScoreDetails::getInstance()->setBolts(50);
    engine::Dictionary* data = texts("Buy the Ship's Big Wheel", "Buy it?");
    TestShipPart* part = new TestShipPart();
    data->setObject(part, "entityObject");
    part->release();
    AlertViewController* dialog = request(40, data);
    EXPECT_FLOAT_EQ(buttons(dialog).at(0)->getScale(), 0.9f);
    press(buttons(dialog).at(0));
    EXPECT_EQ(GameScoreDetails::getInstance()->getBolts(), 30);
    EXPECT_EQ(TkShip::getInstance()->getLastPurchasedItemOrderIndex(), 4);
    EXPECT_NE(map->getTutorialController(), nullptr);
    EXPECT_TRUE(game->hud->shipTutorialMode);
}

TEST_F(ConfirmationDialog, NoticesReadTheirKeysAndClose) {
    struct Case {
        int type;
        // The key each type reads its text from. It has to match letter for letter, so type 25
        // uses its own spelling.
        const char* textKey;
        std::vector<float> xs;  // 0: the panel's middle
        float scale;
    } cases[] = {
        {18, "message", {0}, 1},
        {14, "message", {400, 130}, 1},
        {25, "messgae", {265}, 1},
        {24, "message", {0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        engine::Dictionary* data = texts("Notice", "");
        data->setString("The notice's text", c.textKey);
        AlertViewController* dialog = request(c.type, data);
        EXPECT_EQ(dialog->m_alertType, c.type);
        EXPECT_EQ(labelText(dialog, 1), "The notice's text");
        // A copy, because the cases are constant. A 0 is replaced by half the panel's width, which
        // is known only once the dialog exists.
        std::vector<float> expected = c.xs;
        for (float& x : expected)
            if (x == 0) x = panelOf(dialog)->getContentSize().width / 2;
        EXPECT_EQ(xs(dialog), expected);
        // The first button closes the notice in every row, also for type 14, which has two.
        press(buttons(dialog).front());
        EXPECT_EQ(game->getState(), GameStateCircus);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    // Type 0 builds nothing.
    forceState(GameStateCircus);
    // The dialog still puts the game into the alert state, although it has no panel to answer.
    AlertViewController* empty = request(0, engine::Dictionary::create());
    EXPECT_EQ(panelOf(empty), nullptr);
    EXPECT_EQ(game->getState(), GameStateAlert);
}
