// The lost-progress alert, which the Java side shows and the desktop draws over the game: at each
// window size its box stands inside the window and its text inside the box, readable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "host/desktop/NoticeOverlay.h"
#include "support/EngineFixture.h"
#include "support/PanelFit.h"

namespace {

class LostProgressAlert : public EngineFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LostProgressAlert, BoxAndTextStayInsideTheWindow) {
    const auto [width, height] = GetParam();
    engine::Director* director = engine::Director::getInstance();
    ASSERT_TRUE(director->initOffscreen(width, height));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    stepFrames(1, 1.0f / 30);
    NoticeOverlay overlay;
    overlay.attach();
    // The words the map's loader sends when a save cannot be read.
    overlay.showAlert("If you lost your game progress...Please mail us.We will restore your game progress.");
    stepFrames(1, 1.0f / 30);
    ASSERT_TRUE(overlay.hasAlert());

    engine::Node* box = nullptr;
    for (engine::Node* layer : scene->getChildren())
        for (engine::Node* child : layer->getChildren())
            if (!child->getChildren().empty()) box = child;  // the alert: a box holding its text
    ASSERT_NE(box, nullptr);
    auto* text = dynamic_cast<engine::Sprite*>(box->getChildren().at(0));
    ASSERT_NE(text, nullptr);
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    const engine::Rect boxRect = panelfit::boxOf(box), textRect = panelfit::drawnBox(text);
    EXPECT_TRUE(panelfit::within(boxRect, window)) << panelfit::describe(boxRect);
    ASSERT_GT(textRect.size.height, 0) << "no text drawn";
    EXPECT_TRUE(panelfit::within(textRect, boxRect)) << panelfit::describe(textRect) << " in " << panelfit::describe(boxRect);
    // The message and its closing hint, lines of about 18 px: readable at 480 x 320.
    EXPECT_GE(textRect.size.height, 3 * 14.0f);
    if (const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS"))
        director->getRenderer()->savePNG(std::string(folder) + "/lost-progress-" + std::to_string(width) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LostProgressAlert,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));

}  // namespace
