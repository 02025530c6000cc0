// Every dialog of the circus map as the real game opens it, over the shipped content, at the three
// window sizes: its texts and buttons lie on its panel and in the window, and no text stands over
// another or half under a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/menus/MenuItemSprite.h"
#include "catalogue/ShipItemEntity.h"
#include "engine/nodes/Sprite.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "screens/CreditScreen.h"
#include "screens/SettingsView.h"
#include "screens/ShipItem.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/FitTable.h"
#include "support/PanelFit.h"

using namespace engine;

namespace {

using fittable::Size2;

// What a row opened, and the dialog it opened.
struct Opened : fittable::Opened {
    AlertViewController* dialog = nullptr;
};

class DialogsFitInGame;
using Opener = std::function<void(DialogsFitInGame&, Opened&)>;

struct Row {
    const char* name;
    Opener open;
    bool hasTexts = true;
};

const std::vector<Row>& rows();

class DialogsFitInGame : public InGameFixture, public ::testing::WithParamInterface<std::tuple<int, Size2>> {
  protected:
    std::string folderTag() const override { return "dialogfit"; }
    Size2 windowSize() const override { return std::get<1>(GetParam()); }

  public:
    static AlertViewController* shownDialog() {
        for (Node* child : UILayer::getLayer()->getChildren())
            if (auto* dialog = dynamic_cast<AlertViewController*>(child); dialog && dialog->getShownType() >= 0)
                return dialog;
        return nullptr;
    }
    static Rect window() { return fittable::window(); }
    // The shown dialog with its panel of `tag`; the texts and buttons under `root` count (the
    // whole dialog's when null).
    static void panelDialog(Opened& opened, int tag = AlertViewController::kPanelTag, Node* root = nullptr) {
        opened.dialog = shownDialog();
        ASSERT_NE(opened.dialog, nullptr);
        Node* panel = opened.dialog->getChildByTag(tag);
        ASSERT_NE(panel, nullptr) << "no panel of tag " << tag;
        fittable::onPanel(opened, panel, root ? root : opened.dialog);
    }
    // The shown dialog's own panel of `tag`, whose texts and buttons alone count.
    static void ownPanel(Opened& opened, int tag) {
        ASSERT_NO_FATAL_FAILURE(panelDialog(opened, tag));
        opened.root = opened.dialog->getChildByTag(tag);
    }
    static void request(int type, Ref* data) {
        AlertViewController* dialog = AlertViewController::create();
        UILayer::getLayer()->addChild(dialog, 3);
        dialog->showAlert(type, data);
    }
    void step(int n) { frames(n); }
    static FoodGameObject* cart() { return placeCart(); }
    static void tap(const Node* node) { tapNode(node); }
    static Dictionary* texts(std::initializer_list<std::pair<const char*, std::string>> pairs) {
        Dictionary* data = Dictionary::create();
        for (const auto& [key, value] : pairs) data->setString(value, key);
        return data;
    }
    // The products dialog of the cart at level 3, with a start row, two selling rows and a locked one.
    void openBusyCart() {
        GameScoreDetails::getInstance()->setCurrentLevel(3);
        FoodGameObject* cart = placeCart();
        ASSERT_NE(cart, nullptr);
        Array* lines = cart->getProducts();
        for (std::size_t i : {1u, 3u}) {
            if (i >= lines->count()) break;
            auto* line = lines->objectAtIndexAs<BusinessProduct>(i);
            line->setProductState(BusinessProduct::kSelling);
            line->setCurrentMakes(std::max(2, line->getTotalMakes() / 2));
        }
        cart->touchUpdate();
        step(10);
    }
    static MenuItem* firstButton(Node* node) {
        for (Node* child : node->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child))
                for (Node* item : menu->getChildren())
                    if (auto* button = dynamic_cast<MenuItem*>(item)) return button;
        return nullptr;
    }
    // The label's font size in window pixels.
    static float drawnFont(const Label* label) {
        return label->getFontSize() * panelfit::boxOf(label).size.height / label->getContentSize().height;
    }
    // A day's caption ("Day N") or a reward's amount ("x500") in the daily reward's boxes.
    static bool dayBox(const std::string& s) { return s.rfind("Day ", 0) == 0 || s.rfind("x", 0) == 0; }
    // The daily reward on `day`, as the circus tick asks for it (on the HUD at z 3). Each text that
    // `least` gives a size above 0 is drawn at least that many px; `boxed` counts them.
    void dailyReward(Opened& o, const char* day, const std::function<float(const std::string&)>& least, int& boxed) {
        request(AlertTypeDailyReward, texts({{"dayValue", day}}));
        step(3);
        ASSERT_NO_FATAL_FAILURE(panelDialog(o));
        panelfit::Found found;
        panelfit::collect(o.root, found);
        boxed = 0;
        for (Label* label : found.labels) {
            const std::string& s = label->getString();
            const float min = least(s);
            if (min <= 0) continue;
            ++boxed;
            const float px = drawnFont(label);
            EXPECT_GE(px, min) << "\"" << s << "\" is drawn at " << px << " px";
        }
    }
    // The offer of the first expansion (patch 2) at its price.
    void offerExpansion() {
        int tickets = 0, bananas = 0;
        ASSERT_TRUE(MapHost::get().getExpansionCost(1, tickets, bananas));
        MapHost::get().showAlert(AlertTypeExpansion,
                                 texts({{"EXP_TICKETS", std::to_string(tickets)},
                                        {"EXP_BANANAS", std::to_string(bananas)},
                                        {"EXP_PATCH", "Patch 2"}}),
                                 0);
        step(3);
    }
    static std::vector<MenuItem*> buttonsOf(Node* node) {
        panelfit::Found found;
        panelfit::collect(node, found);
        return found.buttons;
    }
    // The ship screen in city `city` with `bolts`, and a tap on the card of the part `label`: the
    // purchase question, or the notice why it cannot be bought.
    void tapShipPart(const std::string& label, int city, int bolts) {
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        wallet->setCurrentLevel(8);
        wallet->setBolts(bolts);
        wallet->setCurrentCityID(city);
        // The parts' pictures as the loader leaves them in the cache: a card still waiting for its
        // picture takes no tap.
        const std::string images = cache() + "/Images/";
        std::filesystem::create_directories(images);
        for (const auto& entry :
             std::filesystem::directory_iterator(TEMBOLARIA_BINARY_DIR "/package/DefaultResources/Images"))
            if (entry.path().filename().string().rfind("o40", 0) == 0)
                std::filesystem::copy_file(entry.path(), images + entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
        // The parts before it bought: only the first part still to buy takes a tap.
        TkShip* ship = TkShip::getInstance();
        for (Ref* entry : *ship->getShipItemsEntitiesArray())
            if (auto* part = dynamic_cast<ShipItemEntity*>(entry); part && part->getLabel() == label)
                ship->setLastPurchasedItemOrderIndex(part->getObjectOrder() - 1);
        GameController::getInstance()->setState(GameStateShip);
        step(10);
        MenuItemSprite* chosen = nullptr;
        for (Ref* page : *ship->getPageLayers())
            for (Node* item : static_cast<Node*>(page)->getChildren())
                if (auto* button = dynamic_cast<MenuItemSprite*>(item))
                    if (auto* card = dynamic_cast<ShipItem*>(button->getNormalImage());
                        card && card->getPart()->getLabel() == label)
                        chosen = button;
        ASSERT_NE(chosen, nullptr) << "no card of " << label;
        ship->shipItemSelectionCallBack(chosen);
        step(3);
    }
    // The text `s` of the opened dialog reads on one line.
    static void oneLine(const Opened& o, const std::string& s) {
        panelfit::Found found;
        panelfit::collect(o.root, found);
        const Label* title = nullptr;
        for (const Label* label : found.labels)
            if (label->getString() == s) title = label;
        ASSERT_NE(title, nullptr) << "no \"" << s << "\"";
        EXPECT_LT(title->getTextSize().height, 1.6f * title->getFontSize())
            << "\"" << s << "\" breaks into " << title->getTextSize().height << " of a " << title->getFontSize()
            << "-point font";
    }
    // The title-and-text dialog: its buttons stand on the frame's face, inside its dark edge and lit
    // bevel (each a fortieth of the frame's smaller side).
    static void framedDialog(Opened& o) {
        ASSERT_NO_FATAL_FAILURE(panelDialog(o));
        o.screen.rim = std::min(o.screen.panel.size.width, o.screen.panel.size.height) / 20;
    }
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"welcome",
         [](DialogsFitInGame&, Opened& o) {
             // The tutorial's first step, as the shipped tutorial words it.
             DialogsFitInGame::request(
                 AlertTypeWelcome,
                 DialogsFitInGame::texts({{"alertTitle", ""},
                                          {"message", "Welcome to your very own circus! Let's get the show on the road."}}));
             o.dialog = DialogsFitInGame::shownDialog();
             ASSERT_NE(o.dialog, nullptr);
             std::vector<Node*> pieces;  // the top and bottom backdrops, then the board
             for (Node* child : o.dialog->getChildren())
                 if (dynamic_cast<PlexaCustomSprite*>(child)) pieces.push_back(child);
             ASSERT_EQ(pieces.size(), 3u);
             Node* board = pieces.back();
             // The backdrops span the window and reach its top and bottom edges: no band of the map
             // shows beside or above them.
             const Rect win = DialogsFitInGame::window();
             const Rect top = panelfit::boxOf(pieces[0]), bottom = panelfit::boxOf(pieces[1]);
             for (const Rect& piece : {top, bottom}) {
                 EXPECT_LE(piece.getMinX(), win.getMinX()) << panelfit::describe(piece);
                 EXPECT_GE(piece.getMaxX(), win.getMaxX()) << panelfit::describe(piece);
             }
             EXPECT_GE(top.getMaxY(), win.getMaxY()) << panelfit::describe(top);
             EXPECT_LE(bottom.getMinY(), win.getMinY()) << panelfit::describe(bottom);
             fittable::onPanel(o, board, o.dialog);
         }},
        {"daily-reward",
         [](DialogsFitInGame& t, Opened& o) {
             // The last day's, the largest reward. The boxes' "Day N" and "x500" are drawn at least
             // 10 px (about 7 px high capitals).
             int boxed = 0;
             ASSERT_NO_FATAL_FAILURE(t.dailyReward(
                 o, "5", [](const std::string& s) { return DialogsFitInGame::dayBox(s) ? 10.0f : 0.0f; }, boxed));
             EXPECT_GE(boxed, 8) << "the days' captions and amounts";
         }},
        {"daily-reward-tomorrow",
         [](DialogsFitInGame& t, Opened& o) {
             // Day 2: "Today" and "Tomorrow" in the middle of the row, each with its box. Tomorrow's
             // caption at least 11 px (capitals about 8 px), the others at 10 or more.
             int boxed = 0;
             ASSERT_NO_FATAL_FAILURE(t.dailyReward(
                 o, "2",
                 [](const std::string& s) {
                     if (s == "Tomorrow") return 11.0f;
                     return s == "Today" || DialogsFitInGame::dayBox(s) ? 10.0f : 0.0f;
                 },
                 boxed));
             EXPECT_EQ(boxed, 7) << "five captions and the two paid days' amounts";
         }},
        {"stall-products",
         [](DialogsFitInGame& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.openBusyCart());
             DialogsFitInGame::panelDialog(o);
             // The free bananas button stands beside the panel from level 3.
             Node* panel = o.dialog->getChildByTag(AlertViewController::kPanelTag);
             for (Node* child : panel->getChildren())
                 if (auto* menu = dynamic_cast<Menu*>(child); menu && menu->getZOrder() != 2503)
                     for (Node* item : menu->getChildren()) o.screen.beside.push_back(item);
             // Every text of the rows (names, words, amounts, counts, times) is drawn at least 11 px
             // (capitals about 8 px high).
             panelfit::Found found;
             panelfit::collect(o.root, found);
             int words = 0, times = 0;
             for (Label* label : found.labels) {
                 const std::string& s = label->getString();
                 EXPECT_GE(DialogsFitInGame::drawnFont(label), 11.0f) << "\"" << s << "\"";
                 // A selling row's time left reads at 12 px or more (capitals above 8 px), its
                 // glyphs inside the row's rim.
                 if (s.size() > 5 && s.compare(s.size() - 5, 5, " left") == 0) {
                     ++times;
                     EXPECT_GE(DialogsFitInGame::drawnFont(label), 12.0f) << "\"" << s << "\"";
                     const Rect row = panelfit::boxOf(label->getParent());
                     const Rect rim(row.getMinX() + 2, row.getMinY() + 2, row.size.width - 4, row.size.height - 4);
                     EXPECT_TRUE(panelfit::within(panelfit::textOf(label), rim, 0))
                         << "\"" << s << "\" at " << panelfit::describe(panelfit::textOf(label)) << " leaves its row "
                         << panelfit::describe(row);
                 }
                 if (s.find("Takes:") == std::string::npos && s.rfind("Makes:", 0) != 0 && s != "Earns:" &&
                     s.find("Cost:") == std::string::npos)
                     continue;
                 ++words;
             }
             EXPECT_GE(words, 4) << "a start row's words";
             EXPECT_EQ(times, 2) << "the selling rows' times left";
             EXPECT_GE(found.labels.size(), 15u) << "the start row's, the selling rows' and the notice's texts";
         }},
        {"quick-sell",
         [](DialogsFitInGame& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.openBusyCart());
             AlertViewController* dialog = DialogsFitInGame::shownDialog();
             ASSERT_NE(dialog, nullptr);
             Node* panel = dialog->getChildByTag(AlertViewController::kPanelTag);
             ASSERT_NE(panel, nullptr);
             std::vector<Node*> lines;
             for (Node* child : panel->getChildren())
                 if (dynamic_cast<PlexaCustomSprite*>(child)) lines.push_back(child);
             ASSERT_GE(lines.size(), 2u);
             MenuItem* quick = DialogsFitInGame::firstButton(lines[1]);
             ASSERT_NE(quick, nullptr);
             quick->activate();
             t.step(10);
             DialogsFitInGame::ownPanel(o, AlertViewController::kQuickSellPanelTag);
         }},
        {"expansion-offer",
         [](DialogsFitInGame& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.offerExpansion());
             DialogsFitInGame::panelDialog(o, AlertViewController::kExpansionPanelTag);
             // The frame's rim is 12 of the panel's 960 points; the currency icons sit beside the prices.
             Node* panel = o.dialog->getChildByTag(AlertViewController::kExpansionPanelTag);
             o.screen.rim = 12 * panel->getScale();
             for (Node* child : panel->getChildren())
                 if (auto* sprite = dynamic_cast<Sprite*>(child);
                     sprite && sprite->getZOrder() == 4 && sprite->getContentSize().width < 60)
                     o.screen.clear.push_back(sprite);
             EXPECT_EQ(o.screen.clear.size(), 2u) << "the two currency icons";
         }},
        {"expansion-confirm",
         [](DialogsFitInGame& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.offerExpansion());
             AlertViewController* dialog = DialogsFitInGame::shownDialog();
             ASSERT_NE(dialog, nullptr);
             Node* offer = dialog->getChildByTag(AlertViewController::kExpansionPanelTag);
             ASSERT_NE(offer, nullptr);
             std::vector<MenuItem*> pay = DialogsFitInGame::buttonsOf(offer);
             ASSERT_GE(pay.size(), 2u);
             pay[1]->activate();  // with bananas
             t.step(3);
             DialogsFitInGame::panelDialog(o);
         }},
        {"city-map",
         [](DialogsFitInGame& t, Opened& o) {
             UILayer::getLayer()->goToCitySwitchingMode(nullptr);
             t.step(3);
             o.dialog = DialogsFitInGame::shownDialog();
             ASSERT_NE(o.dialog, nullptr);
             ASSERT_NE(o.dialog->getCityBackground(), nullptr);
             // No band of the circus shows above, below or beside the map.
             EXPECT_TRUE(panelfit::within(DialogsFitInGame::window(), panelfit::boxOf(o.dialog->getCityBackground())))
                 << "the map " << panelfit::describe(panelfit::boxOf(o.dialog->getCityBackground()))
                 << " leaves part of the window uncovered";
             // The map fills the window (it has no texts of its own: the cities' names are art).
             fittable::onWindow(o, o.dialog);
         },
         false},
        {"city-notice",
         [](DialogsFitInGame& t, Opened& o) {
             GameScoreDetails::getInstance()->setCurrentLevel(2);
             UILayer::getLayer()->goToCitySwitchingMode(nullptr);
             t.step(3);
             AlertViewController* dialog = DialogsFitInGame::shownDialog();
             ASSERT_NE(dialog, nullptr);
             ASSERT_NE(dialog->cityButton(3), nullptr);
             dialog->cityButton(3)->activate();  // Moscow, above the player's level
             t.step(3);
             DialogsFitInGame::ownPanel(o, AlertViewController::kCityPurchasePanelTag);
             // No text stands on the city's picture.
             for (Node* child : o.root->getChildren())
                 if (dynamic_cast<Sprite*>(child) && !dynamic_cast<Label*>(child) && child->getZOrder() == 2502)
                     o.screen.clear.push_back(child);
             EXPECT_EQ(o.screen.clear.size(), 1u) << "the city's picture";
             // The name under the picture, then "Unlocks at Level 4" as one line under the name.
             panelfit::Found found;
             panelfit::collect(o.root, found);
             const Label *name = nullptr, *unlocks = nullptr, *level = nullptr;
             for (const Label* label : found.labels) {
                 if (label->getString() == "Moscow") name = label;
                 if (label->getString() == "Unlocks at") unlocks = label;
                 if (label->getString().rfind("Level ", 0) == 0) level = label;
             }
             ASSERT_TRUE(name && unlocks && level);
             const Rect n = panelfit::textOf(name), u = panelfit::textOf(unlocks), l = panelfit::textOf(level);
             if (!o.screen.clear.empty()) {
                 EXPECT_LE(n.getMaxY(), panelfit::boxOf(o.screen.clear[0]).getMinY() + 1) << "the name under the picture";
             }
             EXPECT_LE(std::max(u.getMaxY(), l.getMaxY()), n.getMinY() + 1) << "the unlock line under the name";
             EXPECT_NEAR(u.getMinY(), l.getMinY(), 1.0f) << "\"Unlocks at\" and the level on one line";
             EXPECT_FLOAT_EQ(DialogsFitInGame::drawnFont(unlocks), DialogsFitInGame::drawnFont(level));
             EXPECT_LT(u.getMaxX(), l.getMinX()) << "\"Unlocks at\" before the level";
             EXPECT_NEAR((u.getMinX() + l.getMaxX()) / 2, n.getMidX(), 2.0f) << "the line centred under the name";
             for (const Label* label : {name, unlocks, level})
                 EXPECT_GE(DialogsFitInGame::drawnFont(label), 12.5f) << panelfit::name(label);
             // The title stands over the panel's middle, as the city's picture and OK do.
             const Label* title = nullptr;
             for (const Label* label : found.labels)
                 if (label->getString() == "CITY UNLOCK") title = label;
             ASSERT_NE(title, nullptr);
             EXPECT_NEAR(panelfit::textOf(title).getMidX(), o.screen.panel.getMidX(), 0.03f * o.screen.panel.size.width)
                 << "the title " << panelfit::describe(panelfit::textOf(title)) << " on the panel "
                 << panelfit::describe(o.screen.panel);
         }},
        {"sale-question",
         [](DialogsFitInGame& t, Opened& o) {
             FoodGameObject* cart = DialogsFitInGame::cart();
             ASSERT_NE(cart, nullptr);
             UILayer* hud = UILayer::getLayer();
             hud->goToEditMode(nullptr);
             DialogsFitInGame::tap(cart);
             t.step(10);
             Node* bar = hud->getChildByTag(UILayer::kPlacementBarTag);
             ASSERT_NE(bar, nullptr);
             MenuItem* sell = nullptr;
             for (MenuItem* button : DialogsFitInGame::buttonsOf(bar))
                 if (button->getTag() == 3) sell = button;
             ASSERT_NE(sell, nullptr);
             sell->activate();
             t.step(3);
             DialogsFitInGame::framedDialog(o);
         }},
        {"exit",
         [](DialogsFitInGame& t, Opened& o) {
             Director::getInstance()->getKeypadDispatcher()->keyBack();
             t.step(3);
             DialogsFitInGame::framedDialog(o);
         }},
        {"act-offer",
         [](DialogsFitInGame& t, Opened& o) {
             // What a tap on the built big top asks.
             MapHost::get().showAlert(
                 AlertTypeMiniGameOffer,
                 DialogsFitInGame::texts({{"message", "Are you ready to perform \nPilko's Striped Cannonball act?"},
                                          {"alertTitle", "It's Showtime!"}}),
                 0);
             t.step(3);
             ASSERT_NO_FATAL_FAILURE(DialogsFitInGame::framedDialog(o));
             DialogsFitInGame::oneLine(o, "It's Showtime!");
         }},
        {"ship-part-buy",
         [](DialogsFitInGame& t, Opened& o) {
             // The catalogue's longest part label, in its own city with bolts enough.
             ASSERT_NO_FATAL_FAILURE(t.tapShipPart("Sail Propeller", 2, 100));
             ASSERT_NO_FATAL_FAILURE(DialogsFitInGame::framedDialog(o));
             EXPECT_EQ(o.dialog->getShownType(), AlertTypeBuyShipPart);
         }},
        {"ship-part-elsewhere",
         [](DialogsFitInGame& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.tapShipPart("Mermaid Osrik", 1, 100));
             ASSERT_NO_FATAL_FAILURE(DialogsFitInGame::framedDialog(o));
             EXPECT_EQ(o.dialog->getShownType(), AlertTypeShipInfo);
         }},
        {"ship-part-bolts",
         [](DialogsFitInGame& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.tapShipPart("Sail Propeller", 2, 0));
             ASSERT_NO_FATAL_FAILURE(DialogsFitInGame::framedDialog(o));
             EXPECT_EQ(o.dialog->getShownType(), AlertTypeShipInfo);
         }},
        {"odd-job",
         [](DialogsFitInGame& t, Opened& o) {
             // The quest description's answer for a task of another city, the catalogue's longest.
             DialogsFitInGame::request(
                 AlertTypeGoToOtherCity,
                 DialogsFitInGame::texts({{"alertTitle", "Moscow Odd Job"},
                                          {"message", "You need to return to Moscow to access Matryoshka Stall."}}));
             t.step(3);
             ASSERT_NO_FATAL_FAILURE(DialogsFitInGame::framedDialog(o));
             // The title reads on one line, as the ship parts' titles do.
             DialogsFitInGame::oneLine(o, "Moscow Odd Job");
         }},
        {"conversion",
         [](DialogsFitInGame& t, Opened& o) {
             // The shop's largest ticket conversion.
             DialogsFitInGame::request(
                 AlertTypeConfirmConversion,
                 DialogsFitInGame::texts({{"alertTitle", "Conversion"},
                                          {"message", "Would You like to buy 3500 Tickets for 30 Bananas?"},
                                          {"earnValue", "3500"},
                                          {"costValue", "30"}}));
             t.step(3);
             DialogsFitInGame::framedDialog(o);
         }},
        {"shortfall",
         [](DialogsFitInGame& t, Opened& o) {
             // The shop's answer to a price above the player's tickets.
             DialogsFitInGame::request(
                 AlertTypeNeedMoreCurrency,
                 DialogsFitInGame::texts({{"alertTitle", "Need More Tickets"},
                                          {"message", "You need 9500 more tickets to make this Purchase."},
                                          {"compare", "Normal Methods"}}));
             t.step(3);
             DialogsFitInGame::framedDialog(o);
         }},
        {"credits-strip",
         [](DialogsFitInGame& t, Opened& o) {
             // The page's title strip: its title and Close, over the scrolling names.
             SettingsView::showCreditScreen();
             t.step(3);
             Node* screen = nullptr;
             for (Node* child : UILayer::getLayer()->getChildren())
                 if (dynamic_cast<CreditScreen*>(child)) screen = child;
             ASSERT_NE(screen, nullptr);
             MenuItem* close = DialogsFitInGame::buttonsOf(screen).empty() ? nullptr : DialogsFitInGame::buttonsOf(screen)[0];
             ASSERT_NE(close, nullptr);
             // Its drawn part counts only the pixels inside the window: its own box must lie there.
             EXPECT_TRUE(panelfit::within(panelfit::boxOf(close), DialogsFitInGame::window()))
                 << "Close at " << panelfit::describe(panelfit::boxOf(close)) << " leaves the window";
             fittable::onPanel(o, close->getParent()->getParent());
         }},
    };
    return table;
}

TEST_P(DialogsFitInGame, TextsAndButtonsLieOnThePanel) {
    const Row& row = rows().at(static_cast<std::size_t>(std::get<0>(GetParam())));
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameScoreDetails::getInstance()->setTickets(5000);
    GameScoreDetails::getInstance()->setBananas(500);
    Opened opened;
    ASSERT_NO_FATAL_FAILURE(row.open(*this, opened));
    ASSERT_NE(opened.root, nullptr);
    frames(5);
    saveShot(std::string(row.name) + "-" + std::to_string(std::get<1>(GetParam()).first) + ".png");
    fittable::check(opened, {row.hasTexts, true});
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<int, Size2>>& info) {
    return fittable::caseName(rows().at(static_cast<std::size_t>(std::get<0>(info.param))).name, std::get<1>(info.param).first);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogsFitInGame,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(rows().size())), fittable::sizes()),
                         rowName);
// The widths between: phones 800 and 854 wide, tablets 1024 wide.
INSTANTIATE_TEST_SUITE_P(DialogsBetween, DialogsFitInGame,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(rows().size())),
                                            ::testing::Values(Size2{800, 480}, Size2{854, 480}, Size2{1024, 600})),
                         rowName);

}  // namespace

// The greetings a returning player meets.
namespace {

const std::vector<Row>& greetingRows() {
    static const std::vector<Row> table = {
        {"offline-earnings",
         [](DialogsFitInGame& t, Opened& o) {
             // What the circus tick asks for when a returning player's stalls earned while away.
             DialogsFitInGame::request(AlertTypeOfflineEarnings,
                                       DialogsFitInGame::texts({{"messageBody", "ready to be collected."},
                                                                {"offLineBananas", "12345"}}));
             t.step(3);
             DialogsFitInGame::panelDialog(o);
         }},
    };
    return table;
}

class GreetingsFitInGame : public DialogsFitInGame {};

TEST_P(GreetingsFitInGame, TextsAndButtonsLieOnThePanel) {
    const Row& row = greetingRows().at(static_cast<std::size_t>(std::get<0>(GetParam())));
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    Opened opened;
    ASSERT_NO_FATAL_FAILURE(row.open(*this, opened));
    ASSERT_NE(opened.root, nullptr);
    frames(5);
    saveShot(std::string(row.name) + "-" + std::to_string(std::get<1>(GetParam()).first) + ".png");
    fittable::check(opened, {row.hasTexts, true});
}

std::string greetingName(const ::testing::TestParamInfo<std::tuple<int, Size2>>& info) {
    return fittable::caseName(greetingRows().at(static_cast<std::size_t>(std::get<0>(info.param))).name,
                              std::get<1>(info.param).first);
}

INSTANTIATE_TEST_SUITE_P(Greetings, GreetingsFitInGame,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(greetingRows().size())),
                                            ::testing::Values(Size2{480, 320}, Size2{800, 480}, Size2{854, 480},
                                                              Size2{960, 640}, Size2{1024, 600}, Size2{1280, 800})),
                         greetingName);

}  // namespace
