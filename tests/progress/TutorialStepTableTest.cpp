// Rome's tutorial, step by step: the bubble, the character and its side, the text, the Next
// button and the arrow each step shows, on a first start and after a restart at that step.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "map/DecorGameObject.h"
#include "map/TentGameObject.h"

using namespace engine;

namespace {

enum Arrow { NoArrow, HudArrow, Parked };
// Where the character stands: beside the bubble, mirrored or not, or where the tutorial put it before.
enum Side { AsBefore, Mirrored, Unmirrored };

struct Step {
    int code;
    int bubble;            // the bubble's frame; 0: the one the tutorial opened with
    const char* character;
    Side side;
    int next;              // 1 shown, 0 hidden, -1 as the step before left it
    Arrow arrow;
    float arrowTurn;       // degrees, when the HUD arrow points
    bool saves;            // writes the progress file
    const char* onMap = nullptr;  // the object the step works on, placed before the start
    bool panel = false;           // the stall's product panel is open
};

const Step kSteps[] = {
    // code, bubble, character, side, Next, arrow, turn, writes the progress file, on the map, panel
    {1, 6, "1.png", Unmirrored, 1, Parked, 0, true},
    {2, 0, "4.png", Mirrored, -1, Parked, 0, false},
    {3, 0, "4.png", AsBefore, -1, Parked, 0, false},
    {4, 4, "Pilko_3.png", Unmirrored, 1, Parked, 0, true},
    {5, 5, "Pilko_2.png", Unmirrored, 0, Parked, 0, true, "o9"},  // the map arrow points at the stall
    {6, 5, "Pilko_1.png", Unmirrored, 0, Parked, 0, false, nullptr, true},  // over the stall's panel
    {7, 5, "Pilko_2.png", Unmirrored, 0, Parked, 0, false, nullptr, true},
    {8, 4, "1.png", Unmirrored, 1, HudArrow, 90, true},      // at the tickets counter
    {9, 2, "2.png", Unmirrored, 0, Parked, 0, true, "o13"},  // the map arrow points at the decoration
    {10, 5, "3.png", Unmirrored, 1, Parked, 0, true},
    {11, 4, "Hollick1.png", Unmirrored, 0, HudArrow, 0, true},  // above the shop button
    {15, 5, "Hollick2.png", Unmirrored, 0, NoArrow, 0, false},
    {16, 5, "Hollick1.png", Unmirrored, 0, Parked, 0, true},
    {17, 5, "Hollick1.png", Unmirrored, 1, Parked, 0, true},
    {18, 5, "1.png", Unmirrored, 1, NoArrow, 0, true},
    {19, 5, "4.png", Unmirrored, 0, HudArrow, 90, true},  // at the first quest icon
    {20, 0, "2.png", Unmirrored, 0, NoArrow, 0, false},
    {21, 8, "4.png", Unmirrored, 0, HudArrow, -90, true},  // at the city button; Next after 3 s
    {55, 4, "4.png", Unmirrored, 1, Parked, 0, false},
};

class TutorialSteps : public TutorialFixture {
  protected:
    void fresh() {
        MapLayer::getInstance()->setTutorialController(nullptr);
        AlertViewController::clearQueue();
        GameController::destroyInstance();
        MapLayer::destroyInstance();
        AutoreleasePool::shared().drain();
        TutorialFixture::TearDown();
        TutorialFixture::SetUp();
    }
    void expectShown(const Step& s) {
        TutorialController* t = tutorial();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getcurrentStep(), s.code);
        EXPECT_EQ(text(), "step " + std::to_string(s.code));
        EXPECT_EQ(t->getBubbleFrame(), s.bubble ? s.bubble : 4);
        EXPECT_TRUE(t->getBubble()->isVisible());
        EXPECT_EQ(t->getCharacterName(), s.character);
        EXPECT_TRUE(t->getCharacter()->isVisible());
        if (s.side != AsBefore) {
            Sprite* c = t->getCharacter();
            EXPECT_EQ(c->isFlipX(), s.side == Mirrored);
            const float k = 0.85f;
            const Point b = t->getBubble()->getPosition();
            const float cw = c->getContentSize().width;
            EXPECT_FLOAT_EQ(c->getPosition().x,
                            b.x - (t->getBubble()->getContentSize().width / 2 + cw / 2) * k);
            EXPECT_FLOAT_EQ(c->getPosition().y, b.y - cw * 0.125f * k);
        }
        if (s.next >= 0) {
            EXPECT_EQ(t->getNextButton()->isVisible(), s.next == 1);
        }
        Sprite* arrow = t->getHudArrow();
        const bool parked = arrow->getPosition() == Point(-100, -100);
        switch (s.arrow) {
            case NoArrow:
                EXPECT_TRUE(!arrow->isVisible() || parked);
                break;
            case Parked:
                EXPECT_TRUE(parked) << arrow->getPosition().x << ", " << arrow->getPosition().y;
                break;
            case HudArrow:
                EXPECT_TRUE(arrow->isVisible());
                EXPECT_FALSE(parked);
                EXPECT_FLOAT_EQ(arrow->getRotation(), s.arrowTurn);
                EXPECT_GT(arrow->numberOfRunningActions(), 0u) << "it bounces";
                break;
        }
        EXPECT_TRUE(mask()->isVisible());
    }
};

TEST_F(TutorialSteps, EachStepShowsItsBubbleCharacterNextAndArrow) {
    for (const Step& s : kSteps) {
        for (bool restart : {false, true}) {
            // A restart drops the panel steps 6 and 16, whose panel is gone: tested below.
            if (restart && (s.code == 6 || s.code == 16)) continue;
            SCOPED_TRACE(std::to_string(s.code) + (restart ? " after a restart" : " on a first start"));
            fresh();
            GameObject* object = nullptr;
            if (s.onMap) {
                // Any placed object with the id will do; this one is still collecting.
                object = new DecorGameObject(2, 2, s.onMap, "");
                object->setObjectState(2);
                model()->objectList->addObject(object);
                BaseGameLayer::getLayer()->addChild(object, 120);
                object->release();
            }
            Node* panel = nullptr;
            if (s.panel) {
                panel = Node::create();
                UILayer::getLayer()->setObjectPanel(panel, false);
            }
            const Steps steps = {{s.code, "step " + std::to_string(s.code)}, {3, "after"}};
            writeSteps(stepsXml(steps));
            if (restart) {
                writeProgress("Rome", progressJson(steps));
                model()->continueTutorialSteps();
            } else {
                model()->launchTutorial();
                // A first start writes no progress file of its own: only a step that saves does.
                EXPECT_EQ(exists(TutorialController::progressFilePath("Rome")), s.saves);
            }
            expectShown(s);
            if (panel) {
                EXPECT_NE(panel->getChildByTag(UILayer::kTutorialArrowTag), nullptr) << "the panel's pointer";
            }
            if (object) {
                // Lifted above the mask; the decoration step also makes it ready to collect, with
                // its ticket bubble, and mirrors the arrow.
                EXPECT_EQ(tutorial()->highlightedObject, object);
                EXPECT_EQ(object->getZOrder(), 1611);
                EXPECT_TRUE(tutorial()->getMapArrow()->isVisible());
                const bool collect = s.code == 9;
                EXPECT_EQ(object->getObjectState(), collect ? 3 : 2);
                EXPECT_EQ(object->getChildByTag(GameObject::kBubbleTag) != nullptr, collect);
                EXPECT_EQ(tutorial()->getMapArrow()->isFlipX(), collect);
            }
        }
    }
}

// What a step takes over from the ones before it: the stall step leaves the stall highlighted and
// tapped, the tent step leaves the character mirrored, and the HUD is left with its top bar hidden
// but its quest column and bottom menu shown.
// Each step then sets the HUD, the objects, the bubble and the character it names, and leaves the
// rest as they were.
TEST_F(TutorialSteps, AfterTheStallAndTentStepsEachStepSetsWhatItNamesAndKeepsTheRest) {
    struct Hud {
        bool top, quests, bottom;
        bool shopOnly = false;  // the bottom menu holds the shop button alone
    };
    constexpr Hud kFull{true, false, false};   // items shown, quest column and bottom menu hidden
    constexpr Hud kBare{false, false, false};  // quest column and bottom menu hidden
    constexpr Hud kAsBefore{false, true, true};
    struct Case {
        int code;
        Hud hud;
        const char* highlighted;  // the object left highlighted, or none
        const char* current;      // the object left as the tap target, or none
        int bubble;               // the bubble's frame; the stall step's is 5
        const char* character;    // the character's picture; the stall step's is "Pilko_2.png"
        bool shown = true;        // the character and bubble are on screen
        bool says = true;         // the bubble holds the step's text
        bool places = true;       // it stands the character unmirrored beside the bubble
    } cases[] = {
        {1, kFull, "o9", "o9", 6, "1.png"},
        {4, kFull, "o9", "o9", 4, "Pilko_3.png"},
        {5, kFull, "o9", "o9", 5, "Pilko_2.png"},
        {6, kBare, "o9", nullptr, 5, "Pilko_1.png", false, false},  // its text waits for the stall's panel
        {7, kBare, "o9", nullptr, 5, "Pilko_2.png", false, false},
        {8, kFull, nullptr, "o9", 4, "1.png"},
        {9, kFull, "o13", "o13", 2, "2.png"},
        {10, kFull, nullptr, nullptr, 5, "3.png"},
        {11, {true, false, true, true}, nullptr, nullptr, 4, "Hollick1.png"},
        {12, {true, true, true}, nullptr, "o9", 5, "Pilko_2.png"},
        {13, kAsBefore, "o9", "o9", 5, "Pilko_2.png", false, false, false},  // 13 and 14 show nothing
        {14, kAsBefore, "o9", "o9", 5, "Pilko_2.png", false, false, false},
        {15, kBare, "o9", nullptr, 5, "Hollick2.png"},
        {16, kBare, "o9", nullptr, 5, "Hollick1.png"},
        {17, kBare, nullptr, nullptr, 5, "Hollick1.png"},
        {18, kAsBefore, "o9", "o9", 5, "1.png"},
        {19, kAsBefore, "o9", "o9", 5, "4.png"},
        {20, kAsBefore, "o9", "o9", 5, "2.png"},
        {21, kAsBefore, nullptr, "o9", 8, "4.png"},
        // a code without a step of its own still lifts the object
        {23, kAsBefore, "o9", "o9", 5, "Pilko_2.png", false, false, false},
        {55, kAsBefore, "o9", "o9", 4, "Pilko_2.png"},
        // its text is set, then every tutorial figure hidden
        {56, kAsBefore, "o9", "o9", 4, "4.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fresh();
        for (const char* id : {"o9", "o13"}) {
            GameObject* object = std::string(id) == "o9"
                                     ? static_cast<GameObject*>(new TentGameObject(2, 2, id, ""))
                                     : new DecorGameObject(2, 2, id, "");
            model()->objectList->addObject(object);
            BaseGameLayer::getLayer()->addChild(object, 120);
            object->release();
        }
        writeSteps(stepsXml({{5, "the stall"}, {2, "the tent"}, {c.code, "the step"}, {3, "after"}}));
        model()->launchTutorial();
        ASSERT_NE(tutorial(), nullptr);
        ASSERT_EQ(tutorial()->getcurrentStep(), 5);
        tutorial()->okButtonAction();
        tutorial()->update();
        ASSERT_TRUE(tutorial()->getCharacter()->isFlipX()) << "the tent step mirrors the character";
        UILayer* hud = UILayer::getLayer();
        hud->hideUIItems();
        hud->setQuestColumnVisible(true);
        hud->setBottomMenuVisible(true);

        tutorial()->okButtonAction();
        tutorial()->update();
        ASSERT_EQ(tutorial()->getcurrentStep(), c.code);
        EXPECT_EQ(hud->getTrain()->isVisible(), c.hud.top);
        EXPECT_EQ(hud->isQuestColumnVisible(), c.hud.quests);
        EXPECT_EQ(hud->isBottomMenuVisible(), c.hud.bottom);
        EXPECT_EQ(hud->isShopIconMenu(), c.hud.shopOnly);
        if (c.hud.shopOnly) {
            EXPECT_FALSE(hud->getDesignItem()->isVisible());
            EXPECT_FALSE(hud->getCityItem()->isVisible());
        }
        EXPECT_EQ(tutorial()->getCharacter()->isFlipX(), !c.places);
        const auto id = [](GameObject* object) {
            return object ? object->getObjectId() : std::string("none");
        };
        EXPECT_EQ(id(tutorial()->highlightedObject), c.highlighted ? c.highlighted : "none");
        EXPECT_EQ(id(tutorial()->tapTargetObject), c.current ? c.current : "none");
        EXPECT_EQ(tutorial()->getBubbleFrame(), c.bubble);
        EXPECT_EQ(tutorial()->getBubble()->isVisible(), c.shown);
        EXPECT_EQ(tutorial()->getCharacter()->isVisible(), c.shown);
        if (c.says) {
            EXPECT_EQ(text(), "the step");
        }
        EXPECT_EQ(tutorial()->getCharacterName(), c.character);
        // Only the placing step takes the map arrow off the stall.
        EXPECT_EQ(tutorial()->getMapArrow()->isVisible(), c.code != 15);
        if (GameObject* lifted = tutorial()->highlightedObject) {
            EXPECT_EQ(lifted->getZOrder(), 1611) << "above the mask";
        }
    }
}

// The stall and decoration steps need their object on the map; without it the step is passed over.
TEST_F(TutorialSteps, AStepWhoseObjectIsMissingIsPassedOver) {
    for (int code : {5, 9}) {
        SCOPED_TRACE(code);
        fresh();
        writeSteps(stepsXml({{code, "the object"}, {3, "after"}}));
        model()->launchTutorial();
        ASSERT_NE(tutorial(), nullptr);
        EXPECT_EQ(tutorial()->getcurrentStep(), 3);
        EXPECT_EQ(text(), "after");
        EXPECT_EQ(tutorial()->getSteps()->count(), 1u);
    }
}

TEST_F(TutorialSteps, ARestartAtAPanelStepBringsBackTheStepAfterIt) {
    for (int code : {6, 16}) {
        SCOPED_TRACE(code);
        fresh();
        const Steps steps = {{code, "the panel"}, {3, "after"}};
        writeSteps(stepsXml(steps));
        writeProgress("Rome", progressJson(steps));
        model()->continueTutorialSteps();
        ASSERT_NE(tutorial(), nullptr);
        EXPECT_EQ(tutorial()->getcurrentStep(), 3);
        EXPECT_EQ(text(), "after");
    }
}

TEST_F(TutorialSteps, TheCityStepShowsNextOnlyAfterThreeSeconds) {
    writeSteps(stepsXml({{21, "step 21"}, {22, "end"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    stepFrames(29, 0.1f);
    EXPECT_FALSE(tutorial()->getNextButton()->isVisible());
    stepFrames(2, 0.1f);
    EXPECT_TRUE(tutorial()->getNextButton()->isVisible());
}

TEST_F(TutorialSteps, TheQuestStepMovesTheNextBubbleUntilStepTwenty) {
    writeSteps(stepsXml({{19, "quest"}, {18, "moved"}, {20, "cleared"}, {17, "back"}}));
    model()->launchTutorial();
    EXPECT_TRUE(tutorial()->isQuestStepShown());
    const Size win = Director::getInstance()->getWinSize();
    struct After {
        const char* text;
        float x, y;  // the bubble, in window fractions
    } afters[] = {{"moved", 0.53f, 0.6f}, {"cleared", 0.53f, 0.6f}, {"back", 0.54f, 0.63f}};
    for (const After& a : afters) {
        SCOPED_TRACE(a.text);
        tutorial()->removeCurrentStep();
        tutorial()->update();
        EXPECT_EQ(text(), a.text);
        // Step 20 keeps the bubble it was shown on; the next bubble sits by the flag it cleared.
        EXPECT_FLOAT_EQ(tutorial()->getBubble()->getPosition().x, win.width * a.x);
        EXPECT_FLOAT_EQ(tutorial()->getBubble()->getPosition().y, win.height * a.y);
    }
    EXPECT_FALSE(tutorial()->isQuestStepShown());
}

}  // namespace

namespace {

class TutorialArrowByWidth : public TutorialFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    int width() const override { return GetParam().first; }
    int height() const override { return GetParam().second; }
};

// Step 8 points at the tickets counter: at its right end less 20 points, 15 higher on the two
// widest windows; the arrow is drawn smaller on the smallest window.
TEST_P(TutorialArrowByWidth, TheTicketsStepPointsAtTheCounter) {
    writeSteps(stepsXml({{8, "tickets"}, {3, "after"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    Label* tickets = UILayer::getLayer()->getTicketsLabel();
    ASSERT_NE(tickets, nullptr);
    const Point counter = UILayer::getLayer()->convertToNodeSpace(
        tickets->getParent()->convertToWorldSpace(tickets->getPosition()));
    const bool widest = width() == 1024 || width() == 1280;
    Sprite* arrow = tutorial()->getHudArrow();
    // The arrow bounces 10 points sideways from there, starting at its place.
    EXPECT_NEAR(arrow->getPosition().x, counter.x + tickets->getContentSize().width - 20, 10.01);
    EXPECT_FLOAT_EQ(arrow->getPosition().y, counter.y + (widest ? 15 : 0));
    EXPECT_FLOAT_EQ(arrow->getScale(), width() == 480 ? 0.5f : 0.8f);
    EXPECT_FLOAT_EQ(tutorial()->getMapArrow()->getScale(), width() == 480 ? 0.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Widths, TutorialArrowByWidth,
                         ::testing::Values(std::pair{480, 320}, std::pair{960, 640}, std::pair{1024, 768},
                                           std::pair{1280, 800}));

}  // namespace
