#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/Renderer.h"
#include "screens/HudFixture.h"
#include "support/DialogShots.h"

namespace {

class HudCountersFit : public HudFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    static engine::Rect worldRect(engine::Node* node, engine::Point from, engine::Size size) {
        const engine::Point a = node->convertToWorldSpace(from);
        const engine::Point b = node->convertToWorldSpace(engine::Point(from.x + size.width, from.y + size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // The drawn text of a centred label.
    static engine::Rect glyphs(engine::Label* label) {
        const engine::Size box = label->getContentSize(), text = label->getTextSize();
        return worldRect(label, engine::Point((box.width - text.width) / 2, (box.height - text.height) / 2), text);
    }
};

// The tickets and bananas counters at every width: four and five digits stand between the box's
// badge (its left third) and its + button, whose tap area is the button's place on the box.
TEST_P(HudCountersFit, CountersKeepClearOfTheBadgeAndThePlus) {
    const auto [w, h] = GetParam();
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
    UILayer* hud = makeHud(static_cast<float>(w), static_cast<float>(h));
    if (!hud->getParent()) game->addChild(hud, 10);
    engine::Node* bar = hud->getTrain();
    ASSERT_NE(bar, nullptr);
    std::vector<engine::MenuItem*> pluses;  // the invisible + buttons, tickets first
    for (engine::Node* child : bar->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            for (engine::Node* item : menu->getChildren())
                if (!dynamic_cast<engine::MenuItemSprite*>(item)) pluses.push_back(dynamic_cast<engine::MenuItem*>(item));
    ASSERT_EQ(pluses.size(), 2u);
    engine::Label* counters[] = {hud->getTicketsLabel(), hud->getBananasLabel()};
    for (const char* amount : {"1200", "5000", "99999"}) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(amount) + (i ? " bananas" : " tickets"));
            engine::Label* counter = counters[i];
            ASSERT_NE(counter, nullptr);
            counter->setString(amount);
            const engine::Rect text = glyphs(counter);
            engine::Node* box = counter->getParent();
            const engine::Rect boxRect = worldRect(box, engine::Point(0, 0), box->getContentSize());
            const engine::Rect plus = worldRect(pluses[static_cast<std::size_t>(i)], engine::Point(0, 0),
                                                pluses[static_cast<std::size_t>(i)]->getContentSize());
            EXPECT_LE(text.origin.x + text.size.width, plus.origin.x) << "over the +";
            EXPECT_GE(text.origin.x, boxRect.origin.x + boxRect.size.width / 3 - 0.5f) << "over the badge";
            EXPECT_GE(text.origin.y, boxRect.origin.y);
            EXPECT_LE(text.origin.y + text.size.height, boxRect.origin.y + boxRect.size.height);
        }
    }
    counters[0]->setString("1200");
    engine::Director::getInstance()->drawScene();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(dialogShotFolder() + "hud-counters-" +
                                                                       std::to_string(w) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudCountersFit,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));

}  // namespace
