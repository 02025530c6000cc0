#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "progress/TutorialBubbleLabel.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TutorialBubbleLabelTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Director::getInstance()->initOffscreen(480, 320));
    }
    static constexpr const char* kFont = "Fonts/MyriadPro_Regular.ttf";
};

// A long step steps down only as far as it must; the next, short one is back at the full size; one
// too long for the smallest size stays at the smallest.
TEST_F(TutorialBubbleLabelTest, LongTextsStepDownAndShortOnesComeBackToTheFullSize) {
    TutorialBubbleLabel* label = TutorialBubbleLabel::create(kFont, 24, 18, Size(240, 60));
    ASSERT_NE(label, nullptr);
    label->setString("Short.");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24);

    const std::string longer = "A step that takes three lines at full size, two smaller.";
    label->setString(longer);
    const float stepped = label->getFontSize();
    EXPECT_LT(stepped, 24);
    EXPECT_GE(stepped, 18);
    EXPECT_LE(label->getTextSize().height, 60);
    EXPECT_LE(label->getTextSize().width, 240);
    // One point larger would not have fitted.
    Label* probe = Label::create(longer, kFont, stepped + 1, Size(240, 60), TextHAlignment::Left);
    EXPECT_GT(probe->getTextSize().height, 60);

    label->setString("Short.");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24);

    label->setString(longer + " " + longer + " " + longer);
    EXPECT_FLOAT_EQ(label->getFontSize(), 18);
}

}  // namespace
