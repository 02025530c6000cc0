#include <filesystem>
#include <set>
#include <string>

#include "alerts/DialogFixture.h"
#include "catalogue/ShipItemEntity.h"
#include "engine/app/Director.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/Renderer.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShipItem.h"
#include "screens/TkBaseScrollLayer.h"
#include "shell/DeviceHandler.h"
#include "support/PackagePicture.h"
#include "support/PanelFit.h"

namespace {

class ShipScreenshot : public DialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The height in sheet pixels of the capitals on a frame of the city sheet.
int badgeCapitals(const std::string& frame) {
    static const packagepicture::Picture sheet =
        packagepicture::load(TEMBOLARIA_BINARY_DIR "/package/CityChangePics/cityswitching.png");
    static const std::string plist =
        packagepicture::readFile(TEMBOLARIA_BINARY_DIR "/package/CityChangePics/cityswitching.plist");
    return packagepicture::capitalHeight(packagepicture::frame(sheet, plist, frame));
}

}  // namespace

// The ship screen of the real game with the sample parts: counters, sketch and the list inside
// the window, a bought part on the sketch.
TEST_P(ShipScreenshot, ScreenSketchAndCardsLieInsideTheWindow) {
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    forceState(GameStateCircus);
    GameScoreDetails::getInstance()->setCurrentLevel(5);
    GameScoreDetails::getInstance()->setBolts(12);
    TkShip* ship = TkShip::getInstance();
    ASSERT_GT(ship->getTotalParts(), 0);
    ship->setLastPurchasedItemOrderIndex(1);
    game->setState(GameStateShip);
    frame();
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    const engine::Rect screen = worldRect(ship);
    EXPECT_TRUE(inside(screen, window, 4))
        << screen.origin.x << "," << screen.origin.y << " " << screen.size.width << "x" << screen.size.height;
    // The frame fills the window at every size (at 960 it once left a band of sky above).
    EXPECT_TRUE(inside(window, screen, 4))
        << screen.origin.x << "," << screen.origin.y << " " << screen.size.width << "x" << screen.size.height;
    EXPECT_TRUE(inside(worldRect(ship->getSketch()), screen));
    EXPECT_TRUE(inside(worldRect(ship->getViewport()), screen));
    EXPECT_EQ(ship->getSketch()->getChildrenCount(), 1u);
    EXPECT_NE(ship->getPercentLabel()->getString(), "0%");
    for (engine::Label* label : {ship->getBoltsLabel(), ship->getBananasLabel(), ship->getPercentLabel()})
        EXPECT_TRUE(inside(worldRect(label), window));
    // The title on the frame inside its rim (a fortieth of the frame's smaller side), clear of the bolt bar.
    engine::Label* title = nullptr;
    for (engine::Node* child : ship->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "Ship")
            title = label;
    ASSERT_NE(title, nullptr);
    const engine::Rect text = panelfit::textOf(title);
    const float rimX = screen.size.width / 60, rimY = screen.size.height / 40;
    const engine::Rect interior(screen.origin.x + rimX, screen.origin.y + rimY, screen.size.width - 2 * rimX,
                                screen.size.height - 2 * rimY);
    EXPECT_TRUE(panelfit::within(text, interior, 0))
        << panelfit::describe(text) << " in " << panelfit::describe(interior);
    const engine::Rect bar = panelfit::boxOf(ship->getBoltsLabel()->getParent());
    EXPECT_FALSE(panelfit::overlap(text, bar, 0))
        << panelfit::describe(text) << " on " << panelfit::describe(bar);
    // The cards' descriptions are drawn at 10 px or more.
    panelfit::Found found;
    for (engine::Ref* page : *ship->getPageLayers())
        for (engine::Node* item : static_cast<engine::Node*>(page)->getChildren())
            if (auto* card = dynamic_cast<engine::MenuItemSprite*>(item))
                panelfit::collect(card->getNormalImage(), found);
    int descriptions = 0;
    for (engine::Label* label : found.labels) {
        // The description is the card's black text.
        const engine::Color3B colour = label->getColor();
        if (colour.r != 0 || colour.g != 0 || colour.b != 0) continue;
        ++descriptions;
        const float drawn =
            label->getFontSize() * panelfit::boxOf(label).size.height / label->getContentSize().height;
        EXPECT_GE(drawn, 10.0f) << panelfit::name(label);
    }
    EXPECT_GE(descriptions, 1);
    const std::string folder = dialogShotFolder();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(folder + "ship-" +
                                                                        std::to_string(width) + ".png"));
}

// Each card shown whole: its heading, description and price inside the card and clear of each
// other, the heading drawn at 12 px or more (18 points read at 9 px on the half-size screen), and
// the part's picture (what it draws, not its box) clear of the heading and the description.
TEST_P(ShipScreenshot, CardTextsFitReadAndLeaveThePictureClear) {
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    forceState(GameStateCircus);
    GameScoreDetails::getInstance()->setCurrentLevel(5);
    // The shipped catalogue's parts, with the pictures the package holds (the loader copies them).
    const std::string images = DeviceHandler::getInstance()->getCachePath() + "Images/";
    std::filesystem::create_directories(images);
    for (const auto& entry :
         std::filesystem::directory_iterator(TEMBOLARIA_BINARY_DIR "/package/DefaultResources/Images"))
        if (entry.path().filename().string().rfind("o40", 0) == 0)
            std::filesystem::copy_file(entry.path(), images + entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    TkShip::destroyInstance();
    game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
    TkShip* ship = TkShip::getInstance();
    ship->setLastPurchasedItemOrderIndex(0);
    game->setState(GameStateShip);
    frame();
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    const engine::Rect viewport = worldRect(ship->getViewport());
    // Page by page through the list, each card once it stands whole in the list's window.
    std::set<std::string> checked;
    for (unsigned page = 0; page < ship->getPageLayers()->count(); ++page) {
        ship->getPager()->selectPage(page);
        frame();
        for (engine::Ref* layer : *ship->getPageLayers()) {
            for (engine::Node* item : static_cast<engine::Node*>(layer)->getChildren()) {
                auto* menuItem = dynamic_cast<engine::MenuItemSprite*>(item);
                auto* card = menuItem ? dynamic_cast<ShipItem*>(menuItem->getNormalImage()) : nullptr;
                if (!card || !inside(worldRect(card), viewport, 1)) continue;
                const std::string part = card->getPart()->getLabel();
                if (!checked.insert(part).second) continue;
                panelfit::Found found;
                panelfit::collect(card, found);
                panelfit::Screen screen;
                screen.panel = panelfit::boxOf(card);
                screen.window = window;
                panelfit::measureTexts(found, screen);
                EXPECT_EQ(panelfit::joined(panelfit::faults(found, screen)), "") << part;
                engine::Label* title = card->getTitle();
                ASSERT_NE(title, nullptr);
                const float drawn = title->getFontSize() * panelfit::boxOf(title).size.height /
                                    title->getContentSize().height;
                EXPECT_GE(drawn, 12.0f) << part;
                ASSERT_FALSE(card->isWaiting()) << part;
                // The city badge stands at the picture's top corner, below the heading.
                if (engine::Sprite* flag = card->getFlag()) {
                    const engine::Rect badge = panelfit::boxOf(flag);
                    EXPECT_FALSE(panelfit::overlap(badge, panelfit::textOf(title), 0))
                        << part << ": the badge at " << panelfit::describe(badge);
                    EXPECT_GE(badge.getMaxY(),
                              panelfit::boxOf(card).getMinY() + panelfit::boxOf(card).size.height * 0.7f)
                        << part << ": the badge at " << panelfit::describe(badge)
                        << " stands low on the picture";
                    // Its city's name reads: capitals 8 window pixels high or more.
                    const std::string frame =
                        card->getPart()->getCityName() + (card->isLocked() ? "_selected.png" : "_normal.png");
                    const int letters = badgeCapitals(frame);
                    EXPECT_GE(letters * badge.size.height / flag->getContentSize().height, 8.0f)
                        << part << ": " << frame << "'s letters, " << letters << " px in the sheet";
                }
                // The description stands clear above the price button.
                engine::Node* button = nullptr;  // the price's
                for (engine::Label* label : found.labels)
                    if (label->getParent() != card) button = label->getParent();
                if (button) {
                    for (engine::Label* label : found.labels) {
                        if (label->getParent() != card || label == title) continue;
                        EXPECT_GE(panelfit::textOf(label).getMinY() - panelfit::boxOf(button).getMaxY(), 3.0f)
                            << part;
                    }
                }
                EXPECT_EQ(button != nullptr, !card->isLocked()) << part;
                const engine::Rect picture = panelfit::drawnBox(card->getPicture());
                EXPECT_GT(picture.size.width, 0) << part;
                for (engine::Label* label : found.labels) {
                    if (label->getParent() != card) continue;  // the price, on its button below
                    EXPECT_FALSE(panelfit::overlap(picture, panelfit::textOf(label), 0))
                        << part << ": " << panelfit::name(label) << " at "
                        << panelfit::describe(panelfit::textOf(label)) << " on the picture at "
                        << panelfit::describe(picture);
                }
            }
        }
    }
    EXPECT_EQ(checked.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShipScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(800, 480),
                                           std::make_pair(960, 640), std::make_pair(1280, 800)));
