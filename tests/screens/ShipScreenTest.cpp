/*
 * Drives the ship screen with made-up catalogue parts and checks what it draws on the sketch,
 * lists as cards and answers to a tap. Parts go into the ship's entity array with a matching count
 * of active ones, pictures go into the cache folder, and a rebuild or a change to GameStateShip
 * turns them into cards and sketch pictures. The tests then read the cards back through the page
 * layers and tap them by calling the selection callback. The ship is a singleton, so its array,
 * purchase index and pictures carry over between steps of one test. Missing pictures are picked up
 * by calling update(0) by hand, and one test counts the requests for them at a local server.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "alerts/DialogFixture.h"
#include "catalogue/ShipItemEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/TextureCache.h"
#include "net/Network.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShipItem.h"
#include "screens/TkShip.h"
#include "support/DevServerProcess.h"
#include "support/NetTestFiles.h"

namespace {

// One ship part as the catalogue gives it; city codes "o85" Rome .. "o89" NYC.
ShipItemEntity* makePart(const std::string& code, int order, bool active, int cost = 5,
                         const std::string& city = "o85", const std::string& label = "Hull") {
    // The setters take the value first and the key second. Numbers are stored as strings, as the
    // entity reads them from a dictionary.
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString(code, "code");
    entry->setString(label, "label");
    entry->setString("Part of the ship.", "description");
    entry->setString(active ? "1" : "0", "status");
    entry->setString(std::to_string(order), "level_id");
    // The city code is prefixed, so "o85" becomes "oc27-o85".
    entry->setString("oc27-" + city, "cityId");
    entry->setString("{40,200}", "position");
    entry->setString(std::to_string(order), "layerIndex");
    // The price is nested: "cost" of the entry is an array with one dictionary, whose own "cost"
    // holds the amount under "ticketStubs".
    engine::Dictionary* price = engine::Dictionary::create();
    price->setString(std::to_string(cost), "ticketStubs");
    engine::Dictionary* level = engine::Dictionary::create();
    level->setObject(price, "cost");
    engine::Array* costs = engine::Array::create();
    costs->addObject(level);
    entry->setObject(costs, "cost");
    auto* part = new ShipItemEntity(entry);
    // The caller gets no ownership. A part lives on only if something retains it, which is left to
    // the ship's array in addParts.
    part->autorelease();
    return part;
}

class ShipScreen : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
        // With this city set, parts of "o85" can be bought on the spot, while one of "o86" brings
        // the notice about Paris.
        GameScoreDetails::getInstance()->setCurrentCityID(1);
        ship = TkShip::getInstance();
    }
    std::string images() const { return DeviceHandler::getInstance()->getCachePath() + "Images/"; }
    // A real picture under the cache folder's name for it.
    void givePicture(const std::string& name) {
        // An ASSERT in a helper leaves only the helper: the test itself goes on after a failure
        // here.
        std::string png;
        ASSERT_TRUE(engine::FileUtils::getInstance()->readFile("Ship_Images/Bolts.png", png));
        ASSERT_TRUE(nettest::writeFile(images() + name, png));
    }
    // The tests below show "_1" as the picture on the card and "_2" as the one on the sketch.
    void givePictures(const std::string& code) {
        for (const char* end : {"_0.png", "_1.png", "_2.png"}) givePicture(code + end);
    }
    // The catalogue's share: parts in order, the active ones counted.
    void addParts(const std::vector<ShipItemEntity*>& parts) {
        // The total is set, not added to, so all parts of a test belong in one call.
        int active = 0;
        for (ShipItemEntity* part : parts) {
            ship->getShipItemsEntitiesArray()->addObject(part);
            active += part->getIsActive();
        }
        ship->setTotalParts(active);
    }
    // Follows page layer, first child, normal image to reach the card, in list order. Call it
    // again after a rebuild instead of keeping old pointers.
    std::vector<ShipItem*> cards() const {
        std::vector<ShipItem*> found;
        for (engine::Ref* ref : *ship->getPageLayers()) {
            auto* menu = dynamic_cast<engine::Node*>(ref);
            auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front());
            found.push_back(dynamic_cast<ShipItem*>(item->getNormalImage()));
        }
        return found;
    }
    // The way back from a card to its menu item, which is what the selection callback takes.
    engine::MenuItemSprite* itemOf(ShipItem* card) const { return dynamic_cast<engine::MenuItemSprite*>(card->getParent()); }
    // Counts sprites only, so the holder that stands in for a missing picture isn't included.
    int sketchPictures() const {
        int n = 0;
        for (engine::Node* child : ship->getSketch()->getChildren())
            n += dynamic_cast<engine::Sprite*>(child) != nullptr;
        return n;
    }

    // Fetched in SetUp. A test that destroys the singleton must fetch it again.
    TkShip* ship = nullptr;
};

TEST_F(ShipScreen, RebuildDrawsBoughtPartsOnceAndListsTheRest) {
    for (const char* code : {"o1", "o2", "o3", "o4"}) givePictures(code);
    addParts({makePart("o1", 1, true), makePart("o2", 2, false), makePart("o3", 3, true), makePart("o4", 4, true)});
    struct Case {
        // The order index of the last part bought: active parts up to and including it are drawn.
        int index;
        int drawn;
        std::vector<std::string> listed;
        std::vector<bool> locked;
        int pages;
    } cases[] = {
        {0, 0, {"o1", "o3", "o4"}, {false, true, true}, 3},
        {1, 1, {"o3", "o4"}, {false, true}, 2},  // the inactive part still counts as a page
        {1, 1, {"o3", "o4"}, {false, true}, 2},  // a second rebuild draws nothing again
        {4, 3, {}, {}, 2},
    };
    // The rounds share one ship, so the index may only rise: drawn parts have left the entity
    // array. At index 4, o1, o3 and o4 are drawn and o2 is passed over as inactive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ship->setLastPurchasedItemOrderIndex(c.index);
        ship->updateShipItems();
        EXPECT_EQ(ship->getBoughtParts(), c.drawn);
        EXPECT_EQ(sketchPictures(), c.drawn);
        std::vector<std::string> listed;
        std::vector<bool> locked;
        for (ShipItem* card : cards()) {
            listed.push_back(card->getPart()->getCode());
            locked.push_back(card->isLocked());
            EXPECT_FALSE(card->isWaiting());
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(locked, c.locked);
        if (!c.listed.empty()) {
            // The expected count is one less than the parts still in the array: four left give 3
            // pages, three left give 2.
            EXPECT_EQ(ship->getPager()->getPageCount(), c.pages);
        }
    }
    // The inactive part is never drawn and stays among the remaining ones.
    ASSERT_EQ(ship->getShipItemsEntitiesArray()->count(), 1u);
    EXPECT_EQ(ship->getShipItemsEntitiesArray()->objectAtIndexAs<ShipItemEntity>(0)->getCode(), "o2");
}

TEST_F(ShipScreen, PercentIsTheWholeShareOfActivePartsBought) {
    std::vector<ShipItemEntity*> parts;
    for (int i = 1; i <= 7; ++i) {
        givePictures("o" + std::to_string(i));
        parts.push_back(makePart("o" + std::to_string(i), i, true));
    }
    GameScoreDetails::getInstance()->setBolts(12);
    GameScoreDetails::getInstance()->setBananas(34);
    // Rebuilding with a total of zero must give 0% and not divide by it.
    ship->updateShipItems();
    EXPECT_EQ(ship->getPercentLabel()->getString(), "0%");  // no active parts yet
    addParts(parts);
    ship->setLastPurchasedItemOrderIndex(3);
    ship->updateShipItems();
    // 3 of 7 is 42.86 percent, cut down to 42 and not rounded up. The bar gets the same whole
    // number.
    EXPECT_EQ(ship->getPercentLabel()->getString(), "42%");
    EXPECT_FLOAT_EQ(ship->getProgressBar()->getPercentage(), 42);
    EXPECT_EQ(ship->getBoltsLabel()->getString(), "12");
    EXPECT_EQ(ship->getBananasLabel()->getString(), "34");
}

TEST_F(ShipScreen, TapAsksByStateCityAndBolts) {
    struct Case {
        const char* name;
        // Removes the sketch picture of the first part, which alone is enough to keep its card
        // waiting.
        bool missingSketchPicture;
        int index;          // the card tapped: 0 the buyable one, 1 the locked one
        const char* city;   // of the tapped part
        int bolts;
        int type;           // -1: no dialog
        std::string title, message;
    } cases[] = {
        {"waiting", true, 0, "o85", 100, -1, "", ""},
        {"locked", false, 1, "o85", 100, -1, "", ""},
        {"other city", false, 0, "o86", 100, 39, "Paris",
         "Hey,These parts of the ship are only available in Paris."},
        {"short of bolts", false, 0, "o85", 30, 39, "Need More Bolts", "You need 20 more bolts to buy the Hull."},
        {"enough", false, 0, "o85", 50, 40, "Hull", "Would you like to purchase Hull with 50 bolts?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts afresh, so no dialog, queue or part is left from the row before. The old
        // `ship` pointer is dead after destroyInstance and is replaced below.
        resetSingletons();
        TkShip::destroyInstance();
        startOnCircusMap();
        GameScoreDetails::getInstance()->setCurrentCityID(1);
        ship = TkShip::getInstance();
        givePictures("o1");
        givePictures("o2");
        // Only this row is affected, as the pictures are written again in every round.
        if (c.missingSketchPicture) std::remove((images() + "o1_2.png").c_str());
        ShipItemEntity* first = makePart("o1", 1, true, 50, c.city);
        addParts({first, makePart("o2", 2, true, 50, "o85", "Deck")});
        GameScoreDetails::getInstance()->setBolts(c.bolts);
        ship->updateShipItems();
        ASSERT_EQ(cards().size(), 2u);
        ShipItem* card = cards()[static_cast<std::size_t>(c.index)];  // the buyable Hull or the locked Deck
        EXPECT_EQ(card->isLocked(), c.index == 1);
        // Remembered so that the refusal must have logged a new line, not just match an older one.
        const std::size_t before = logLines().size();
        ship->shipItemSelectionCallBack(itemOf(card));
        AlertViewController* dialog = shown();
        if (c.type < 0) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
            ASSERT_GT(logLines().size(), before);
            EXPECT_NE(logLines().back().find("is locked or loading"), std::string::npos);
            // A refused tap has no dialog, so the checks below don't apply.
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getShownType(), c.type);
        EXPECT_EQ(dialog->getZOrder(), 9999);
        auto* data = dynamic_cast<engine::Dictionary*>(dialog->getShownData());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->stringForKey("alertTitle"), c.title);
        // The shortage is price minus bolts: 50 - 30 gives the 20 in the message.
        EXPECT_EQ(data->stringForKey("message"), c.message);
        // Only the purchase dialog carries the part, and it must be the very same object. The
        // notices of type 39 carry none.
        EXPECT_EQ(data->objectForKey("entityObject"), c.type == 40 ? first : nullptr);
        EXPECT_EQ(game->getState(), GameStateAlert);
    }
}

TEST_F(ShipScreen, BuyingThePartDrawsItAndFreesTheNext) {
    for (const char* code : {"o1", "o2", "o3"}) givePictures(code);
    addParts({makePart("o1", 1, true, 5), makePart("o2", 2, true, 10, "o85", "Deck"), makePart("o3", 3, true)});
    GameScoreDetails::getInstance()->setBolts(12);
    // No updateShipItems call is made here: entering the ship state builds the cards.
    game->setState(GameStateShip);
    ship->shipItemSelectionCallBack(itemOf(cards().front()));
    AlertViewController* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getShownType(), 40);
    EXPECT_EQ(ship->getParent(), nullptr);  // the dialog took over the screen
    press(buttons(dialog).at(0));           // Yes
    // 12 bolts less the Hull's price of 5.
    EXPECT_EQ(GameScoreDetails::getInstance()->getBolts(), 7);
    EXPECT_EQ(ship->getLastPurchasedItemOrderIndex(), 1);
    EXPECT_EQ(ship->getBoughtParts(), 1);
    EXPECT_EQ(sketchPictures(), 1);
    // One of three active parts, 33.3 percent cut to a whole number.
    EXPECT_EQ(ship->getPercentLabel()->getString(), "33%");
    ASSERT_EQ(cards().size(), 2u);
    // The Deck has moved to the front and is unlocked, although its price of 10 is more than the 7
    // bolts left: the lock follows the order of the parts, not the money.
    EXPECT_EQ(cards()[0]->getPart()->getCode(), "o2");
    EXPECT_FALSE(cards()[0]->isLocked());
    EXPECT_TRUE(cards()[1]->isLocked());
}

TEST_F(ShipScreen, CardWaitsForBothPicturesAndIgnoresTapsMeanwhile) {
    // Only the card's own picture is there. The sketch picture is still missing, so the card has
    // to wait.
    givePicture("o1_1.png");
    addParts({makePart("o1", 1, true, 5)});
    GameScoreDetails::getInstance()->setBolts(50);
    game->setState(GameStateShip);
    ShipItem* card = cards().front();
    EXPECT_TRUE(card->isWaiting());
    EXPECT_FALSE(card->getPicture()->getChildren().empty());  // the spinner
    EXPECT_EQ(ship->getLoadingList()->count(), 1u);
    // A tick by hand. With one picture still missing it must change nothing.
    ship->update(0);
    EXPECT_TRUE(card->isWaiting());
    ship->shipItemSelectionCallBack(itemOf(card));
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());

    givePicture("o1_2.png");
    // The tick finishes the same card in place, so the pointer taken above stays in use without a
    // rebuild.
    ship->update(0);
    EXPECT_FALSE(card->isWaiting());
    EXPECT_TRUE(card->getPicture()->getChildren().empty());
    EXPECT_EQ(card->getPicture()->getTexture(), engine::TextureCache::getInstance()->addImage(images() + "o1_1.png"));
    EXPECT_TRUE(ship->getLoadingList()->empty());
    ship->shipItemSelectionCallBack(itemOf(card));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->getShownType(), 40);
}

TEST_F(ShipScreen, CardOfACityWithoutFlagFrameShowsNone) {
    givePictures("o1");
    givePictures("o2");
    // The first card is unlocked and the second locked, which is why the log names the "_selected"
    // frame for NYC.
    addParts({makePart("o1", 1, true, 5, "o86"), makePart("o2", 2, true, 5, "o89")});
    ship->updateShipItems();
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_NE(cards()[0]->getFlag(), nullptr);  // Paris
    EXPECT_EQ(cards()[1]->getFlag(), nullptr);  // "NYC" has no frame in the sheet
    EXPECT_TRUE(logContains("no flag frame NYC_selected.png"));
}

// A missing sketch picture: one pack request per rebuild, a spinner in its place, no sprite of
// the missing file; the tick swaps the picture in once it is there.
TEST_F(ShipScreen, MissingSketchPictureIsAskedForOncePerRebuild) {
    NetTestFolder data;
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--data", data / "server", "--log", data / "requests.log"}));
    Network* net = Network::sharedInstance();
    net->setServerAddress(server.url());
    net->setDeviceID("tester");
    ASSERT_TRUE(nettest::writeFile(DeviceHandler::getInstance()->getCachePath() + "Resources/.keep", ""));
    net->setCachePath(DeviceHandler::getInstance()->getCachePath());
    // Short limits keep the test from hanging if the server doesn't answer.
    net->setConnectTimeoutMs(500);
    net->setRequestTimeoutMs(2000);
    // Reads the whole log anew each time, so the numbers below are totals since the server
    // started, not the requests of one step.
    auto requests = [&] {
        std::istringstream in(nettest::readFile(data / "requests.log"));
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("code=o9999") != std::string::npos;
        return n;
    };

    addParts({makePart("o9999", 1, true), makePart("o2", 2, true)});
    // The second part has all its pictures, so o9999 is the only one left to ask for.
    givePictures("o2");
    ship->setLastPurchasedItemOrderIndex(1);
    ship->updateShipItems();
    EXPECT_EQ(requests(), 1);
    // The part counts as bought even while its picture is missing.
    EXPECT_EQ(ship->getBoughtParts(), 1);
    ASSERT_EQ(ship->getSketch()->getChildrenCount(), 1u);
    engine::Node* holder = ship->getSketch()->getChildren().front();
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(holder), nullptr);  // a holder with a spinner
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    ship->update(0);
    EXPECT_EQ(requests(), 1);  // the tick only looks
    ship->updateShipItems();
    EXPECT_EQ(requests(), 2);

    // The sketch picture alone is enough here: a bought part has no card that would need the
    // others.
    givePicture("o9999_2.png");
    ship->update(0);
    // Still one child: the picture replaces the holder instead of joining it.
    ASSERT_EQ(ship->getSketch()->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(ship->getSketch()->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->addImage(images() + "o9999_2.png"));
    ship->updateShipItems();
    // With the file in the cache, another rebuild sends no request.
    EXPECT_EQ(requests(), 2);
    server.stop();
    // The network singleton still holds this server's address and the short limits, so it is
    // dropped before another test can use it.
    Network::destroyInstance();
}

}  // namespace
