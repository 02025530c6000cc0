/*
 * Checks the actions behind the settings panel's round buttons, the boxes they open and the way
 * the buttons are laid out. The tests either call the static actions directly or activate a menu
 * item found on the shop's panel, then read the outcome from the HUD child with tag 7563, the game
 * state and the recorded Java calls. The `hud` pointer is shared with the fixture's counting
 * helper, so a test has to make its HUD first. Tests that loop over several buttons destroy the
 * shop and reset the singletons after each round, so one box can't be mistaken for the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include "net/FacebookHandler.h"
#include "screens/CreditScreen.h"
#include "screens/HudFixture.h"
#include "screens/SettingsController.h"
#include "screens/SettingsView.h"
#include "screens/TkShop.h"

namespace {

class SettingsViewTest : public HudFixture {
protected:
    void TearDown() override {
        // Singletons outlive a test body. Both are destroyed before the base teardown, so an open
        // panel or other state can't reach the next test, even when an ASSERT ended the body
        // early.
        FacebookHandler::destroyInstance();
        TkShop::destroyInstance();
        HudFixture::TearDown();
    }
    template <class T>
    int countOnHud() const {
        // Looks at direct children only, and a class derived from T counts too. `hud` must be set
        // before the call.
        int n = 0;
        for (engine::Node* child : hud->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    // Null until a test assigns the result of makeHud(). Loops assign a new one each round.
    UILayer* hud = nullptr;
};

TEST_F(SettingsViewTest, RequestButtonsCloseThePanelsAndQueueTheirBox) {
    struct Case {
        void (*button)(engine::Ref*);
        // Expected value of getShownType() for the box the button leads to.
        int type;
    };
    const Case cases[] = {{SettingsView::notificationButtonAction, 32},
                          {SettingsView::settingsButtonAction, 30},
                          {SettingsView::contactUsButtonAction, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        hud = makeHud();
        TkShop* shop = TkShop::getInstance();
        // The panel is opened first and checked, so that finding it closed after the tap proves
        // the button closed it.
        shop->settingButtonAction(nullptr);
        ASSERT_TRUE(shop->isSettingsPanelOpen());
        // Starts from a state other than GameStateAlert and with an object panel in place, so the
        // checks below can only pass through what the button does.
        forceState(GameStateProgressPanel);
        hud->setObjectPanel(engine::Node::create(), false);
        c.button(nullptr);
        EXPECT_FALSE(shop->isSettingsPanelOpen());
        EXPECT_EQ(hud->getObjectPanel(), nullptr);
        // The cast gives null both when no child has the tag and when the child is of another
        // class, so one ASSERT covers both.
        auto* layer = dynamic_cast<AlertViewController*>(hud->getChildByTag(7563));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getShownType(), c.type);
        EXPECT_EQ(game->getState(), GameStateAlert);
        TkShop::destroyInstance();
        resetSingletons();
    }
}

TEST_F(SettingsViewTest, InviteWithoutAListHidesTheSpinnerAndAsksForNothing) {
    hud = makeHud();
    // The answer false stands for a friend list that isn't there: two spinner calls are still
    // expected, the last one with 0, which hides it.
    java->setAnswer("loadFriendListFromUserFB", false);
    SettingsView::fbInviteButtonAction(nullptr);
    ASSERT_EQ(java->countOf("handleProgressBar"), 2);
    EXPECT_EQ(java->callsTo("handleProgressBar").back().integer(0), 0);
    // Both places are checked, because a box could be waiting in the queue without being on the
    // HUD.
    EXPECT_EQ(hud->getChildByTag(7563), nullptr);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());

    // Drops the two calls recorded above, which would otherwise be counted with the ones below.
    java->clearCalls();
    java->setAnswer("loadFriendListFromUserFB", true);
    SettingsView::fbInviteButtonAction(nullptr);
    // Java shows the spinner; the dialog hides it as it opens.
    const auto spinner = java->callsTo("handleProgressBar");
    // An ASSERT, since the next lines index both entries.
    ASSERT_EQ(spinner.size(), 2u);
    EXPECT_EQ(spinner[0].integer(0), 1);
    EXPECT_EQ(spinner[1].integer(0), 0);
    auto* layer = dynamic_cast<AlertViewController*>(hud->getChildByTag(7563));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getShownType(), 33);
    auto* data = dynamic_cast<engine::Dictionary*>(layer->getShownData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->stringForKey("alertTitle"), "Invite Friends");
    EXPECT_EQ(data->stringForKey("message"),
              "Select your friends by tapping on thier profile icons and then tap \"INVITE\". ");
}

// Each box opens on the HUD and frees the Shop and Design buttons that the settings panel held.
TEST_F(SettingsViewTest, ShowOperationsNeedNoObjectAndClearTheBusyFlag) {
    hud = makeHud();
    const struct {
        const char* box;
        void (*show)();
    } cases[] = {{"settings", SettingsView::showSettingsAlert},
                 {"contact", SettingsView::showContactUsAlert},
                 {"credits", SettingsView::showCreditScreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Set again each round, because the previous box has just cleared it.
        hud->settingsPanelClosing = true;
        c.show();
        EXPECT_FALSE(hud->settingsPanelClosing);
    }
    // The HUD is kept for all three rounds, so the boxes add up: settings and contact each leave a
    // SettingsController, credits a CreditScreen.
    EXPECT_EQ(countOnHud<SettingsController>(), 2);
    EXPECT_EQ(countOnHud<CreditScreen>(), 1);
}

TEST_F(SettingsViewTest, FourButtonsLieOnTheShopsPanel) {
    hud = makeHud();
    engine::Sprite* panel = engine::Sprite::create("UI_Images/settings_BG6.png");
    SettingsView::createFbFriendsInvite(panel);
    // The menu is expected to be the child added last, hence back().
    auto* menu = dynamic_cast<engine::Menu*>(panel->getChildren().back());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildren().size(), 4u);
    EXPECT_EQ(menu->getZOrder(), 12);
}

// Each round button, known to the player by its icon, opens its own box: tapped through the
// shop's settings panel, as the player reaches it.
TEST_F(SettingsViewTest, EachButtonOpensTheBoxOfItsIcon) {
    struct Case {
        const char* icon;
        int type;
    } cases[] = {{"UI_Images/Notifications.png", 32},
                 {"UI_Images/Settings-1.png", 30},
                 {"UI_Images/Contact.png", 31},
                 {"UI_Images/Facebook.png", 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        hud = makeHud();
        // Needed by the Facebook row: without a friend list the invite button opens no box.
        java->setAnswer("loadFriendListFromUserFB", true);
        TkShop* shop = TkShop::getInstance();
        shop->settingButtonAction(nullptr);
        ASSERT_NE(shop->getSettingsPanel(), nullptr);
        // The icon is recognised by comparing texture pointers, which relies on the cache handing
        // out the same texture for the same path.
        engine::Texture2D* icon = engine::TextureCache::getInstance()->addImage(c.icon);
        ASSERT_NE(icon, nullptr);
        engine::MenuItem* tapped = nullptr;
        for (engine::Node* child : shop->getSettingsPanel()->getChildren()) {
            auto* menu = dynamic_cast<engine::Menu*>(child);
            if (!menu) continue;
            for (engine::Node* node : menu->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItem*>(node);
                // The icon sits on the item, or on the item's picture.
                std::vector<engine::Node*> around{node};
                // Together with the loops below this searches the item's children and
                // grandchildren.
                for (engine::Node* inner : node->getChildren()) around.push_back(inner);
                for (engine::Node* holder : around)
                    for (engine::Node* picture : holder->getChildren())
                        if (auto* sprite = dynamic_cast<engine::Sprite*>(picture); sprite && sprite->getTexture() == icon)
                            tapped = item;
            }
        }
        // Stays null when no item carries the icon.
        ASSERT_NE(tapped, nullptr);
        tapped->activate();
        auto* layer = dynamic_cast<AlertViewController*>(hud->getChildByTag(7563));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getShownType(), c.type);
        TkShop::destroyInstance();
        resetSingletons();
    }
}

// The parameter is the window's width and height in pixels.
class SettingsMenuScreenshot : public SettingsViewTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The four round buttons stand apart inside their panel.
TEST_P(SettingsMenuScreenshot, ButtonsStandApartOnThePanel) {
    const auto [w, h] = GetParam();
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
    hud = makeHud(static_cast<float>(w), static_cast<float>(h));
    // The HUD has to hang in the game's tree to be drawn, but a node that already has a parent
    // must not be added again.
    if (!hud->getParent()) game->addChild(hud, 10);
    engine::Sprite* panel = engine::Sprite::create("UI_Images/settings_BG6.png");
    panel->setPosition(w / 2.0f, h / 2.0f);
    // The panel's scale follows the window's width: 0.5 at 480, 1 at 960, about 1.33 at 1280.
    panel->setScale(w / 960.0f);
    hud->addChild(panel, 20);
    SettingsView::createFbFriendsInvite(panel);
    engine::Director::getInstance()->drawScene();
    const std::string shot = scratchDir() + "menu.png";
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    // With the variable set, the picture is also copied to that folder. The width in its name
    // keeps the sizes from overwriting each other.
    if (const char* keep = std::getenv("TEMBOLARIA_KEEP_SHOTS")) {
        std::filesystem::copy_file(shot, std::string(keep) + "/menu-" + std::to_string(w) + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    auto* menu = dynamic_cast<engine::Menu*>(panel->getChildren().back());
    ASSERT_NE(menu, nullptr);
    std::vector<engine::Rect> boxes;
    for (engine::Node* item : menu->getChildren()) boxes.push_back(item->getBoundingBox());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].origin.x, 0);
        EXPECT_LE(boxes[i].origin.x + boxes[i].size.width, panel->getContentSize().width);
        // Starting at i + 1 compares each pair once: six pairs for four buttons.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << " and " << j;
        }
        // One column down the panel's middle.
        EXPECT_NEAR(boxes[i].origin.x + boxes[i].size.width / 2, panel->getContentSize().width / 2, 1.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsMenuScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));

}  // namespace
