/*
 * Checks three dialogs that greet the player: the daily reward ladder, the earnings made while
 * away, and the welcome with its balloons. Each test starts on the circus map, requests a dialog
 * with a dictionary of texts, and finds the parts by walking the node tree and comparing textures,
 * texts and z-orders. It then presses OK, runs a frame, and expects no dialog shown and the game
 * back in its circus state.
 */
#include <map>

#include "DialogFixture.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "progress/TutorialController.h"

namespace {

class GreetingDialog : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
    }
    // Compares texture pointers, which works because the cache hands back the same texture for a
    // file it has already loaded. A null sprite gives false, so callers can pass the result of a
    // failed cast.
    static bool shows(engine::Sprite* sprite, const std::string& file) {
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }
    // One box of the daily ladder as the player reads it.
    struct Box {
        // The pointers are borrowed from the dialog's tree and are valid only while it is open. A
        // part that isn't found stays null or empty, so a missing amount compares equal to "".
        engine::Sprite* box = nullptr;
        std::string caption, amount;
        engine::Sprite* mark = nullptr;
    };
    // The ladder's boxes by day: a box lies at z-order 16 - day.
    static std::map<int, Box> ladder(AlertViewController* dialog) {
        std::map<int, Box> boxes;
        engine::Node* panel = panelOf(dialog);
        if (!panel) return boxes;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Z-order 15 gives day 1 and z-order 11 gives day 5. Sprites whose z-order falls
            // outside 11 to 15 are not boxes and are skipped.
            const int day = 16 - child->getZOrder();
            if (!sprite || day < 1 || day > 5) continue;
            Box& box = boxes[day];
            box.box = sprite;
            for (engine::Node* part : sprite->getChildren()) {
                // The label at z-order 10 is the caption, and a label at another z-order is the
                // amount.
                if (auto* label = dynamic_cast<engine::Label*>(part)) {
                    (part->getZOrder() == 10 ? box.caption : box.amount) = label->getString();
                } else if (auto* mark = dynamic_cast<engine::Sprite*>(part)) {
                    box.mark = mark;
                }
            }
        }
        return boxes;
    }
    // The day travels as text, which lets a test pass values outside the ladder such as "0" or
    // "9".
    AlertViewController* dailyReward(const std::string& day) {
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString(day, "dayValue");
        return request(AlertTypeDailyReward, data);
    }
};

}  // namespace

// Days before today show tickets and their amount, today a check mark, tomorrow tickets without an
// amount, and later days a question mark. Day 5 pays 1000 instead of 500 and has box pictures of
// its own. Day "0" leaves the whole ladder in the future, without even a "Tomorrow", and day "9"
// puts all of it in the past.
TEST_F(GreetingDialog, DailyLadderMarksTodayTomorrowAndThePaidDays) {
    struct Day {
        const char* caption;
        const char* box;
        const char* mark;
        const char* amount;
    };
    const char* kEmpty = "Alerts/Empty_Box.png";
    const char* kLast = "Alerts/Empty_Box_Normal.png";
    const char* kTickets = "Alerts/ticketsIconForQuest.png";
    const char* kQuestion = "Alerts/Question_Mark.png";
    const char* kCheck = "Alerts/Check_Mark.png";
    struct Case {
        const char* day;
        Day days[5];
        const char* footer;  // empty: no footer
    } cases[] = {
        {"1",
         {{"Today", "Alerts/Today.png", kCheck, "x500"},
          {"Tomorrow", "Alerts/Tomorrow.png", kTickets, ""},
          {"Day 3", kEmpty, kQuestion, ""},
          {"Day 4", kEmpty, kQuestion, ""},
          {"Day 5", kLast, kQuestion, ""}},
         "Today's reward is 500 tickets"},
        {"4",
         {{"Day 1", kEmpty, kTickets, "x500"},
          {"Day 2", kEmpty, kTickets, "x500"},
          {"Day 3", kEmpty, kTickets, "x500"},
          {"Today", "Alerts/Today.png", kCheck, "x500"},
          {"Tomorrow", "Alerts/Tomorrow_1.png", kTickets, ""}},
         "Today's reward is 500 tickets"},
        {"5",
         {{"Day 1", kEmpty, kTickets, "x500"},
          {"Day 2", kEmpty, kTickets, "x500"},
          {"Day 3", kEmpty, kTickets, "x500"},
          {"Day 4", kEmpty, kTickets, "x500"},
          {"Today", "Alerts/Today_1.png", kCheck, "x1000"}},
         "Today's reward is 1000 tickets"},
        // A damaged save: no day is today's and no reward is announced.
        {"0",
         {{"Day 1", kEmpty, kQuestion, ""},
          {"Day 2", kEmpty, kQuestion, ""},
          {"Day 3", kEmpty, kQuestion, ""},
          {"Day 4", kEmpty, kQuestion, ""},
          {"Day 5", kLast, kQuestion, ""}},
         ""},
        {"9",
         {{"Day 1", kEmpty, kTickets, "x500"},
          {"Day 2", kEmpty, kTickets, "x500"},
          {"Day 3", kEmpty, kTickets, "x500"},
          {"Day 4", kEmpty, kTickets, "x500"},
          {"Day 5", kLast, kTickets, "x1000"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("day ") + c.day);
        // Each case starts with an empty queue, no dialog layers and the circus state, even if the
        // case before it failed to close its dialog.
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        AlertViewController* dialog = dailyReward(c.day);
        const auto boxes = ladder(dialog);
        // The keys can only be 1 to 5, so five entries mean that each day is there and at(k) below
        // cannot throw.
        ASSERT_EQ(boxes.size(), 5u);
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            const Box& box = boxes.at(k);
            const Day& want = c.days[k - 1];
            EXPECT_EQ(box.caption, want.caption);
            EXPECT_TRUE(shows(box.box, want.box));
            EXPECT_TRUE(shows(box.mark, want.mark));
            EXPECT_EQ(box.amount, want.amount);
        }
        std::vector<std::string> panelTexts;
        for (engine::Label* label : labels(dialog)) panelTexts.push_back(label->getString());
        std::vector<std::string> expected{"Daily Rewards"};
        // An empty footer string means that the title must be the panel's only text. The
        // comparison below also fixes the order, title first.
        if (*c.footer) expected.push_back(c.footer);
        EXPECT_EQ(panelTexts, expected);
        for (engine::Label* label : labels(dialog)) EXPECT_GT(label->getFontSize(), 0);
        // OK closes it.
        press(buttons(dialog).front());
        frame();
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(game->getState(), GameStateCircus);
    }
}

TEST_F(GreetingDialog, EarningsShowTheAmountRightAlignedBeforeTheText) {
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString("ready to be collected.", "messageBody");
    data->setString("70", "offLineBananas");
    AlertViewController* dialog = request(AlertTypeOfflineEarnings, data);
    // Keyed by text, so two labels with the same words would count once. Four entries therefore
    // mean four different texts.
    std::map<std::string, engine::Label*> found;
    for (engine::Label* label : labels(dialog)) found[label->getString()] = label;
    ASSERT_EQ(found.size(), 4u);
    // Has to come before the lookups below, because operator[] on a missing text would insert a
    // null label and the test would then crash on it.
    ASSERT_TRUE(found.count("While You Were Away...") && found.count("Hey there! You have") && found.count("70") &&
                found.count("ready to be collected."));
    EXPECT_EQ(found["70"]->getHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(found["ready to be collected."]->getHorizontalAlignment(), engine::TextHAlignment::Left);
    // Read from the top: the greeting, then the amount, then the text.
    EXPECT_GT(found["Hey there! You have"]->getPositionY(), found["70"]->getPositionY());
    EXPECT_GT(found["70"]->getPositionY(), found["ready to be collected."]->getPositionY());
    press(buttons(dialog).front());
    frame();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

TEST_F(GreetingDialog, WelcomeBalloonsRiseASecondApartAndOkRunsTheTutorialsNextStep) {
    TutorialController* tutorial = TutorialController::create();
    // With two steps queued, a count of one at the end shows that OK used up exactly one of them.
    engine::Array* steps = engine::Array::create();
    steps->addObject(engine::String::create("welcome"));
    steps->addObject(engine::String::create("next"));
    tutorial->setSteps(steps);
    map->setTutorialController(tutorial);
    // Starts above zero, so that the 0 expected after OK can only come from a change.
    game->tutorialStepDelay = 2;

    engine::Dictionary* data = engine::Dictionary::create();
    data->setString("Welcome to your circus!", "message");
    AlertViewController* dialog = request(AlertTypeWelcome, data);
    std::vector<engine::Sprite*> balloons;
    engine::Label* message = nullptr;
    engine::MenuItem* ok = nullptr;
    for (engine::Node* child : dialog->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // Balloons are collected in child order, and the timing check below takes entry i as
        // balloon i + 1, so the dialog must add them by number.
        for (int i = 1; i <= 6; ++i)
            if (shows(sprite, "Numbers/ballon_" + std::to_string(i) + ".png")) balloons.push_back(sprite);
        if (auto* label = dynamic_cast<engine::Label*>(child)) message = label;
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            for (engine::Node* item : menu->getChildren()) ok = dynamic_cast<engine::MenuItem*>(item);
    }
    ASSERT_EQ(balloons.size(), 6u);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Welcome to your circus!");
    EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::Left);
    // The heights are noted before any time is stepped, as the reference for telling which
    // balloons have moved.
    std::vector<float> start;
    for (engine::Sprite* balloon : balloons) start.push_back(balloon->getPositionY());
    // Balloon i starts after i seconds: half a second past each start, it alone has joined.
    stepFrames(5, 0.1f);
    // Each pass looks at second + 0.5 s, well away from the moment a balloon starts, so small
    // errors in the summed 0.1 s steps don't matter. At 0.5 s none has moved, at 2.5 s balloons 1
    // and 2 have, and at 6.5 s all six.
    for (int second = 0; second <= 6; ++second) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(balloons[static_cast<std::size_t>(i)]->getPositionY() > start[static_cast<std::size_t>(i)],
                      i + 1 <= second)
                << "balloon " << i + 1 << " at " << second << ".5 s";
        stepFrames(10, 0.1f);
    }

    ASSERT_NE(ok, nullptr);
    press(ok);
    frame();
    EXPECT_EQ(tutorial->getSteps()->count(), 1u);
    EXPECT_EQ(game->tutorialStepDelay, 0);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(game->getState(), GameStateCircus);
    // Takes this test's own controller off the map again before the fixture is torn down.
    map->setTutorialController(nullptr);
}
