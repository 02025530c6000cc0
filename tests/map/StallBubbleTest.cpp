/*
 * Checks that the words in an object's bubbles are large enough to read once the real map is
 * loaded at several window sizes. For each size the test takes the first object in the model's
 * list, gives it one bubble after the other, and scales the capitals' height measured in the
 * packaged picture by the size at which the word is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "alerts/DialogFixture.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "support/PackagePicture.h"

namespace {

// The "Empty" and "Stock" bubbles over the circus's objects at the map's opening zoom: their
// words read, capitals 8 window pixels high or more.
class StallBubble : public DialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The word's picture in the object's bubble: the bubble's background holds it.
    static engine::Sprite* word(GameObject* object) {
        // Walks from the bubble menu to its first item, that item's normal image and the image's
        // first child. A missing link gives nullptr, which the test asserts on.
        auto* menu = dynamic_cast<engine::Menu*>(object->getChildByTag(GameObject::kBubbleTag));
        if (!menu || menu->getChildren().empty()) return nullptr;
        auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front());
        engine::Node* background = item ? item->getNormalImage() : nullptr;
        if (!background || background->getChildren().empty()) return nullptr;
        return dynamic_cast<engine::Sprite*>(background->getChildren().front());
    }
};

TEST_P(StallBubble, WordsReadAtTheOpeningZoom) {
    const auto [width, height] = GetParam();
    // A fatal failure inside the helper only leaves the helper, so this wrapper is needed to stop
    // the test too.
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    MapLayer* model = MapLayer::getInstance();
    ASSERT_TRUE(model->objectList && !model->objectList->empty());
    auto* object = dynamic_cast<GameObject*>(model->objectList->objectAtIndex(0));
    ASSERT_NE(object, nullptr);
    for (const auto& [type, picture] : {std::pair{3, "Empty.png"}, std::pair{4, "Stock.png"}}) {
        SCOPED_TRACE(picture);
        object->updateObjectBubble(type);
        engine::Sprite* shown = word(object);
        ASSERT_NE(shown, nullptr);
        const int letters = packagepicture::capitalHeight(
            packagepicture::load(std::string(TEMBOLARIA_BINARY_DIR) + "/package/" + picture));
        ASSERT_GT(letters, 0);
        // With capitals 20 high in a picture 50 high, drawn 25 high, this gives 20 * 25 / 50 = 10
        // and passes; drawn 18 high it gives 7.2 and fails.
        EXPECT_GE(letters * worldRect(shown).size.height / shown->getContentSize().height, 8.0f)
            << letters << " px in the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StallBubble,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));

}  // namespace
