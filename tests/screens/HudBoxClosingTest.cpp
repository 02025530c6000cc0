#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/UserDefault.h"
#include "screens/CreditScreen.h"
#include "screens/HudFixture.h"
#include "screens/SettingsController.h"
#include "screens/SettingsView.h"
#include "screens/SnapShotView.h"

namespace {

// The settings box, the credits and the snapshot close their request through a fresh dialog
// layer with its backdrop, whose cancel plays the click: it shows the next queued dialog on that
// layer, dimmed, or returns to the circus map.
class HudBoxClosing : public HudFixture {
protected:
    void TearDown() override {
        SnapShotView::destroyInstance();
        HudFixture::TearDown();
    }
    struct Box {
        const char* name;
        std::function<void(UILayer*)> open;  // the request as the game makes it: the box shows
        std::function<void(UILayer*)> close;
    };
    template <class T>
    static T* onHud(UILayer* hud) {
        T* found = nullptr;
        for (engine::Node* child : hud->getChildren())
            if (auto* box = dynamic_cast<T*>(child)) found = box;
        return found;
    }
    std::vector<Box> boxes() {
        return {
            {"settings", [this](UILayer* hud) { request(hud, 30); },
             [](UILayer* hud) { onHud<SettingsController>(hud)->okButtonAction(); }},
            {"credits", [this](UILayer* hud) { request(hud, 32); },
             [](UILayer* hud) { onHud<CreditScreen>(hud)->closeButtonAction(nullptr); }},
            {"snapshot", [](UILayer* hud) { hud->takeSnapShot(nullptr); },
             [](UILayer*) { SnapShotView::getInstance()->closeButtonAction(); }},
        };
    }
    // A dialog layer requested on the HUD the way the settings menu does, tag 7563.
    void request(UILayer* hud, int type) {
        AlertViewController* layer = AlertViewController::create();
        layer->setTag(AlertViewController::kHudPanelDialogTag);
        hud->addChild(layer);
        layer->showAlert(type, engine::Dictionary::create());
    }
    std::size_t clicks() const {
        return static_cast<std::size_t>(std::count_if(sound->calls().begin(), sound->calls().end(), [](const auto& c) {
            return c.op == "playEffect" && c.path.find("Ticket_Kalimba_01.wav") != std::string::npos;
        }));
    }
    AlertViewController* shownDialog(UILayer* hud) {
        for (engine::Node* child : hud->getChildren())
            if (auto* layer = dynamic_cast<AlertViewController*>(child); layer && layer->getShownType() > 0) return layer;
        return nullptr;
    }
};

TEST_F(HudBoxClosing, TheNextDialogShowsDimmedAfterAClick) {
    for (const Box& box : boxes()) {
        SCOPED_TRACE(box.name);
        UILayer* hud = makeHud();
        if (!hud->getParent()) game->addChild(hud, 10);
        engine::UserDefault::getInstance()->setBoolForKey("IsSoundOn", true);
        box.open(hud);
        ASSERT_EQ(AlertViewController::alertQueueSize(), 1u);
        engine::Dictionary* waiting = engine::Dictionary::create();
        waiting->setString("Hello", "alertTitle");
        AlertViewController* behind = AlertViewController::create();
        hud->addChild(behind);
        behind->showAlert(AlertTypePlainMessage, waiting);  // waits behind the box
        ASSERT_EQ(AlertViewController::alertQueueSize(), 2u);

        const std::size_t before = clicks();
        box.close(hud);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(hud->getChildByTag(AlertViewController::kHudPanelDialogTag), nullptr);
        AlertViewController* next = shownDialog(hud);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getShownType(), AlertTypePlainMessage);
        EXPECT_NE(next->getChildByTag(AlertViewController::kBackdropTag), nullptr) << "the fresh layer dims the map";
        EXPECT_EQ(game->getState(), GameStateAlert);

        // Alone in the queue, the box's close clicks and returns to the circus map.
        next->alertOkAction();
        behind->removeFromParentAndCleanup(true);
        ASSERT_TRUE(AlertViewController::isAlertQueueEmpty());
        forceState(GameStateCircus);
        box.open(hud);
        const std::size_t again = clicks();
        box.close(hud);
        EXPECT_EQ(clicks(), again + 1);
        EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
        EXPECT_EQ(game->getState(), GameStateCircus);
        EXPECT_EQ(shownDialog(hud), nullptr);
        HudFixture::TearDown();
        SnapShotView::destroyInstance();
        HudFixture::SetUp();
    }
}

}  // namespace
