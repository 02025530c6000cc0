/*
 * Lays out each quest and level dialog over the real circus map at two window sizes and checks the
 * geometry of what it shows. For each kind the test requests the dialog, gathers its visible
 * labels, pictures and buttons by walking the node tree, and compares their window-space
 * rectangles with the panel, the window and one another. Each round clears the queue and the old
 * layers first, so the rounds don't depend on what the previous dialog left behind. A screenshot
 * of each dialog is saved under a name that includes the window width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "QuestDialogFixture.h"
#include "catalogue/BaseEntity.h"
#include "engine/app/Director.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/render/Renderer.h"

namespace {

// The parameter is the window size as width and height.
class QuestDialogScreenshot : public QuestDialogFixture,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // What a dialog shows, for the bounds checks: its labels, pictures and buttons in window space.
    struct Parts {
        std::vector<engine::Label*> labels;
        std::vector<engine::Node*> pictures;
        std::vector<engine::MenuItem*> buttons;
    };
    // Walks the tree depth first in child order, so labels come out in the order the dialog added
    // them. A hidden node, or the one given as skip, is left out together with its whole subtree.
    static void collect(engine::Node* node, Parts& parts, engine::Node* skip) {
        for (engine::Node* child : node->getChildren()) {
            if (child == skip || !child->isVisible()) continue;
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                if (!label->getString().empty()) parts.labels.push_back(label);
                continue;
            }
            if (auto* button = dynamic_cast<engine::MenuItem*>(child)) {
                // The invisible row buttons are checked with their rows.
                if (!dynamic_cast<engine::MenuItemLabel*>(button)) parts.buttons.push_back(button);
                // The walk goes on below a button so that its caption and pictures are checked
                // too.
                collect(child, parts, skip);
                continue;
            }
            // Tag 100 is the arrow on a task row. Sprites of zero width are left out as pictures,
            // though their children are still visited.
            if (dynamic_cast<engine::Sprite*>(child) && child->getContentSize().width > 0 &&
                child->getTag() != 100)  // the bobbing arrow points from beside its row
                parts.pictures.push_back(child);
            collect(child, parts, skip);
        }
    }
    // Where a label's text is drawn within its box, in window space.
    static engine::Rect textRect(engine::Label* label) {
        // Example: a label 400 wide drawn at half scale has a box 200 wide, so sx is 0.5. Text 300
        // wide then covers 150, and centred text starts 25 in from the box's left edge.
        const engine::Rect box = worldRect(label);
        // The lower bound of 1 keeps a label with no content size from dividing by zero.
        const float sx = box.size.width / std::max(1.0f, label->getContentSize().width);
        const float sy = box.size.height / std::max(1.0f, label->getContentSize().height);
        // Clamped to the box, so text that overflows is not visible here; the test compares text
        // size with content size separately.
        const float w = std::min(box.size.width, label->getTextSize().width * sx);
        const float h = std::min(box.size.height, label->getTextSize().height * sy);
        float x = box.origin.x, y = box.origin.y;
        if (label->getHorizontalAlignment() == engine::TextHAlignment::Center) x += (box.size.width - w) / 2;
        if (label->getHorizontalAlignment() == engine::TextHAlignment::Right) x += box.size.width - w;
        // Window space has y growing upward, so text at the bottom keeps the box's origin and text
        // at the top is moved up by the spare height.
        if (label->getVerticalAlignment() == engine::TextVAlignment::Center) y += (box.size.height - h) / 2;
        if (label->getVerticalAlignment() == engine::TextVAlignment::Top) y += box.size.height - h;
        return engine::Rect(x, y, w, h);
    }
    // Formats a rectangle for failure messages as "x,y WxH", with fractions cut off: an origin of
    // 12.7, 3.2 and a size of 100 x 40 give "12,3 100x40".
    static std::string describe(const engine::Rect& r) {
        return std::to_string(static_cast<int>(r.origin.x)) + "," + std::to_string(static_cast<int>(r.origin.y)) +
               " " + std::to_string(static_cast<int>(r.size.width)) + "x" +
               std::to_string(static_cast<int>(r.size.height));
    }
};

}  // namespace

// The quest and level dialogs over the real circus map: every label, picture and button inside
// the window, and inside the panel where the dialog has one; a screenshot of each to look at.
TEST_P(QuestDialogScreenshot, QuestAndLevelDialogsLieInsideTheWindowAndPanel) {
    const auto [width, height] = GetParam();
    // A fatal failure inside a helper returns from the helper alone; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    ASSERT_TRUE(game->getState() == GameStateCircus || game->getState() == GameStateAlert);
    // The dialogs as a player past Rome's first tutorial sees them (its steps disable buttons).
    if (MapViewLink* map = game->getMapViewLink(); map && map->getTutorialController()) {
        map->setTutorialController(nullptr);
        map->setTutorialRunning(false);
    }
    const std::string folder = dialogShotFolder();
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Pictures of the first three tasks' objects have arrived; the others show the spinner.
    std::filesystem::create_directories(cacheDir() + "Images");
    // The three-task quest below shows both cases at once: o340 has its picture copied here, while
    // o341 and o999 do not.
    for (const char* code : {"o9", "o13", "o300", "o340"}) {
        const std::string name = std::string(code) + "_1.png";
        std::filesystem::copy_file(std::string(TEMBOLARIA_BINARY_DIR) + "/package/DefaultResources/Images/" + name,
                                   cacheDir() + "Images/" + name, std::filesystem::copy_options::overwrite_existing);
    }

    // A catalogue entry with one step, level 7, for the dialog that tells at which level an item
    // unlocks.
    engine::Dictionary* entityEntry = engine::Dictionary::create();
    entityEntry->setString("Cotton Candy Stand", "label");
    entityEntry->setString("o13", "code");
    engine::Dictionary* step = engine::Dictionary::create();
    step->setString("7", "level_id");
    step->setString("1", "count");
    engine::Array* steps = engine::Array::create();
    steps->addObject(step);
    entityEntry->setObject(steps, "levels");
    auto* entity = new BaseEntity(entityEntry);

    // The type is the number passed to request(). Type 4 covers both the story and the
    // description; which one opens depends on the quest's read flag.
    struct Kind {
        const char* name;
        int type;
        engine::Ref* data;
    };
    // After the tasks come the cost to finish now, the city, the points, bananas and tickets of
    // the reward, and the label. A task gives its code, action, required count, completed count
    // and name.
    Quest* story = makeQuest({{"o13", "Collect", 3, 0, "Strongman Bell"}}, 2, "Rome", 10, 0, 100, "Ring the Bell");
    Quest* one = makeQuest({{"o13", "Collect", 3, 1, "Strongman Bell"}}, 2, "Rome", 10, 0, 100, "Ring the Bell");
    Quest* two = makeQuest({{"o9", "Purchase", 1, 1, "Souvenir Booth"}, {"o300", "Make", 2, 0, "Postcards"}}, 3,
                           "Rome", 20, 2, 150, "Souvenirs");
    Quest* three = makeQuest({{"o340", "Purchase", 3, 3, "Flower Pot"},
                              {"o341", "Purchase", 2, 0, "Lamp Post"},
                              {"o999", "Collect", 4, 1, "Juggler"}},
                             15, "Rome", 30, 5, 200, "Pretty Circus");
    // The story quest is left unread so that type 4 opens its story; these three are marked read
    // and go straight to the description.
    for (Quest* quest : {one, two, three}) quest->setIsUserReadsStory(true);
    // Frames drain the pool: the level-up's data lives for the whole loop.
    engine::Dictionary* levelUp = levelUpData(6, 250, 5, 20, 4);
    levelUp->retain();
    const Kind kinds[] = {
        {"quest-story", 4, story},
        {"quest-one-task", 4, one},
        {"quest-two-tasks", 4, two},
        {"quest-three-tasks", 4, three},
        {"quest-completed", 16, two},
        {"level-up", 17, levelUp},
        {"unlocks-at-level", 35, entity},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // An empty queue and the circus state let the request below show its dialog at once
        // instead of waiting behind another.
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        AlertViewController* dialog = request(kind.type, kind.data);
        frame();
        ASSERT_EQ(shown(), dialog);
        engine::Node* panel = panelOf(dialog);
        // The level-up (17) has no panel, so the window itself becomes the limit for its labels
        // and buttons.
        const bool panelled = kind.type != 17;
        ASSERT_EQ(panel != nullptr, panelled);
        const engine::Rect panelRect = panelled ? worldRect(panel) : window;
        if (panelled) {
            EXPECT_TRUE(inside(panelRect, window)) << describe(panelRect);
            // The panel must be wider than 216 in the 480 window and 432 in the 960 one.
            EXPECT_GT(panelRect.size.width, width * 0.45f);
        }
        Parts parts;
        // The level-up's full-window picture and the dimming backdrop are the background.
        engine::Node* background = kind.type == 17 ? dialog->getChildren()[1] : nullptr;
        // For the other kinds the skipped node is null, which matches no child.
        collect(dialog, parts, background);
        EXPECT_FALSE(parts.labels.empty());
        EXPECT_FALSE(parts.buttons.empty());
        for (engine::Label* label : parts.labels) {
            SCOPED_TRACE(label->getString());
            const engine::Rect r = worldRect(label);
            EXPECT_TRUE(inside(r, panelRect)) << describe(r) << " in " << describe(panelRect);
            // The drawn text must fit its own label, with 1 unit of tolerance. The box check above
            // would miss an overflow, since it looks at the box and not the words.
            EXPECT_LE(label->getTextSize().height, label->getContentSize().height + 1);
            EXPECT_LE(label->getTextSize().width, label->getContentSize().width + 1);
        }
        for (engine::Node* picture : parts.pictures) {
            if (picture->getTag() == AlertViewController::kBackdropTag) continue;
            const engine::Rect r = worldRect(picture);
            // Pictures are held to the window and not to the panel, so they may stick out over the
            // panel's edge.
            EXPECT_TRUE(inside(r, window)) << describe(r);
        }
        for (engine::MenuItem* button : parts.buttons) {
            const engine::Rect r = worldRect(button);
            EXPECT_TRUE(inside(r, panelRect)) << describe(r) << " in " << describe(panelRect);
            for (engine::Label* label : parts.labels) {
                // A button's own caption lies on it by design.
                if (label->getParent() == button) continue;
                // Compares with the drawn words rather than the label's box, because a wide box
                // may reach under a button where it has no text.
                EXPECT_FALSE(r.intersectsRect(textRect(label)))
                    << "a button covers " << label->getString() << " " << describe(textRect(label));
            }
        }
        for (engine::Node* row : rows(dialog)) EXPECT_TRUE(inside(worldRect(row), panelRect));
        if (kind.type == 17) {
            // Three rewards: boxes at x0, x0 + 100 and x0 + 200, x0 = 0.71 of the width - 90, from
            // 960 up; narrower windows shrink the steps with the boxes (the checks above keep
            // them and their amounts inside the window).
            std::vector<float> boxes;
            // The reward boxes are recognised by their height, 0.55 of the window.
            for (engine::Node* child : dialog->getChildren())
                if (dynamic_cast<engine::Sprite*>(child) && std::abs(child->getPositionY() - 0.55f * height) < 0.01f)
                    boxes.push_back(child->getPositionX());
            // At 960 the step is 1 and x0 is 681.6 - 90 = 591.6, cut to 591, giving boxes at 591,
            // 691 and 791. At 480 the step is 0.5 and x0 is 340.8 - 45 = 295.8, cut to 295, giving
            // 295, 345 and 395.
            const float step = std::min(1.0f, width / 960.0f);
            const float x0 = static_cast<float>(static_cast<int>(0.71f * width - 90 * step));
            EXPECT_EQ(boxes, (std::vector<float>{x0, x0 + 100 * step, x0 + 200 * step}));
        }
        if (kind.type == 35 && width == 480) {
            // The title at 28 x 0.6, truncated.
            EXPECT_EQ(parts.labels.front()->getString(), "Unlock Alert");
            EXPECT_FLOAT_EQ(parts.labels.front()->getFontSize(), 16);
        }
        const std::string shot = folder + kind.name + "-" + std::to_string(width) + ".png";
        ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    }
    // The dialogs are taken down before the references to the data they showed are given up.
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    entity->release();
    levelUp->release();
}

// The smaller size exercises the shrunken layout, the larger one the full-size steps.
INSTANTIATE_TEST_SUITE_P(Sizes, QuestDialogScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640)));
