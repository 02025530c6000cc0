/*
 * Opens the expansion offer, its confirmation and three greeting dialogs at six window sizes and
 * checks where their parts land. A walk through the node tree gathers labels and buttons, each
 * label is reduced to the rectangle its text draws, and containment and overlap are then tested in
 * window coordinates. The blocks of the test share one running game, so each clears the alerts and
 * layers of the one before it. The confirmation is reached by pressing a price in the offer, so
 * those two share a block. Pictures are taken after the layout checks.
 */
#include "DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace {

// The window rectangle of the text a label draws (its box may be larger than its text).
engine::Rect textRect(engine::Label* label) {
    const engine::Size box = label->getContentSize(), text = label->getTextSize();
    // Centred text is the starting case and the two tests below override it. In a box 200 wide,
    // text 120 wide starts at 40 when centred, 0 when left-aligned and 80 when right-aligned.
    float x = (box.width - text.width) / 2;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::Left) x = 0;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::Right) x = box.width - text.width;
    // The text is taken to hang from the top of its box: in a box 50 high, text 20 high spans y 30
    // to 50.
    const engine::Point a = label->convertToWorldSpace(engine::Point(x, box.height - text.height));
    const engine::Point b = label->convertToWorldSpace(engine::Point(x + text.width, box.height));
    // The minimum and the absolute difference keep the size positive whichever converted corner
    // ends up lower or further left.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Depth first, in child order, so a caller may pick a button by its position in the list. The node
// passed in is not itself collected, and results are appended to whatever the vectors already
// hold.
void collect(engine::Node* node, std::vector<engine::Label*>& labels, std::vector<engine::MenuItem*>& buttons) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
        if (auto* button = dynamic_cast<engine::MenuItem*>(child)) buttons.push_back(button);
        collect(child, labels, buttons);
    }
}

// The parameter is the window's width and height, in that order.
class ExpansionAndGreetingShots : public DialogFixture,
                                  public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // Texts drawn apart from each other and from the buttons, inside `frame`.
    void expectLaidOut(engine::Node* root, const engine::Rect& frame) {
        std::vector<engine::Label*> found;
        std::vector<engine::MenuItem*> pressable;
        collect(root, found, pressable);
        // With nothing collected the loops below would pass without checking anything.
        EXPECT_FALSE(found.empty());
        EXPECT_FALSE(pressable.empty());
        for (engine::Label* label : found) {
            SCOPED_TRACE(label->getString());
            const engine::Rect text = textRect(label);
            EXPECT_TRUE(inside(text, frame)) << text.origin.x << "," << text.origin.y << " " << text.size.width
                                             << "x" << text.size.height;
            // One unit of slack: in a box 100 wide, text of 101 passes and 102 fails.
            EXPECT_LE(label->getTextSize().width, label->getContentSize().width + 1);
            for (engine::MenuItem* button : pressable)
                EXPECT_FALSE(worldRect(button).intersectsRect(text)) << "a button covers it";
            for (engine::Label* other : found)
                if (other != label) {
                    // The drawn texts are compared, not the boxes, because roomy boxes may overlap
                    // while their texts stay apart. Each pair is tested from both sides, so a
                    // clash is reported under both labels.
                    EXPECT_FALSE(textRect(other).intersectsRect(text)) << other->getString();
                }
        }
        for (engine::MenuItem* button : pressable) EXPECT_TRUE(inside(worldRect(button), frame));
    }
};

// The pairs read key first, while setString takes the value first, hence the swap.
engine::Dictionary* strings(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    engine::Dictionary* data = engine::Dictionary::create();
    for (const auto& [key, value] : pairs) data->setString(value, key);
    return data;
}

}  // namespace

// The offer, its confirmation and the three greetings over the real circus map, each laid out
// inside the window, and a screenshot of each to look at.
TEST_P(ExpansionAndGreetingShots, EachLiesInsideTheWindow) {
    const auto [width, height] = GetParam();
    // A fatal assertion inside a helper only returns from that helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    ASSERT_TRUE(game->getState() == GameStateCircus || game->getState() == GameStateAlert);
    if (!game->hud->getParent()) game->addChild(game->hud, 1000);
    const std::string folder = dialogShotFolder();
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    // More than the 1000 tickets and 25 bananas asked below, so pressing a price leads to the
    // confirmation and not to the shortfall dialog.
    GameScoreDetails::getInstance()->setTickets(5000);
    GameScoreDetails::getInstance()->setBananas(500);

    // Returns the shared game to a bare map between blocks. The state is forced as well, since an
    // open dialog leaves it at GameStateAlert.
    auto fresh = [&] {
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
    };
    // A frame runs first so that the picture holds the dialog just requested. The width becomes
    // part of the file name, as in "expansion-offer-480.png". A failed save returns from this
    // lambda only: the test is marked as failed but goes on to the next dialog.
    auto shoot = [&](const std::string& name) {
        frame();
        ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(folder + name + "-" +
                                                                            std::to_string(width) + ".png"));
    };

    {
        SCOPED_TRACE("offer and confirmation");
        fresh();
        MapLayer::getInstance()->resetExpansionData();
        AlertViewController* dialog = request(
            AlertTypeExpansion, strings({{"EXP_TICKETS", "1000"}, {"EXP_BANANAS", "25"}, {"EXP_PATCH", "Patch 1"}}));
        // The offer builds a panel of its own, found by tag; the other dialogs with a panel are
        // reached through panelOf.
        engine::Node* panel = dialog->getChildByTag(AlertViewController::kExpansionPanelTag);
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = worldRect(panel);
        EXPECT_TRUE(inside(panelRect, window));
        for (engine::Node* child : panel->getChildren())
            if (dynamic_cast<engine::Sprite*>(child)) {
                EXPECT_TRUE(inside(worldRect(child), panelRect));
            }
        expectLaidOut(panel, panelRect);
        shoot("expansion-offer");

        std::vector<engine::Label*> unused;
        std::vector<engine::MenuItem*> pressable;
        collect(panel, unused, pressable);
        // The second button is the banana price. Pressing it opens the confirmation, so shown() is
        // asked again below instead of reusing the offer's pointer.
        press(pressable.at(1));
        frame();
        ASSERT_NE(shown(), nullptr);
        engine::Node* confirm = panelOf(shown());
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(inside(worldRect(confirm), window));
        expectLaidOut(confirm, worldRect(confirm));
        shoot("expansion-confirm");
    }
    {
        SCOPED_TRACE("daily reward");
        fresh();
        AlertViewController* dialog = request(AlertTypeDailyReward, strings({{"dayValue", "2"}}));
        engine::Node* panel = panelOf(dialog);
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = worldRect(panel);
        EXPECT_TRUE(inside(panelRect, window));
        for (engine::Node* child : panel->getChildren())
            if (dynamic_cast<engine::Sprite*>(child)) {
                EXPECT_TRUE(inside(worldRect(child), panelRect));
            }
        expectLaidOut(panel, panelRect);
        shoot("daily-reward");
    }
    {
        SCOPED_TRACE("earnings");
        fresh();
        AlertViewController* dialog = request(
            AlertTypeOfflineEarnings, strings({{"messageBody", "ready to be collected."}, {"offLineBananas", "70"}}));
        engine::Node* panel = panelOf(dialog);
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = worldRect(panel);
        EXPECT_TRUE(inside(panelRect, window));
        expectLaidOut(panel, panelRect);
        shoot("offline-earnings");
    }
    {
        SCOPED_TRACE("welcome");
        fresh();
        AlertViewController* dialog =
            request(AlertTypeWelcome, strings({{"message", "Welcome to Tembolaria! Let us build the greatest "
                                                            "circus in Rome together."}}));
        // Text and board are direct children of this dialog, so they are told apart by type. A
        // later match replaces an earlier one, and the assertions after the loop catch a kind that
        // never turned up.
        engine::Label* message = nullptr;
        engine::Node* board = nullptr;
        for (engine::Node* child : dialog->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) message = label;
            if (auto* layout = dynamic_cast<PlexaCustomSprite*>(child)) board = layout;  // the last: the board
        }
        ASSERT_NE(message, nullptr);
        ASSERT_NE(board, nullptr);
        const engine::Rect boardRect = worldRect(board);
        EXPECT_TRUE(inside(boardRect, window));
        EXPECT_TRUE(inside(textRect(message), boardRect));
        std::vector<engine::Label*> unused;
        std::vector<engine::MenuItem*> pressable;
        collect(dialog, unused, pressable);
        // Fatal, because the checks below index the first button.
        ASSERT_EQ(pressable.size(), 1u);
        EXPECT_TRUE(inside(worldRect(pressable[0]), window));
        EXPECT_FALSE(worldRect(pressable[0]).intersectsRect(textRect(message)));
        // The OK stands on the board (at 480 it once hung below it and past its right edge).
        EXPECT_TRUE(worldRect(pressable[0]).intersectsRect(boardRect));
        // 70 steps of 0.1 advance the animation by 7 in total. They come after the geometry
        // checks, so the movement affects the picture alone.
        stepFrames(70, 0.1f);  // balloons on their way up
        shoot("welcome");
    }
}

// The widths must stay distinct: the height is not in the picture's name, so two sizes of equal
// width would overwrite each other's files.
INSTANTIATE_TEST_SUITE_P(Sizes, ExpansionAndGreetingShots,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(800, 480), std::make_pair(854, 480), std::make_pair(960, 640), std::make_pair(1024, 768), std::make_pair(1280, 800)));
