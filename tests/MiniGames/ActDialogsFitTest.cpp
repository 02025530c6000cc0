// The cannon act's screens over the generated package at the three window sizes: the texts and
// buttons of each dialog lie on its panel and in the window, and no text stands over another or
// half under a button. (The act's offer over the circus is in the circus dialogs' table.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameDialogKit.h"
#include "MiniGames/CannonGame/Classes/PauseScreenMenu.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "shell/GameScoreDetails.h"
#include "support/FitTable.h"
#include "support/PanelFit.h"

namespace {

using fittable::Opened;
using fittable::Size2;

class ActDialogsFit;

// One screen to test: the name goes into the case name and the screenshot file, and the function
// brings the screen up and records in Opened what to check.
struct Row {
    const char* name;
    std::function<void(ActDialogsFit&, Opened&)> open;
};

// Declared ahead of the fixture and defined after it, because the row functions use the fixture's
// members and need the complete class.
const std::vector<Row>& rows();

// Each case is a pair of row index and window size. The using declarations make the fixture
// members public here, since the row functions are plain lambdas outside the class.
class ActDialogsFit : public MiniGameFixture, public ::testing::WithParamInterface<std::tuple<int, Size2>> {
public:
    using MiniGameFixture::makeLiveWorld;
    using MiniGameFixture::root;
    using MiniGameFixture::run;
    using MiniGameFixture::world;

    LevelSelection* selection() { return world->levelSelection; }
    // Presses the selection's open dialog's button of this tag.
    void press(int tag) {
        // Fetched anew for each press, because a press can replace the open dialog. A failed
        // ASSERT leaves just this method, so a caller that must stop with it needs
        // ASSERT_NO_FATAL_FAILURE.
        const minigame::Dialog& d = selection()->getDialog();
        ASSERT_NE(d.menu, nullptr) << "no dialog open for tag " << tag;
        engine::Node* item = d.menu->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << "no button " << tag << " in dialog " << selection()->getDialogState();
        selection()->confirmationAction(item);
    }
    static void onDialog(const minigame::Dialog& d, Opened& o) { fittable::onPanel(o, d.panel); }
    // The level grid up after PERFORMANCE and PERFORM.
    void toGrid() {
        makeLiveWorld();
        // With no tutorial pending, the rows reach the plain screens; the tutorial-card row turns
        // it on again by itself.
        world->tutorialPending = 0;
        ASSERT_NE(selection(), nullptr);
        press(9);
        // Looked up in the dialog that the first press opened, so the two presses cannot change
        // places.
        press(3);
        // A null panel means that no dialog is left in front of the grid.
        ASSERT_EQ(selection()->getDialog().panel, nullptr);
    }
    // A rehearsal of level 3 under way.
    void showUnderWay() {
        makeLiveWorld();
        // Chooses a rehearsal; this and the level number are set before onReplay starts the show.
        MiniGameController::getInstance()->setIsPerformance(false);
        world->tutorialPending = 0;
        world->levelNumber = 3;
        world->resetGameTimer();
        world->onReplay();
        run(4.3f);
        world->removePilko();
    }
    PauseScreenMenu* pause() {
        // The menu is fetched after the pause call that should bring it up. Callers check the
        // result for null before they use it.
        root->pauseScreen();
        return root->getPauseMenu();
    }
};

const std::vector<Row>& rows() {
    // Built at the first call, so the suites below can ask for its size without depending on the
    // order of static initialization. Cases refer to rows by index, and a new row joins the
    // Screens suite without further changes.
    static const std::vector<Row> table = {
        {"mode",
         [](ActDialogsFit& t, Opened& o) {
             t.makeLiveWorld();
             ASSERT_NE(t.selection(), nullptr);
             ActDialogsFit::onDialog(t.selection()->getDialog(), o);
         }},
        {"performance",
         [](ActDialogsFit& t, Opened& o) {
             t.makeLiveWorld();
             ASSERT_NE(t.selection(), nullptr);
             t.press(9);  // PERFORMANCE
             ActDialogsFit::onDialog(t.selection()->getDialog(), o);
         }},
        {"levels",
         [](ActDialogsFit& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.toGrid());
             // The grid has no dialog panel, so the screen layer is checked against the window
             // instead.
             fittable::onWindow(o, t.selection()->getScreenLayer());
             // Each level's number stands inside its circle: an open level's on its button, a
             // locked one's over the cross at its place.
             std::vector<engine::Node*> crosses;
             // The crosses are told from the layer's other sprites by their z-order of 4. If that
             // order changes in the level selection, locked levels find no circle here.
             for (engine::Node* child : o.root->getChildren())
                 if (dynamic_cast<engine::Sprite*>(child) && child->getZOrder() == 4) crosses.push_back(child);
             panelfit::Found found;
             panelfit::collect(o.root, found);
             int numbers = 0;
             for (engine::Label* label : found.labels) {
                 const std::string& s = label->getString();
                 // Keeps labels made of digits alone: "7" counts as a level number, while "Level
                 // 7" or an empty label is passed over.
                 if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) continue;
                 const engine::Rect text = panelfit::textOf(label);
                 // A number inside a menu item belongs to an open level and has that item as its
                 // circle. Otherwise the loop below takes the first cross less than one unit away
                 // from the label.
                 engine::Node* circle = dynamic_cast<engine::MenuItem*>(label->getParent()) ? label->getParent() : nullptr;
                 for (engine::Node* cross : crosses)
                     if (!circle && cross->getPosition().distance(label->getPosition()) < 1) circle = cross;
                 ASSERT_NE(circle, nullptr) << "level " << s << " has no circle";
                 ++numbers;
                 const engine::Rect round = panelfit::boxOf(circle);
                 // Compares the horizontal extent alone. With a circle from 100 to 140, a text
                 // from 110 to 130 passes and one from 95 to 120 fails.
                 EXPECT_TRUE(text.getMinX() >= round.getMinX() && text.getMaxX() <= round.getMaxX())
                     << "level " << s << " at " << panelfit::describe(text) << " runs past its circle "
                     << panelfit::describe(round);
             }
             // Without this count the loop would pass on a grid that shows no numbers at all.
             EXPECT_EQ(numbers, 10);
         }},
        {"tutorial-card",
         [](ActDialogsFit& t, Opened& o) {
             ASSERT_NO_FATAL_FAILURE(t.toGrid());
             // Must follow toGrid, which clears the flag.
             t.world->tutorialPending = 1;
             engine::Node* cells = t.selection()->getScreenLayer()->getChildByTag(1000);
             ASSERT_NE(cells, nullptr);
             ASSERT_FALSE(cells->getChildren().empty());
             // Calls the level handler directly with the first cell, as a tap on it would; the
             // overlay is expected right after.
             t.selection()->levelValue(cells->getChildren()[0]);
             ASSERT_NE(t.world->tutorialOverlay, nullptr);
             fittable::onWindow(o, t.world->tutorialOverlay);
             // The card is one plain picture: its words stand across its middle.
             panelfit::Found found;
             panelfit::collect(o.root, found);
             ASSERT_FALSE(found.labels.empty());
             const engine::Rect words = panelfit::textOf(found.labels[0]);
             // The tolerance is a share of the panel's width, so it grows with the window: on a
             // panel 500 wide the words may stand 10 off the middle.
             EXPECT_NEAR(words.getMidX(), o.screen.panel.getMidX(), 0.02f * o.screen.panel.size.width)
                 << "the card's words at " << panelfit::describe(words) << " stand off its middle";
         }},
        {"show-hud",
         [](ActDialogsFit& t, Opened& o) {
             // The show's own texts over the playfield: "Score", the points, the clock, the pause button.
             t.showUnderWay();
             // Set before the labels are gathered, so the points are measured with this score and
             // not with a fresh show's.
             t.root->setScoreValue(1250, 0);
             fittable::onWindow(o, t.root);
             // Limits the check to visible labels that are direct children of the root; labels
             // deeper in the tree are not added to the list.
             for (engine::Node* child : t.root->getChildren())
                 if (auto* label = dynamic_cast<engine::Label*>(child); label && panelfit::shown(label))
                     o.only.push_back(label);
             EXPECT_GE(o.only.size(), 3u) << "the caption, the points and the clock";
         }},
        {"end-of-show-photo",
         [](ActDialogsFit& t, Opened& o) {
             // The clock ran out with the performer in the air: the photo comes up under the words.
             t.showUnderWay();
             engine::Label* end = t.root->getEndOfShowLabel();
             ASSERT_NE(end, nullptr);
             // Shown by hand, so the row need not wait for the clock to run out.
             end->setVisible(true);
             t.root->getPerfectPose(t.world);
             t.run(1.2f);  // the flash fades, the photo turns in
             // Proves that the photo is really up; without it the words would have nothing to be
             // hidden by, and the next check would mean little.
             ASSERT_NE(t.root->getChildByTag(105), nullptr) << "no photo";
             const engine::Rect seen = panelfit::drawnBox(end), words = panelfit::textOf(end);
             // Compares the part of the words that is drawn with their full width: words 200 wide
             // must show more than 160.
             EXPECT_GT(seen.size.width, 0.8f * words.size.width)
                 << "of \"End of Show\" at " << panelfit::describe(words) << " only " << panelfit::describe(seen)
                 << " shows";
             fittable::onWindow(o, end->getParent());
             o.only = {end};
         }},
        {"score-card",
         [](ActDialogsFit& t, Opened& o) {
             t.showUnderWay();
             // Puts the world in its finished state directly instead of playing the show to its
             // end. The score card comes after a delay, so time has to run before it is looked up.
             t.world->secondsLeft = 0;
             t.world->showOver = true;
             t.world->setPageAfterDelay();
             t.run(1.2f);
             ASSERT_NE(t.world->scoreCard, nullptr);
             ActDialogsFit::onDialog(t.world->scoreCard->getDialog(), o);
         }},
        {"pause",
         [](ActDialogsFit& t, Opened& o) {
             t.showUnderWay();
             PauseScreenMenu* menu = t.pause();
             ASSERT_NE(menu, nullptr);
             // The pause menu itself is checked against the window, while the two rows after it
             // check the dialogs it opens against their panels.
             fittable::onWindow(o, menu->getScreenLayer());
         }},
        {"pause-return",
         [](ActDialogsFit& t, Opened& o) {
             t.showUnderWay();
             PauseScreenMenu* menu = t.pause();
             ASSERT_NE(menu, nullptr);
             // Called without a sender, in place of a tap on the button; the dialog it opens is
             // read from the menu afterwards.
             menu->GoToSocialGame(nullptr);
             ActDialogsFit::onDialog(menu->getDialog(), o);
         }},
        {"pause-level",
         [](ActDialogsFit& t, Opened& o) {
             t.showUnderWay();
             PauseScreenMenu* menu = t.pause();
             ASSERT_NE(menu, nullptr);
             menu->GoToLevel(nullptr);
             ActDialogsFit::onDialog(menu->getDialog(), o);
         }},
    };
    return table;
}

TEST_P(ActDialogsFit, TextsAndButtonsLieOnThePanel) {
    // at() throws on an index outside the table, so a row that rowNamed did not find ends in an
    // exception rather than a stray read.
    const Row& row = rows().at(static_cast<std::size_t>(std::get<0>(GetParam())));
    const auto [width, height] = std::get<1>(GetParam());
    // The window size, the record and the balances are in place before the row builds its screen,
    // so what it lays out does not depend on an earlier case.
    useWindow(width, height);
    installRecord({});
    GameScoreDetails::getInstance()->setTickets(100);
    GameScoreDetails::getInstance()->setBananas(5);
    Opened opened;
    // Stops here if a row failed fatally, since what it recorded may then be incomplete.
    ASSERT_NO_FATAL_FAILURE(row.open(*this, opened));
    ASSERT_NE(opened.root, nullptr);
    // Draws a frame first, so the picture saved below shows the screen the row opened.
    engine::Director::getInstance()->drawScene();
    const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS");
    // Gives names such as "pause-800.png". The height is left out, so sizes used for one row need
    // different widths to keep their pictures apart.
    const std::string shot = std::string(row.name) + "-" + std::to_string(width) + ".png";
    // Saved before the fit check, so a case that fails there still leaves its picture.
    EXPECT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG((folder ? std::string(folder) + "/" : scratchDir()) + shot));
    fittable::check(opened);
}

// Pairs each row with each size. Range leaves out its end, so ten rows give the indices 0 to 9.
INSTANTIATE_TEST_SUITE_P(Screens, ActDialogsFit,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(rows().size())), fittable::sizes()),
                         [](const ::testing::TestParamInfo<std::tuple<int, Size2>>& info) {
                             // Case names must be unique within a suite, and this one is made from
                             // the row and the width.
                             return fittable::caseName(rows().at(static_cast<std::size_t>(std::get<0>(info.param))).name,
                                                       std::get<1>(info.param).first);
                         });

// The show's own texts at the widths between ("Score" was cut at the window's top at 800 x 480).
int rowNamed(const std::string& name) {
    // Finds the index by name, so the suite below survives a reordering of the table; an unknown
    // name gives -1.
    for (std::size_t i = 0; i < rows().size(); ++i)
        if (name == rows()[i].name) return static_cast<int>(i);
    return -1;
}
// Its own prefix keeps these three cases apart from those of the Screens suite, which run the same
// row at other sizes.
INSTANTIATE_TEST_SUITE_P(ScreensBetween, ActDialogsFit,
                         ::testing::Combine(::testing::Values(rowNamed("show-hud")),
                                            ::testing::Values(Size2{800, 480}, Size2{854, 480}, Size2{1024, 600})),
                         [](const ::testing::TestParamInfo<std::tuple<int, Size2>>& info) {
                             return fittable::caseName(rows().at(static_cast<std::size_t>(std::get<0>(info.param))).name,
                                                       std::get<1>(info.param).first);
                         });

}  // namespace
