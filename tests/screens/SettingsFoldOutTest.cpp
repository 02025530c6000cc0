/*
 * Drives the HUD's settings panel through its button and the map's tap hook, and checks how its
 * sheets appear and vanish while 10 ms frames run. A test must store a HUD in `hud` before it
 * calls the helpers, since these look the panel up through it. `settingsPanelClosing` is the busy
 * flag in both directions, so `runFold` steps until it clears and collects the sequence of visible
 * sheets for comparison. The parameterised suite at the end repeats the fold at several window
 * sizes, then measures the last sheet in world points and in drawn pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaSpriteCache.h"
#include "map/MapHost.h"
#include "progress/TutorialController.h"
#include "screens/HudFixture.h"
#include "screens/SettingsView.h"
#include "screens/TkShop.h"
#include "support/DialogShots.h"

namespace {

// Child tags in the order the sheets fold out. `shownSheets` answers in this order too, so the
// expected lists below must keep it.
constexpr int kSheets[] = {985, 986, 987, 988, 990};

class SettingsFoldOut : public HudFixture {
protected:
    // The shop goes first, while the HUD fixture still stands, so no shop made by one test lives
    // on into the next.
    void TearDown() override {
        TkShop::destroyInstance();
        HudFixture::TearDown();
    }
    // Looked up afresh at each call, because a finished fold-in removes the panel and a kept
    // pointer would dangle. Null means no panel.
    SettingsView* panel() const { return dynamic_cast<SettingsView*>(hud->getSettingsPanel()); }
    // Needs an open panel: the lookup is not checked for null here.
    std::vector<int> shownSheets() const {
        std::vector<int> shown;
        for (int tag : kSheets)
            if (engine::Node* sheet = panel()->getChildByTag(tag); sheet && sheet->isVisible()) shown.push_back(tag);
        return shown;
    }
    // Runs 10 ms frames until the fold ends (the busy flag clears), noting each change of the
    // shown sheets; answers the frames taken.
    int runFold(std::vector<std::vector<int>>& seen) {
        int frames = 0;
        // The limit of 200 frames, 2 s of game time, ends the loop if the flag never clears.
        while (hud->settingsPanelClosing && frames < 200) {
            stepFrames(1, 0.01f);
            ++frames;
            // The last frame of a fold-in removes the panel, and `shownSheets` would then
            // dereference null. That frame is still counted, but adds no entry to `seen`.
            if (!panel()) break;
            // A state is noted only when it differs from the last one. The first frame is noted
            // even with no sheet visible, which gives the leading {} of a fold-out.
            if (seen.empty() || seen.back() != shownSheets()) seen.push_back(shownSheets());
        }
        return frames;
    }
    UILayer* hud = nullptr;
};

TEST_F(SettingsFoldOut, FoldsOutSheetBySheetAndBackIn) {
    hud = makeHud();
    hud->settingButtonAction(nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(hud->settingsPanelClosing);
    EXPECT_TRUE(hud->isSettingsOpen());
    EXPECT_TRUE(shownSheets().empty());
    // Taken before any frame runs, while the panel is at its starting place. The scale is included
    // because the position is measured in the parent's points.
    const float height = panel()->getContentSize().height * panel()->getScaleY();
    const float startY = panel()->getPositionY();
    // Hidden sheets at the panel's centre.
    for (int tag : kSheets) {
        engine::Node* sheet = panel()->getChildByTag(tag);
        ASSERT_NE(sheet, nullptr) << tag;
        EXPECT_EQ(sheet->getPosition(), engine::Point(panel()->getContentSize().width / 2,
                                                      panel()->getContentSize().height / 2));
    }
    // If this tap were obeyed, the panel would turn back and the full sequence below would not
    // come out.
    hud->settingButtonAction(nullptr);  // busy: ignored
    EXPECT_TRUE(hud->isSettingsOpen());

    std::vector<std::vector<int>> seen;
    const int outFrames = runFold(seen);
    EXPECT_FALSE(hud->settingsPanelClosing);
    EXPECT_NEAR(outFrames, 36, 3);  // 0.36 s
    // The panel's own step comes first, showing no sheet.
    const std::vector<std::vector<int>> out = {
        {}, {985}, {985, 986}, {985, 986, 987}, {985, 986, 987, 988}, {985, 986, 987, 988, 990}};
    EXPECT_EQ(seen, out);
    // One share of the panel's height for each of the six states in `out`. They add up to about
    // 1.805, so a panel 100 points high ends about 180.5 points below its start.
    const float down = 1 / 2.5f + 1 / 3.0f + 1 / 4.0f + 1 / 3.5f + 1 / 3.5f + 1 / 4.0f;
    EXPECT_NEAR(panel()->getPositionY(), startY - down * height, 0.5);

    hud->settingButtonAction(nullptr);
    EXPECT_TRUE(hud->settingsPanelClosing);
    // The panel counts as closed from the moment the fold-in starts, although its node stays until
    // the last step.
    EXPECT_FALSE(hud->isSettingsOpen());
    seen.clear();
    runFold(seen);
    // Starts with all five sheets, as the first frame hides none yet. The closing {} is seen while
    // the panel still exists, just before its removal.
    const std::vector<std::vector<int>> in = {
        {985, 986, 987, 988, 990}, {985, 986, 987, 988}, {985, 986, 987}, {985, 986}, {985}, {}};
    EXPECT_EQ(seen, in);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(hud->settingsPanelClosing);
    EXPECT_FALSE(hud->isSettingsOpen());
}

TEST_F(SettingsFoldOut, OpensOnlyOnTheQuietCircusMap) {
    struct Case {
        const char* name;
        int state;
        bool tutorial, train, busy;
    };
    // Each row sets one obstacle and leaves the others clear, so a panel that opens points to the
    // one condition that was ignored.
    const Case cases[] = {{"loading", GameStateLoading, false, false, false},
                          {"tutorial", GameStateCircus, true, false, false},
                          {"train", GameStateCircus, false, true, false},
                          {"busy", GameStateCircus, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud = makeHud(960, 640, c.state);
        if (c.tutorial) map->setTutorialController(TutorialController::create());
        hud->trainMoving = c.train;
        hud->settingsPanelClosing = c.busy;
        hud->settingButtonAction(nullptr);
        EXPECT_EQ(panel(), nullptr);
        map->setTutorialController(nullptr);
        resetSingletons();
    }
}

TEST_F(SettingsFoldOut, MapTapFoldsInAndHidingRemovesAtOnce) {
    hud = makeHud();
    MapHost::get().settingsStopAnimation();  // nothing open
    // A flag raised with nothing to fold would make the button ignore later taps.
    EXPECT_FALSE(hud->settingsPanelClosing);

    hud->settingButtonAction(nullptr);
    // 50 ms of a fold that takes about 360 ms, so the panel is still on its way out.
    stepFrames(5, 0.01f);
    // A tap while it still folds out turns it back in.
    MapHost::get().settingsStopAnimation();
    EXPECT_FALSE(hud->isSettingsOpen());
    std::vector<std::vector<int>> seen;
    runFold(seen);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(hud->settingsPanelClosing);

    for (bool bySlide : {false, true}) {
        SCOPED_TRACE(bySlide);
        hud->settingButtonAction(nullptr);
        stepFrames(5, 0.01f);
        ASSERT_NE(panel(), nullptr);
        if (bySlide) {
            hud->trainMoveFarwordAction(nullptr);
        } else {
            // Showing the items again must not bring the panel back.
            hud->hideUIItems();
            hud->showUIItems();
        }
        EXPECT_EQ(panel(), nullptr);
        // The cut-short fold leaves the HUD's buttons free.
        EXPECT_FALSE(hud->settingsPanelClosing);
        // Two seconds of frames let whatever is still moving run out before the next pass taps the
        // button.
        stepFrames(40, 0.05f);
    }
}

TEST_F(SettingsFoldOut, RequestSheetAsksForTheBoxes) {
    hud = makeHud();
    hud->settingButtonAction(nullptr);
    // The invitation sheet carries the shop's four buttons.
    engine::Node* invite = panel()->getChildByTag(990);
    // `back()` on an empty list is undefined, so the test stops here first.
    ASSERT_FALSE(invite->getChildren().empty());
    auto* buttons = dynamic_cast<engine::Menu*>(invite->getChildren().back());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getChildren().size(), 4u);

    engine::Node* sheet = panel()->getChildByTag(988);
    ASSERT_NE(sheet, nullptr);
    engine::Menu* menu = nullptr;
    for (engine::Node* child : sheet->getChildren())
        if (auto* found = dynamic_cast<engine::Menu*>(child)) menu = found;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildren().size(), 3u);
    // Runs the item's action directly, without a touch. No frame has run since the tap, so the
    // sheet exists but is still hidden.
    dynamic_cast<engine::MenuItem*>(menu->getChildren()[0])->activate();
    // The dialog hangs on the HUD, not on the panel or the sheet.
    auto* layer = dynamic_cast<AlertViewController*>(hud->getChildByTag(SettingsView::kDialogLayerTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getShownType(), SettingsView::kContactUsAlert);
}

class SettingsFoldOutScreenshot : public SettingsFoldOut,
                                  public ::testing::WithParamInterface<std::pair<int, int>> {};

// The folded-out panel stays inside the window.
TEST_P(SettingsFoldOutScreenshot, OpenPanelLiesInsideTheWindow) {
    const auto [w, h] = GetParam();
    // The caches are emptied before the renderer is set up at the new size, so pictures are loaded
    // again for this window.
    PlexaSpriteCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
    hud = makeHud(static_cast<float>(w), static_cast<float>(h));
    // Drawing reaches only nodes in the scene, so a HUD without a parent is added here.
    if (!hud->getParent()) game->addChild(hud, 10);
    hud->settingButtonAction(nullptr);
    std::vector<std::vector<int>> seen;
    runFold(seen);
    ASSERT_NE(panel(), nullptr);
    // The picture and the pixel reads below both use this frame.
    engine::Director::getInstance()->drawScene();
    const std::string folder = dialogShotFolder();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(folder + "foldout-" + std::to_string(w) + ".png"));
    engine::Node* sheet = panel()->getChildByTag(990);
    const engine::Point a = sheet->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point b = sheet->convertToWorldSpace(
        engine::Point(sheet->getContentSize().width, sheet->getContentSize().height));
    // Half a point of slack absorbs rounding at the window's edges.
    EXPECT_GE(a.x, -0.5f);
    EXPECT_GE(a.y, -0.5f);
    EXPECT_LE(b.x, w + 0.5f);
    EXPECT_LE(b.y, h + 0.5f);
    // Its four round buttons stand in one column (Invite once stood off it, to the left).
    auto* buttons = dynamic_cast<engine::Menu*>(sheet->getChildren().back());
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->getChildren().size(), 4u);
    const float middle = (a.x + b.x) / 2;
    for (engine::Node* item : buttons->getChildren()) {
        // An item's box is in the menu's coordinates, hence the menu converts it. The y is left at
        // 0 because only x is compared.
        const engine::Point centre = buttons->convertToWorldSpace(
            engine::Point(item->getBoundingBox().origin.x + item->getBoundingBox().size.width / 2, 0));
        EXPECT_NEAR(centre.x, middle, 1.0f);
    }
    // Their captions read: the white caption of each button stands at least 8 px tall in the window.
    engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    for (engine::Node* item : buttons->getChildren()) {
        const engine::Rect box = item->getBoundingBox();
        const engine::Point low = buttons->convertToWorldSpace(box.origin);
        const engine::Point high = buttons->convertToWorldSpace(
            engine::Point(box.origin.x + box.size.width, box.origin.y + box.size.height));
        // With no white pixel found these stay put, and the height below comes out as -h, which
        // fails.
        int top = h, bottom = -1;
        // World y grows upwards but pixel rows count from the top. In a window 320 high, a button
        // from y 40 to 80 covers rows 240 to 279. The clamps keep the reads inside the window.
        for (int y = std::max(0, h - static_cast<int>(high.y)); y < std::min(h, h - static_cast<int>(low.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(w, static_cast<int>(b.x)); ++x) {
                const engine::Color4B c = r->readPixel(x, y);
                if (c.r < 235 || c.g < 235 || c.b < 235) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GE(bottom - top + 1, 8) << "caption of the button at " << low.x << "," << low.y;
    }
}

// 800 x 480 draws the panel from files, not the HUD sheet.
INSTANTIATE_TEST_SUITE_P(Sizes, SettingsFoldOutScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(800, 480),
                                           std::make_pair(960, 640), std::make_pair(1280, 800)));

}  // namespace
