#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/BaseEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShopItemSprite.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkItemImageSprite.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/PanelFit.h"
#include "support/StarterLayoutReset.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Where a label's glyphs lie in the window: its text's extent placed in its box by its alignment.
Rect textRectInWorld(const Label* label) {
    const Size box = label->getContentSize();
    const Size text = label->getTextSize();
    float x = 0, y = 0;
    if (label->getHorizontalAlignment() == TextHAlignment::Center) x = (box.width - text.width) / 2;
    if (label->getHorizontalAlignment() == TextHAlignment::Right) x = box.width - text.width;
    if (label->getVerticalAlignment() == TextVAlignment::Center) y = (box.height - text.height) / 2;
    if (label->getVerticalAlignment() == TextVAlignment::Top) y = box.height - text.height;
    const Point low = label->convertToWorldSpace(Point(x, y));
    const Point high = label->convertToWorldSpace(Point(x + text.width, y + text.height));
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}
void collectLabels(Node* node, std::vector<Label*>& out) {
    for (Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) out.push_back(label);
        collectLabels(child, out);
    }
}

// The real game in this process, headless, against the local game server: the HUD's shop
// button, the shop's tabs and cards as a player's clicks reach them.
class ShopInGame : public InGameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    std::string folderTag() const override { return "shop"; }
    std::pair<int, int> windowSize() const override { return GetParam(); }
    void SetUp() override {
        InGameFixture::SetUp();
        if (HasFatalFailure()) return;
        setLogSink([this](const std::string& line) {
            logLines.push_back(line);
            if (std::getenv("TEMBOLARIA_SHOP_LOG")) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    void TearDown() override {
        setLogSink(nullptr);
        InGameFixture::TearDown();
    }
    // A click at the centre of a node, as the window's mouse sends it.
    void click(const Node* node) {
        tapNode(node);
        frames(2);
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The shop as the HUD's shop button opens it, over a purse that buys most cards.
    TkShop* openShop() {
        GameScoreDetails::getInstance()->setTickets(5000);
        click(UILayer::getLayer()->getShopItem());
        return GameController::getInstance()->getState() == GameStateShop ? TkShop::getInstance() : nullptr;
    }
    // Opens `tab` as its button does and lists its cards in grid order.
    std::vector<Node*> openTabCards(TkShop* shop, int tab) {
        shop->categoryCallBack(shop->getTabItem(tab));
        frames(2);
        std::vector<Node*> cards;
        Array* layers = shop->getPageLayers();
        for (std::size_t i = 0; layers && i < layers->count(); ++i)
            if (Node* card = TkShop::cardOf(layers->objectAtIndexAs<Node>(i))) cards.push_back(card);
        return cards;
    }
    // The same, the catalogue objects' cards only.
    std::vector<ShopItemSprite*> openTab(TkShop* shop, int tab) {
        std::vector<ShopItemSprite*> cards;
        for (Node* card : openTabCards(shop, tab))
            if (auto* object = dynamic_cast<ShopItemSprite*>(card)) cards.push_back(object);
        return cards;
    }
    std::string shotPath(const std::string& name) const {
        return InGameFixture::shotPath(name + "-" + std::to_string(GetParam().first) + ".png");
    }

    std::vector<std::string> logLines;
};

TEST_P(ShopInGame, ShopButtonOpensTheStoresTabAndACardGoesIntoPlacement) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameController* game = GameController::getInstance();
    GameScoreDetails::getInstance()->setTickets(5000);
    GameScoreDetails::getInstance()->setBananas(40);

    UILayer* hud = UILayer::getLayer();
    ASSERT_NE(hud->getShopItem(), nullptr);
    click(hud->getShopItem());
    ASSERT_EQ(game->getState(), GameStateShop);
    EXPECT_TRUE(logged("state 2 -> 3"));
    TkShop* shop = TkShop::getInstance();
    EXPECT_EQ(shop->getCurrentTab(), TkShop::kStoresTab);
    ASSERT_NE(shop->getPageLayers(), nullptr);
    ASSERT_GT(shop->getPageLayers()->count(), 0u);
    frames(40);  // a tick lets the cards look for their pictures
    EXPECT_EQ(shop->getTicketsLabel()->getString(), "5000");
    EXPECT_EQ(shop->getBananasLabel()->getString(), "40");
    // The first row's two cards sit side by side inside the viewport, which lies inside the window.
    const Rect clip = shop->getItemViewport()->getClipRectInWorld();
    const Size win = Director::getInstance()->getWinSize();
    EXPECT_GE(clip.getMinX(), 0);
    EXPECT_LE(clip.getMaxX(), win.width + 1);
    for (std::size_t i = 0; i < 2 && i < shop->getPageLayers()->count(); ++i) {
        Node* card = TkShop::cardOf(shop->getPageLayers()->objectAtIndexAs<Node>(i));
        const Point low = card->convertToWorldSpace(Point());
        const Point high =
            card->convertToWorldSpace(Point(card->getContentSize().width, card->getContentSize().height));
        EXPECT_GE(low.x, clip.getMinX() - 1);
        EXPECT_LE(high.x, clip.getMaxX() + 1);
        EXPECT_LE(high.y, clip.getMaxY() + 1);
        if (i == 1) {
            EXPECT_GT(low.x, clip.getMinX() + clip.size.width / 2 - 10);  // the right column
        }
    }
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shotPath("shop-stores")));

    click(shop->getTabItem(TkShop::kBananasTab));
    EXPECT_EQ(shop->getCurrentTab(), TkShop::kBananasTab);
    frames(2);
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shotPath("shop-bananas")));

    // A drag over the cards turns the grid one row and buys nothing.
    const Rect grid = shop->getItemViewport()->getClipRectInWorld();
    const Point start(grid.getMidX(), grid.getMidY());
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    const float unit = grid.size.height / shop->getViewportSize().height;  // window points per design point
    touches->touchesBegan({0}, {Director::getInstance()->convertToUI(start)});
    for (float dy : {8.0f, 30.0f, 60.0f})
        touches->touchesMoved({0},
                              {Director::getInstance()->convertToUI(Point(start.x, start.y + dy * unit))});
    touches->touchesEnded({0}, {Director::getInstance()->convertToUI(Point(start.x, start.y + 60 * unit))});
    frames(15);
    EXPECT_EQ(game->getState(), GameStateShop);
    EXPECT_EQ(shop->getItemPager()->getCurrentScreen(), 1u);
    EXPECT_FLOAT_EQ(shop->getItemPager()->getPositionY(), TkShop::kPageStep);

    // Decorations are placed by the map itself (stalls need their own classes).
    click(shop->getTabItem(4));
    ASSERT_EQ(shop->getCurrentTab(), 4);
    ShopItemSprite* first = nullptr;
    for (ShopItemSprite* card : openTab(shop, 4))
        if (!first && !card->getIsLocked() && card->getEntityObject()->getCostType() == 0) first = card;
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->getIsLocked());
    // Its image pack arrives, as a download unpacks it; the next tick swaps the picture in.
    const BaseEntity* entity = first->getEntityObject();
    const fs::path images = root / "cache" / "Images";
    const fs::path sample = fs::path(TEMBOLARIA_BINARY_DIR) / "package" / "Store" / "New" / "New_tag.png";
    for (const std::string& name :
         {entity->getCode() + "_1.png", entity->getCode() + "_0.png", entity->getCode() + "_2.png"})
        fs::copy_file(sample, images / name, fs::copy_options::overwrite_existing);
    if (!entity->getLinkId().empty())
        fs::copy_file(sample, images / (entity->getLinkId() + "_object_sprite.plist"),
                      fs::copy_options::overwrite_existing);
    frames(31);
    ASSERT_TRUE(first->getIsItemImageLoaded());
    logLines.clear();
    click(first);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(logged("state 3 -> 2"));
    EXPECT_NE(BaseGameLayer::getTempObj(), nullptr);
    EXPECT_TRUE(BaseGameLayer::isNewObjectSelected());
}

// Every object card of the shipped catalogue, in every object tab: the description keeps to its
// box and stands clear of the card's other texts (a two-line decor text ran over "0 hrs").
TEST_P(ShopInGame, CardTextsStandClearOfEachOther) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    TkShop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    int cards = 0;
    for (int tab = TkShop::kStoresTab; tab <= TkShop::kActsTab; ++tab) {
        SCOPED_TRACE(tab);
        for (ShopItemSprite* card : openTab(shop, tab)) {
            const std::string description = card->getEntityObject()->getDescription();
            SCOPED_TRACE(card->getEntityObject()->getCode());
            std::vector<Label*> labels;
            collectLabels(card, labels);
            const Label* text = nullptr;
            for (Label* label : labels)
                if (label->getString() == description && !description.empty()) text = label;
            if (!text) continue;
            ++cards;
            EXPECT_LE(text->getTextSize().height, text->getDimensions().height + 0.5f);
            const Rect mine = textRectInWorld(text);
            for (Label* other : labels) {
                if (other == text || !other->isVisible() || other->getString().empty()) continue;
                const Rect theirs = textRectInWorld(other);
                EXPECT_FALSE(mine.intersectsRect(theirs)) << '"' << description << "\" at " << panelfit::describe(mine) << " over \"" << other->getString() << '"'
                    << " at " << panelfit::describe(theirs);
            }
        }
    }
    EXPECT_GT(cards, 10);
}

// Every object card's picture, from the shipped image packs, keeps inside its card and clear of the
// description: the 4x4 tents' pictures are wider than the card itself.
TEST_P(ShopInGame, CardPicturesKeepToTheirCards) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    TkShop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const fs::path packs = fs::path(TEMBOLARIA_BINARY_DIR) / "package" / "server" / "packs";
    const fs::path images = root / "cache" / "Images";
    int pictures = 0, wide = 0;
    for (int tab = TkShop::kStoresTab; tab <= TkShop::kActsTab; ++tab) {
        SCOPED_TRACE(tab);
        const std::vector<ShopItemSprite*> cards = openTab(shop, tab);
        // The packs arrive as a download unpacks them; the shop's tick swaps the pictures in.
        for (ShopItemSprite* card : cards) {
            const fs::path pack = packs / card->getEntityObject()->getCode();
            std::error_code error;
            for (const auto& file : fs::directory_iterator(pack, error))
                fs::copy_file(file.path(), images / file.path().filename(),
                              fs::copy_options::overwrite_existing);
        }
        frames(31);
        for (ShopItemSprite* card : cards) {
            if (card->getPicture()->hasSpinner()) continue;
            SCOPED_TRACE(card->getEntityObject()->getCode());
            const TkItemImageSprite* picture = card->getPicture();
            const Size own = picture->getContentSize();
            if (own.width <= 0) continue;
            ++pictures;
            if (own.width > card->getContentSize().width / 2) ++wide;
            const Point low = picture->convertToWorldSpace(Point());
            const Point high = picture->convertToWorldSpace(Point(own.width, own.height));
            const Point cardLow = card->convertToWorldSpace(Point());
            const Point cardHigh =
                card->convertToWorldSpace(Point(card->getContentSize().width, card->getContentSize().height));
            EXPECT_TRUE(
                inside({low.x, low.y, high.x, high.y}, {cardLow.x, cardLow.y, cardHigh.x, cardHigh.y}))
                << "picture " << low.x << ',' << low.y << ' ' << high.x << ',' << high.y << " card "
                << cardLow.x << ',' << cardLow.y << ' ' << cardHigh.x << ',' << cardHigh.y;
            std::vector<Label*> labels;
            collectLabels(card, labels);
            for (const Label* label : labels) {
                if (label->getString() != card->getEntityObject()->getDescription() ||
                    label->getString().empty())
                    continue;
                EXPECT_LE(high.x, textRectInWorld(label).getMinX() + 1)
                    << "over \"" << label->getString() << '"';
            }
        }
    }
    EXPECT_GT(pictures, 10);
    EXPECT_GT(wide, 0);  // the big tents were among them
}

// The size a label's glyphs are drawn at on the screen.
float drawnFontSize(const Label* label) {
    return label->getFontSize() * panelfit::boxOf(label).size.height / label->getContentSize().height;
}

// What is wrong with the texts under `root` (a card, a counter's bar): each keeps to its box, to every
// picture it stands on and to the window, clear of the others and of the small icons beside it; at
// 480 wide, where the shop is drawn at half size, it is set at `least` px or more.
std::vector<std::string> textFaults(Node* root, const Node* top, float least, bool inWindow) {
    panelfit::Found found;
    panelfit::collect(root, found);
    panelfit::Screen screen;
    screen.panel = panelfit::boxOf(root);
    const Size win = Director::getInstance()->getWinSize();
    // Cards on the grid's later pages lie outside the window until it turns to them.
    screen.window = inWindow ? Rect(0, 0, win.width, win.height) : screen.panel;
    std::vector<Node*> pending(root->getChildren().begin(), root->getChildren().end());
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        const Size size = node->getContentSize();
        if (dynamic_cast<Sprite*>(node) && !dynamic_cast<Label*>(node) && !dynamic_cast<TkItemImageSprite*>(node) &&
            size.width > 0 && size.width <= 64 && size.height <= 64)
            screen.clear.push_back(node);
        for (Node* child : node->getChildren()) pending.push_back(child);
    }
    found.buttons.clear();
    panelfit::measureTexts(found, screen);
    std::vector<std::string> out = panelfit::faults(found, screen);
    for (Label* label : found.labels) {
        if (drawnFontSize(label) < least)
            out.push_back(panelfit::name(label) + " drawn at " + std::to_string(drawnFontSize(label)) + " px");
        for (const Node* up = label->getParent(); up && up != top; up = up->getParent())
            if (dynamic_cast<const Sprite*>(up) && up->getContentSize().width > 0 &&
                !panelfit::within(panelfit::textOf(label), panelfit::boxOf(up)))
                out.push_back(panelfit::name(label) + " at " + panelfit::describe(panelfit::textOf(label)) +
                              " leaves its picture " + panelfit::describe(panelfit::boxOf(up)));
    }
    return out;
}

// The header's counters and every card's texts, in every tab, fit and read; at 480 wide they were
// drawn at about 9 px ("0/257" in its bar, "Popcorn Cart").
TEST_P(ShopInGame, HeaderAndCardTextsReadAndKeepToTheirBoxes) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameScoreDetails::getInstance()->setBananas(60);
    TkShop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    const bool half = GetParam().first == 480;
    for (Label* counter : {shop->getTicketsLabel(), shop->getBananasLabel(), shop->getPointsLabel()}) {
        SCOPED_TRACE(counter->getString());
        EXPECT_EQ(panelfit::joined(textFaults(counter->getParent(), shop, half ? 12 : 0, true)), "");
        // Clear of the Settings and close buttons.
        for (Node* button : shop->getSettingsMenu()->getChildren())
            EXPECT_FALSE(panelfit::overlap(panelfit::textOf(counter), panelfit::boxOf(button)));
    }
    int cards = 0;
    for (int tab = TkShop::kStoresTab; tab <= TkShop::kBananasTab; ++tab) {
        SCOPED_TRACE(tab);
        for (Node* card : openTabCards(shop, tab)) {
            ++cards;
            EXPECT_EQ(panelfit::joined(textFaults(card, shop, half ? 11 : 0, false)), "");
        }
    }
    EXPECT_GT(cards, 20);
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shotPath("shop-bananas-texts")));
}

// The shop's settings fold-out hangs below its Settings button: every one of its buttons shows
// whole, inside the window (Mail stood under the button at the wider windows).
TEST_P(ShopInGame, SettingsFoldOutButtonsShowBelowTheSettingsButton) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    click(UILayer::getLayer()->getShopItem());
    TkShop* shop = TkShop::getInstance();
    ASSERT_NE(shop, nullptr);
    std::vector<Node*> pending{shop};
    Node* settings = nullptr;
    while (!pending.empty() && !settings) {
        Node* node = pending.back();
        pending.pop_back();
        if (node->getTag() == TkShop::kSettingsButtonTag) settings = node;
        for (Node* child : node->getChildren()) pending.push_back(child);
    }
    ASSERT_NE(settings, nullptr);
    click(settings);
    ASSERT_NE(shop->getSettingsPanel(), nullptr);
    const float buttonBottom = settings->convertToWorldSpace(Point()).y;
    const Size win = Director::getInstance()->getWinSize();
    // What is drawn stands clear of it by a gap that shows (at 800 and 854 Mail's round stood on the
    // button's rim); the shop is drawn at half size 480 wide.
    frames(1);
    const float gap = GetParam().first == 480 ? 2 : 4;
    const float settingsDrawnBottom = panelfit::drawnBox(settings).getMinY();
    int buttons = 0;
    for (Node* child : shop->getSettingsPanel()->getChildren()) {
        if (!dynamic_cast<Menu*>(child)) continue;
        for (Node* item : child->getChildren()) {
            ++buttons;
            const Point low = item->convertToWorldSpace(Point());
            const Point high =
                item->convertToWorldSpace(Point(item->getContentSize().width, item->getContentSize().height));
            EXPECT_LE(high.y, buttonBottom + 1) << buttons;
            EXPECT_LE(panelfit::drawnBox(item).getMaxY(), settingsDrawnBottom - gap) << buttons;
            EXPECT_TRUE(inside({low.x, low.y, high.x, high.y}, {0, 0, win.width, win.height})) << buttons;
        }
    }
    EXPECT_EQ(buttons, 4);
    // The board hangs from behind the header: at 480 and 1280 its top rim lies just past the window's
    // top, elsewhere inside (at 800 and 854 it ran 20 px above).
    const Sprite* panel = shop->getSettingsPanel();
    const float panelTop = panel->convertToWorldSpace(Point(0, panel->getContentSize().height)).y;
    const bool hangsPast = GetParam().first == 480 || GetParam().first == 1280;
    EXPECT_LE(panelTop, win.height + (hangsPast ? 25 : 2)) << panelTop;
    frames(1);
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shotPath("shop-settings")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopInGame,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320),
                                           std::make_pair(1280, 800)));
// The widths between, and 1280 at the height a 1366 x 768 window is laid out at.
INSTANTIATE_TEST_SUITE_P(SizesBetween, ShopInGame,
                         ::testing::Values(std::make_pair(800, 480), std::make_pair(854, 480),
                                           std::make_pair(1024, 600), std::make_pair(1280, 720)));

}  // namespace
