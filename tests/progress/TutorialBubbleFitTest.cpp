// The tutorial bubble with every step text the game ships (each city's steps and the ship
// tutorial's) at the three window sizes: the text lies inside the bubble and the window, clear of
// the Next button, and the cities' steps read on the smallest window.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "TutorialFixture.h"
#include "engine/data/PropertyList.h"
#include "support/PanelFit.h"

using namespace engine;

namespace {

class TutorialBubbleFit : public TutorialFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    int width() const override { return GetParam().first; }
    int height() const override { return GetParam().second; }

    // Every bubble text of the shipped steps file; the welcome step (-1) shows in a dialog.
    static std::set<std::string> shippedTexts() {
        std::set<std::string> texts;
        Dictionary* data = PropertyList::dictionaryWithContentsOfFile(TEMBOLARIA_SOURCE_DIR
                                                                      "/content/tutorial/TutorialQuest.plist");
        if (!data) return texts;
        auto* cities = dynamic_cast<Array*>(data->objectForKey("quests"));
        for (Ref* city : cities ? cities->data() : std::vector<Ref*>{}) {
            auto* steps = dynamic_cast<Array*>(static_cast<Dictionary*>(city)->objectForKey("entities"));
            for (Ref* item : steps ? steps->data() : std::vector<Ref*>{}) {
                auto* step = static_cast<Dictionary*>(item);
                if (step->intForKey("code") != -1 && !step->stringForKey("description").empty())
                    texts.insert(step->stringForKey("description"));
            }
        }
        return texts;
    }
    // What is wrong with the bubble as it stands.
    static std::vector<std::string> bubbleFaults() {
        TutorialController* t = tutorial();
        // A new text's picture settles over a few draws (scaled copies of steady textures).
        for (int i = 0; i < 4; ++i) Director::getInstance()->drawScene();
        panelfit::Found found;
        panelfit::collect(t->getBubble(), found);
        panelfit::Screen screen;
        screen.panel = panelfit::boxOf(t->getBubble());
        const engine::Size win = Director::getInstance()->getWinSize();
        screen.window = Rect(0, 0, win.width, win.height);
        // The Next button hangs over the bubble's lower edge by design.
        screen.beside.push_back(t->getNextButton());
        std::vector<std::string> out;
        if (found.labels.size() != 1) out.push_back("the text is not shown");
        panelfit::measureButtons(found, screen);
        for (const std::string& fault : panelfit::faults(found, screen)) out.push_back(fault);
        return out;
    }
    // The text's size in window pixels.
    static float drawnFont() {
        const Label* label = tutorial()->getTextLabel();
        return label->getFontSize() * panelfit::boxOf(label).size.height / label->getContentSize().height;
    }
};

TEST_P(TutorialBubbleFit, EveryCitysStepsReadInsideTheBubbleClearOfNext) {
    const std::set<std::string> texts = shippedTexts();
    ASSERT_GE(texts.size(), 20u);
    writeSteps(stepsXml({{3, "first"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    for (int frame : {2, 4, 5, 6, 8}) {
        tutorial()->changeTutorialTextBubbleForId(frame);
        for (const std::string& text : texts) {
            Dictionary* step = Dictionary::create();
            step->setString(text, "description");
            tutorial()->showTextMessage(step);
            ASSERT_EQ(tutorial()->getTextLabel()->getString(), text);
            const std::vector<std::string> faults = bubbleFaults();
            EXPECT_TRUE(faults.empty()) << "bubble " << frame << ": " << panelfit::joined(faults);
            EXPECT_TRUE(panelfit::shown(tutorial()->getNextButton()) &&
                        panelfit::descends(tutorial()->getNextButton(), tutorial()->getBubble()))
                << "Next is not on the bubble";
            // Capitals of at least 8.5 px: the font's capitals are 0.69 of its size.
            EXPECT_GE(drawnFont(), 12.5f) << "\"" << text << "\" is drawn at " << drawnFont() << " px";
        }
    }
}

TEST_P(TutorialBubbleFit, TheShipTutorialsStepsFitTheBubbleClearOfNext) {
    GameScoreDetails::getInstance()->setCurrentLevel(5);
    game->hud->shipTutorialMode = true;
    game->hud->freshShipTutorial = true;
    auto* controller = TutorialController::create();
    model()->setTutorialController(controller);
    model()->tutorialFlag = true;
    controller->launchShipTutorial();
    std::set<float> sizes;
    for (int step = 1; step <= 11; ++step) {
        controller->shipTutorialStep = step;
        controller->showShipTutorial();
        const std::string text = controller->getTextLabel()->getString();
        if (text.empty()) continue;
        const std::vector<std::string> faults = bubbleFaults();
        EXPECT_TRUE(faults.empty()) << "ship step " << step << ": " << panelfit::joined(faults);
        const Rect drawn = panelfit::boxOf(controller->getBubble());
        const engine::Size win = Director::getInstance()->getWinSize();
        EXPECT_TRUE(drawn.getMinX() >= 0 && drawn.getMaxX() <= win.width && drawn.getMinY() >= 0 &&
                    drawn.getMaxY() <= win.height)
            << "ship step " << step << ": the bubble leaves the window";
        // The figure who speaks stands left of the bubble, not under it.
        const Rect figure = panelfit::drawnBox(controller->getCharacter());
        EXPECT_GT(figure.size.width, 0) << "ship step " << step << ": no figure";
        EXPECT_LE(figure.getMaxX(), drawn.getMinX() + 1)
            << "ship step " << step << ": the figure under the bubble";
        // Long as they are, they read as large as the cities' steps.
        EXPECT_GE(drawnFont(), width() == 480 ? 13.0f : 15.0f) << "ship step " << step;
        sizes.insert(std::round(drawnFont() * 10) / 10);
    }
    // One size for the whole run: a step does not shout or whisper beside the others.
    EXPECT_EQ(sizes.size(), 1u) << "the steps are drawn at " << sizes.size() << " sizes";
    TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
    TkShip::getInstance()->setBoughtParts(0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialBubbleFit,
                         ::testing::Values(std::pair{480, 320}, std::pair{960, 640}, std::pair{1280, 800}),
                         [](const auto& info) { return std::to_string(info.param.first); });

}  // namespace
