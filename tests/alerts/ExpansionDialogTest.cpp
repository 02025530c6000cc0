/*
 * Takes the map expansion offer from request to purchase and checks the wallet, the alert queue
 * and the locked cells along the way. Pressing a price leads to a confirmation when the wallet
 * covers it and to a shortfall dialog when it does not; Yes on the confirmation takes the currency
 * and opens land. The first purchase opens an L-shaped band, and a later one opens the square
 * patch under the last tap on the map. Score and map are singletons, so set-up restores a known
 * wallet and an unexpanded map before each test.
 */
#include "DialogFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "map/Grid.h"

namespace {

class ExpansionDialog : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
        // Needs the map started on the line above. It puts the extent back to 14, which makes the
        // next purchase the L band.
        MapLayer::getInstance()->resetExpansionData();
        setWallet(5000, 500);
    }
    static void setWallet(int tickets, int bananas) {
        GameScoreDetails* score = GameScoreDetails::getInstance();
        score->setTickets(tickets);
        score->setBananas(bananas);
    }
    // Prices travel as text. The dialog shows them and also stores them on its buttons, where the
    // purchase tests read them back.
    static engine::Dictionary* offer(const std::string& tickets, const std::string& bananas,
                                     const std::string& patch = "Patch 3") {
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString(tickets, "EXP_TICKETS");
        data->setString(bananas, "EXP_BANANAS");
        data->setString(patch, "EXP_PATCH");
        return data;
    }
    // Null both for a null dialog and for one without the offer's panel, so offerButtons returns
    // an empty list in either case.
    static engine::Node* offerPanel(AlertViewController* dialog) {
        return dialog ? dialog->getChildByTag(AlertViewController::kExpansionPanelTag) : nullptr;
    }
    // The offer's menu items: ticket button, banana button, Cancel.
    static std::vector<engine::MenuItem*> offerButtons(AlertViewController* dialog) {
        std::vector<engine::MenuItem*> found;
        if (engine::Node* panel = offerPanel(dialog))
            for (engine::Node* child : panel->getChildren())
                if (auto* menu = dynamic_cast<engine::Menu*>(child))
                    for (engine::Node* item : menu->getChildren())
                        if (auto* button = dynamic_cast<engine::MenuItem*>(item)) found.push_back(button);
        return found;
    }
    // Counts direct children by texture identity, which relies on the cache handing back the same
    // texture for the same file. Each comparison adds 0 or 1.
    static int spritesOf(engine::Node* panel, const char* file) {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
        int n = 0;
        for (engine::Node* child : panel->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) n += sprite->getTexture() == texture;
        return n;
    }
    // Takes direct children only, in child order, so labels nested under a menu are left out. It
    // hides the fixture's own texts, which is why a later test spells out DialogFixture::texts.
    static std::vector<std::string> texts(engine::Node* panel) {
        std::vector<std::string> found;
        for (engine::Node* child : panel->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label->getString());
        return found;
    }
    // Requests the offer and presses its ticket (0) or banana (1) button.
    AlertViewController* buy(int column, engine::Dictionary* data) {
        AlertViewController* dialog = request(AlertTypeExpansion, data);
        auto found = offerButtons(dialog);
        // An EXPECT does not stop the helper, so the size is tested again before indexing.
        EXPECT_EQ(found.size(), 3u);
        if (found.size() == 3) press(found[static_cast<std::size_t>(column)]);
        frame();
        // This is the offer's dialog, not the one the press opened; callers ask shown() for that.
        return dialog;
    }
    // A null cell counts as not locked, so a check that a cell is locked also proves that it
    // exists.
    static bool locked(int row, int col) {
        Grid* cell = MapLayer::getInstance()->getGrid(row, col);
        return cell && cell->getSessionID() == Grid::kLocked;
    }
    // 14 after a reset and 19 once the L band is open.
    int extent() const { return static_cast<int>(MapLayer::getInstance()->getCurrentExpansion().x); }
};

}  // namespace

TEST_F(ExpansionDialog, OfferShowsTheNextShapeAndButtonsHoldTheirOwnPrices) {
    struct Case {
        bool boughtBefore;
        const char* shape;
    } cases[] = {{false, "Alerts/Expansion_L_Shape.png"}, {true, "Alerts/Expantion_Rect_Shape.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        MapLayer::getInstance()->resetExpansionData();
        // Stands in for an earlier purchase, after which the offer must show the square shape.
        if (c.boughtBefore) MapLayer::getInstance()->expandLMap();
        AlertViewController* dialog = request(AlertTypeExpansion, offer("1000", "30"));
        engine::Node* panel = offerPanel(dialog);
        ASSERT_NE(panel, nullptr);
        // The offer's panel is known by its tag alone; panelOf must find none here.
        EXPECT_EQ(panelOf(dialog), nullptr);
        EXPECT_EQ(spritesOf(panel, c.shape), 2);
        EXPECT_EQ(texts(panel), (std::vector<std::string>{"Expansion", "Patch 3", "1000", "Patch 3", "30"}));
        auto found = offerButtons(dialog);
        ASSERT_EQ(found.size(), 3u);
        // The tag carries the currency: 10 for tickets, 11 for bananas. The confirmation's Yes
        // button takes over the same tag.
        EXPECT_EQ(found[0]->getTag(), 10);
        EXPECT_EQ(found[1]->getTag(), 11);
        for (int i : {0, 1}) {
            // Each button keeps its own price and patch name, so a mix-up between the two columns
            // shows here.
            auto* data = dynamic_cast<engine::Dictionary*>(found[static_cast<std::size_t>(i)]->getUserObject());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->stringForKey("Cost"), i == 0 ? "1000" : "30");
            EXPECT_EQ(data->stringForKey("Patch"), "Patch 3");
        }
        // Cancel closes without a purchase.
        press(found[2]);
        frame();
        EXPECT_TRUE(layers().empty());
        EXPECT_EQ(game->getState(), GameStateCircus);
    }
}

TEST_F(ExpansionDialog, TicketShortfallOpensTheShopsDialogForTheDifference) {
    // One ticket below the price of 1000, so the message must name a difference of 1.
    setWallet(999, 500);
    buy(0, offer("1000", "30"));
    AlertViewController* shortfall = shown();
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->getShownType(), AlertTypeNeedMoreCurrency);
    auto* data = dynamic_cast<engine::Dictionary*>(shortfall->getShownData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->stringForKey("alertTitle"), "Need More Tickets");
    EXPECT_EQ(data->stringForKey("message"), "You need 1 more tickets to make this Purchase.");
    // The shortfall takes the offer's place: a single layer remains on the HUD.
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 999);
}

TEST_F(ExpansionDialog, ConfirmationNamesThePatchAndPriceAndNoPaysNothing) {
    struct Case {
        int column;
        const char* text;
    } cases[] = {{0, "Do you want to buy Patch 3 for 1000 Tickets?"},
                 {1, "Do you want to buy Patch 3 for 30 Bananas?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts each round from an empty queue and the map state, so the first currency leaves
        // nothing behind for the second.
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        // The offer's data goes with its entry; the confirmation keeps what it needs.
        buy(c.column, offer("1000", "30"));
        AlertViewController* confirm = shown();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getShownType(), AlertTypeConfirmExpansion);
        EXPECT_EQ(labelText(confirm, 0), "Expansion");
        EXPECT_EQ(labelText(confirm, 1), c.text);
        auto found = buttons(confirm);
        ASSERT_EQ(found.size(), 2u);
        // Column 0 gives tag 10 and column 1 gives tag 11, matching the price button that was
        // pressed.
        EXPECT_EQ(found[0]->getTag(), 10 + c.column);
        press(found[1]);  // No
        frame();
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(game->getState(), GameStateCircus);
        EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 5000);
        EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 500);
        // Still the starting extent: declining opens no land.
        EXPECT_EQ(extent(), 14);
    }
}

TEST_F(ExpansionDialog, YesPaysAndOpensTheLBandFirstThenTheTappedPatch) {
    MapLayer* map = MapLayer::getInstance();
    buy(1, offer("1000", "30"));
    // The first button is Yes.
    press(buttons(shown()).front());
    frame();
    // 500 - 30 = 470, and the tickets stay as they were because the banana column was pressed.
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 470);
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 5000);
    EXPECT_EQ(extent(), 19);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(game->getState(), GameStateCircus);

    // A square patch: the one under the last tap on the map, and nothing else.
    const engine::Point tile = map->getXY(25, 2);
    // The purchase opens the patch under the last tap, so the tap has to come before the offer is
    // confirmed.
    map->gameModeTouchEvents(tile.x + 32, tile.y + 16);
    // Drops any alert or layer the tap may have brought up, so the offer requested below is the
    // one shown.
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    forceState(GameStateCircus);
    ASSERT_TRUE(locked(25, 2));
    buy(0, offer("2000", "40", "Patch 2"));
    ASSERT_NE(shown(), nullptr);
    press(buttons(shown()).front());
    frame();
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 3000);
    // Cells (25, 2) and (29, 9) lie in the tapped patch and open together; (25, 12) lies outside
    // it and stays locked.
    EXPECT_FALSE(locked(25, 2));
    EXPECT_FALSE(locked(29, 9));
    EXPECT_TRUE(locked(25, 12));
    // The extent follows the L band and does not grow with a square patch.
    EXPECT_EQ(extent(), 19);
}

// A dialog waiting behind the offer shows on the offer's layer when a currency is chosen: a
// shortfall then waits its turn instead of taking that layer off the HUD.
TEST_F(ExpansionDialog, ShortfallBehindAWaitingDialogKeepsTheLayerAndWaits) {
    // Neither price can be paid from this wallet, so either currency button would lead to a
    // shortfall.
    setWallet(10, 0);
    AlertViewController* dialog = request(AlertTypeExpansion, offer("1000", "30"));
    request(AlertTypePlainMessage, DialogFixture::texts("Message", "Saved."));
    frame();
    // The entry on screen counts too: the offer and the message waiting behind it.
    ASSERT_EQ(AlertViewController::alertQueueSize(), 2u);
    press(offerButtons(dialog)[1]);
    frame();
    // The same layer object has moved on to the waiting message, so the pointer is unchanged while
    // the shown type is new.
    ASSERT_EQ(shown(), dialog);
    EXPECT_EQ(dialog->getParent(), game->hud);
    EXPECT_EQ(dialog->getShownType(), AlertTypePlainMessage);
    EXPECT_EQ(game->getState(), GameStateAlert);
    // Still two, but not the same two: the offer's entry is gone and the shortfall has joined
    // behind the message.
    ASSERT_EQ(AlertViewController::alertQueueSize(), 2u);

    // Closing the message brings the shortfall forward. Its title names bananas, so the choice
    // made on the offer survived the wait.
    press(buttons(dialog).front());
    frame();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->getShownType(), AlertTypeNeedMoreCurrency);
    auto* data = dynamic_cast<engine::Dictionary*>(shown()->getShownData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->stringForKey("alertTitle"), "Need More Bananas");
}
