// The fit check over a small scene: a title that wraps to two lines in a box tall enough for both,
// on a panel, with a picture drawn over part of it or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "support/EngineFixture.h"
#include "support/PanelFit.h"

using namespace engine;

namespace {

class PanelFitTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Director::getInstance()->initOffscreen(240, 160));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        scene->addChild(LayerColor::create(Color4B(40, 60, 140, 255), 240, 160), 0);
    }
    // The faults found on the whole window, the texts' drawn parts measured.
    std::vector<std::string> faultsOf() {
        panelfit::Found found;
        panelfit::collect(scene, found);
        panelfit::Screen screen;
        screen.panel = screen.window = Rect(0, 0, 240, 160);
        panelfit::measureTexts(found, screen);
        return panelfit::faults(found, screen);
    }
    Scene* scene = nullptr;
};

TEST_F(PanelFitTest, AWrappedLineACoverOrItsBoxHidesIsAFault) {
    struct Case {
        const char* name;
        float boxHeight;
        // The share of the laid-out text, from its lower left, that a picture covers (none when 0 wide).
        Rect cover;
        const char* fault;  // a part of the one fault expected, or none
    };
    const Case cases[] = {
        {"both lines shown", 70, Rect(), nullptr},
        {"the second line under a picture", 70, Rect(0, 0, 1, 0.5f), "shows 1 of its 2 lines"},
        {"the box one line high", 30, Rect(), "runs over its box"},
        {"the lines' right half under a picture", 70, Rect(0.5f, 0, 0.5f, 1), "px wide line"},
        {"the whole text under a picture", 70, Rect(0, 0, 1, 1), "draws nowhere in the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* layer = Node::create();
        scene->addChild(layer, 1);
        Label* title = Label::create("While You Were Away...", "Arial", 18, Size(150, c.boxHeight),
                                     TextHAlignment::Center, TextVAlignment::Center);
        title->setPosition(Point(120, 80));
        layer->addChild(title, 1);
        ASSERT_EQ(title->getLineCount(), 2);
        if (c.cover.size.width > 0) {
            const Rect text = panelfit::textOf(title);
            auto* cover = LayerColor::create(Color4B(200, 120, 40, 255), text.size.width * c.cover.size.width + 2,
                                             text.size.height * c.cover.size.height + 2);
            cover->setPosition(Point(text.origin.x + text.size.width * c.cover.origin.x - 1,
                                     text.origin.y + text.size.height * c.cover.origin.y - 1));
            layer->addChild(cover, 2);
        }
        const std::vector<std::string> found = faultsOf();
        if (!c.fault) {
            EXPECT_TRUE(found.empty()) << panelfit::joined(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << panelfit::joined(found);
            EXPECT_NE(found[0].find(c.fault), std::string::npos) << found[0];
        }
        layer->removeFromParentAndCleanup(true);
    }
}

}  // namespace
