/*
 * Tests the quest arrow and the column of quest icons on the HUD. The parameterised suite runs at
 * four window sizes and checks the arrow's place, scale and labels. The plain suite keeps the
 * fixture's 960x640 and checks the column and how the arrow follows it. Each test first calls
 * loadQuests(), because the arrow is placed beside an icon and the icons come from the quests in
 * progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestFixture.h"

using engine::Label;
using engine::Point;

namespace {

// A window size with the arrow scale expected there; offset multiplies half the arrow's width to
// give its distance from the icon.
struct Window {
    int width, height;
    float scale, offset;
};

class QuestArrow : public QuestFixture, public ::testing::WithParamInterface<Window> {
  protected:
    // The fixture's SetUp reads these overrides when it opens the offscreen window, so the size is
    // fixed before a test body runs.
    int width() const override { return GetParam().width; }
    int height() const override { return GetParam().height; }
    std::vector<Label*> labels() const {
        // Labels come out in child order, which the tests rely on when they index the result. The
        // arrow must exist, since it is dereferenced unchecked.
        std::vector<Label*> out;
        for (engine::Node* child : arrow()->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) out.push_back(label);
        }
        return out;
    }
};

}  // namespace

TEST_P(QuestArrow, ProgressArrowSitsBesideItsIconAtTheWindowsScale) {
    const Window w = GetParam();
    loadQuests();
    quests()->showArrowAnimationForQuestProgress(2, 66, "Alerts/QuestAnimArrow.png",
                                                 ArrowAnimationTypeProgress);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_EQ(arrow()->getParent(), game->hud);
    EXPECT_EQ(arrow()->getZOrder(), 2500);
    EXPECT_FLOAT_EQ(arrow()->getScale(), w.scale);
    EXPECT_TRUE(arrow()->isVisible());
    const engine::Size size = arrow()->getContentSize();
    ASSERT_EQ(size.width, 260);  // the picture's own size, unscaled
    const Point icon = game->hud->getQuestIconPositionForQuestIndex(2);
    // A lookup without an icon answers (0, 0), so a non-zero y shows that the positions below are
    // compared with a real icon.
    EXPECT_NE(icon.y, 0);
    // With a width of 260 the arrow stands 130 right of the icon, or 91 at offset 0.7.
    EXPECT_FLOAT_EQ(arrow()->getPositionX(), icon.x + size.width * 0.5f * w.offset);
    EXPECT_FLOAT_EQ(arrow()->getPositionY(), icon.y);

    const std::vector<Label*> texts = labels();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getString(), "Progress");
    EXPECT_FLOAT_EQ(texts[0]->getPositionX(), size.width / 2.4f);
    EXPECT_FLOAT_EQ(texts[0]->getPositionY(), size.height / 2);
    EXPECT_EQ(texts[0]->getDimensions().width, 180);
    EXPECT_EQ(texts[1]->getString(), "66%");
    EXPECT_FLOAT_EQ(texts[1]->getPositionX(), size.width - 65);
    EXPECT_FLOAT_EQ(texts[1]->getPositionY(), 30);
    EXPECT_EQ(texts[1]->getDimensions().width, 70);
    for (Label* label : texts) {
        EXPECT_EQ(label->getFontName(), "AboutUs/CooperBlackStd.ttf");
        EXPECT_EQ(label->getFontSize(), 20);
        EXPECT_EQ(label->getColor(), engine::Color3B::black());
        EXPECT_EQ(label->getDimensions().height, 25);
    }
}

TEST_P(QuestArrow, NewQuestAndThankYouLabelsAreCentred) {
    loadQuests();
    // No frame is stepped between the passes, so the second request arrives while the first arrow
    // is still up.
    for (auto type : {ArrowAnimationTypeNewQuest, ArrowAnimationTypeQuestCompleted}) {
        quests()->showArrowAnimationForQuestProgress(0, 0, "Alerts/QuestAnimArrow.png", type);
        const std::vector<Label*> texts = labels();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->getString(), type == ArrowAnimationTypeNewQuest ? "New Odd Job" : "Thank You");
        const engine::Size size = arrow()->getContentSize();
        EXPECT_FLOAT_EQ(texts[0]->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(texts[0]->getPositionY(), size.height / 2);
    }
    // The second arrow replaced the first: one arrow on the HUD.
    int arrows = 0;
    // The arrow is recognised by its z-order of 2500; each match adds one.
    for (engine::Node* child : game->hud->getChildren()) arrows += child->getZOrder() == 2500;
    EXPECT_EQ(arrows, 1);
}

// The width names each instance, so two windows of equal width would clash. For 854 the expected
// scale is about 0.79.
INSTANTIATE_TEST_SUITE_P(Widths, QuestArrow,
                         ::testing::Values(Window{480, 320, 0.5f, 0.7f},
                                           Window{854, 480, 854.0f / 960 - 0.1f, 1.0f},
                                           Window{960, 640, 0.9f, 1.0f}, Window{1280, 800, 0.9f, 1.0f}),
                         [](const auto& info) { return std::to_string(info.param.width); });

namespace {
// Gives these tests their own suite name without a window parameter.
class QuestColumn : public QuestFixture {};
}  // namespace

TEST_F(QuestColumn, ArrowIsHiddenWhileTheColumnIsOffTheScreen) {
    loadQuests();
    game->hud->getQuestColumn()->setPosition(Point(-200, 0));
    quests()->showArrowAnimationForQuestProgress(0, 10, "Alerts/QuestAnimArrow.png",
                                                 ArrowAnimationTypeProgress);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_FALSE(arrow()->isVisible());
    // A rebuilt column keeps the place it was moved to.
    quests()->updateQuests();
    EXPECT_EQ(game->hud->getQuestColumn()->getPositionX(), -200);
    EXPECT_TRUE(game->hud->checkIfMenuIsOutOfTheScreen());
}

TEST_F(QuestColumn, IconsStepDownFromTheTopWithTheirQuests) {
    loadQuests();
    engine::Menu* column = game->hud->getQuestColumn();
    ASSERT_NE(column, nullptr);
    // Starts above any icon, so the first comparison passes.
    float lastY = 1e9f;
    for (int i = 0; i < 5; ++i) {
        engine::Node* icon = column->getChildByTag(100 + i);
        ASSERT_NE(icon, nullptr) << i;
        // Icon i carries quest i of the list, so both must keep the same order.
        EXPECT_EQ(icon->getUserObject(), quests()->getInPrograssQuests()->objectAtIndex(i));
        EXPECT_FLOAT_EQ(icon->getScale(), 0.6f);
        EXPECT_LT(icon->getPositionY(), lastY);
        lastY = icon->getPositionY();
    }
    // 640 is the fixture's window height, which puts the first icon at y = 508.
    EXPECT_FLOAT_EQ(column->getChildByTag(100)->getPositionY(), 640 * 12.7f / 16);
    EXPECT_EQ(game->hud->getQuestIconPositionForQuestIndex(5), Point(0, 0));

    levelPass(10);  // nothing in progress: an empty column
    EXPECT_EQ(game->hud->getQuestColumn()->getChildrenCount(), 0u);
    EXPECT_EQ(game->hud->getQuestIconPositionForQuestIndex(0), Point(0, 0));
}

// Rebuilt while a dialog shows, the column stays hidden and points at the first new quest.
TEST_F(QuestColumn, RebuildDuringADialogShowsTheNewQuestArrow) {
    loadQuests();
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");  // m1 done: one free place
    // Takes away the completion arrow, so the one found after the level pass is new.
    quests()->removeQuestProgressIndicatorArrow(arrow());
    ASSERT_EQ(game->getState(), GameStateAlert);
    levelPass(1);
    EXPECT_FALSE(game->hud->getQuestColumn()->isVisible());
    EXPECT_EQ(quests()->getTotalNewlyAddedQuests(), 1);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_EQ(arrowTexts(), (std::vector<std::string>{"New Odd Job"}));
    // Four quests remain at indexes 0 to 3, so the newcomer's icon is at index 4.
    EXPECT_FLOAT_EQ(arrow()->getPositionY(), game->hud->getQuestIconPositionForQuestIndex(4).y);
}
