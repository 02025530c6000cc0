/*
 * Runs the invite-friends dialog against files the tests write themselves: a JSON friend list and
 * one PNG per friend in the cache folder. A test starts on the circus map, opens the dialog and
 * lets two seconds pass, since the dialog picks up the files only when its poll runs. What the
 * player would see is then read from the panel's toggles, page label and spinner, while toasts and
 * wall posts are read from the calls recorded by the fixture's java object. The parameterised
 * suite at the end repeats the layout checks at several window sizes and saves screenshots.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "alerts/DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaSpriteCache.h"
#include "net/FacebookHandler.h"
#include "support/PanelFit.h"

namespace {

constexpr const char* kMessage = "Select your friends by tapping on thier profile icons and then tap \"INVITE\". ";

class FriendInvitationTest : public DialogFixture {
  protected:
    // The handler is a singleton and would carry its state into the next test, so it goes here,
    // before the base fixture takes down the rest.
    void TearDown() override {
        FacebookHandler::destroyInstance();
        DialogFixture::TearDown();
    }

    // The list file with friends f0 .. f(count - 1), pictures for the first `pictures` of them.
    // `extra` goes into the array first, as raw JSON.
    // `names` name the first friends in place of "Friend i".
    void writeList(int count, int pictures, const std::string& extra = "", const std::vector<std::string>& names = {}) {
        std::string json = "{\"data\": [" + extra;
        for (int i = 0; i < count; ++i) {
            // With extra text in front, friend 0 needs a comma as well. Without it, the first
            // comma comes before friend 1.
            if (i || !extra.empty()) json += ", ";
            const std::string name =
                i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "Friend " + std::to_string(i);
            // Names go into the JSON unescaped, so a quote or backslash in one would break the
            // list.
            json += "{\"id\": \"f" + std::to_string(i) + "\", \"name\": \"" + name + "\"}";
        }
        // The temporary stream closes at the end of this statement, so the whole list is on disk
        // before a poll can read it.
        std::ofstream(cacheDir() + "FbFriendList.json") << json << "]}";
        for (int i = 0; i < pictures; ++i) writePicture(i);
    }
    void writePicture(int i) {
        // Does nothing when the folder exists, so pictures can be added one by one in the middle
        // of a test.
        std::filesystem::create_directories(cacheDir() + "FBImages");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        // Each friend gets a different red: f0 has 60 and f13 has 229. From f16 on the value would
        // pass 255 and wrap round.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(60 + i * 13), 120, 200, 255));
        const std::string path = cacheDir() + "FBImages/f" + std::to_string(i) + ".png";
        // An EXPECT, not an ASSERT, so that the surface is still freed below when saving fails.
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }

    // Leaves the dialog open but before its first poll, so a list already on disk shows only after
    // poll().
    AlertViewController* open() {
        AlertViewController* dialog = request(AlertTypeInviteFriends, texts("Invite Friends", kMessage));
        frame();
        return dialog;
    }
    // Two seconds pass: the poll runs once.
    void poll() { stepFrames(2, 1.0f); }

    // Gathers the toggles in child order, which the tests use as the friends' order on the page.
    // Fetch them again after turning a page, because the old ones are no longer on the panel.
    static std::vector<engine::MenuItemToggle*> toggles(AlertViewController* dialog) {
        std::vector<engine::MenuItemToggle*> found;
        if (engine::Node* panel = panelOf(dialog))
            for (engine::Node* child : panel->getChildren())
                if (dynamic_cast<engine::Menu*>(child) && child->getTag() == 0)
                    for (engine::Node* item : child->getChildren())
                        if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item)) found.push_back(toggle);
        return found;
    }
    // The arrows are the panel's first two buttons, Invite and Close the next two.
    static engine::MenuItem* button(AlertViewController* dialog, int index) {
        // Index 0 is the right arrow, 1 the left, 2 Invite and 3 Close. An index past the end
        // gives null.
        auto all = buttons(dialog);
        return index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    // Activates the item directly, so no touch position or hit test is involved. The dialog may
    // still refuse the tick, which shows in the selected index.
    static void tap(engine::MenuItemToggle* toggle) { toggle->activate(); }
    static std::string pageLabel(AlertViewController* dialog) {
        return dialog->getFriendPageLabel() ? dialog->getFriendPageLabel()->getString() : std::string();
    }
    // The poll runs only while something on the page is awaited, so this tells whether the dialog
    // counts its page as finished.
    static bool polling(AlertViewController* dialog) {
        return dialog->isScheduled(engine::scheduleSelector(&AlertViewController::UpdateFBFreindList));
    }
    // The list grows over the whole test. An unchanged size after a tap therefore means that the
    // tap raised no new toast.
    std::vector<std::string> toasts() const {
        std::vector<std::string> found;
        for (const auto& call : java->callsTo("showToastMessageJNI")) found.push_back(call.text(0));
        return found;
    }
};

TEST_F(FriendInvitationTest, WaitsForTheListThenPagesTwelveFriendsAtATime) {
    startOnCircusMap();
    AlertViewController* dialog = open();
    ASSERT_NE(panelOf(dialog), nullptr);
    EXPECT_EQ(java->callsTo("handleProgressBar").back().integer(0), 0);
    EXPECT_EQ(pageLabel(dialog), "1/1");
    poll();
    EXPECT_TRUE(toggles(dialog).empty());
    ASSERT_NE(dialog->getFriendLoadingItem(), nullptr);

    // A friend whose id could name no file is not counted.
    writeList(13, 13, R"({"id": "../up", "name": "Bad"})");
    // Thirteen usable friends at twelve a page make two pages. Counting the bad entry would give
    // fourteen, also two pages, so what proves it was dropped is the single friend with tag 12 on
    // page 2.
    poll();
    EXPECT_EQ(pageLabel(dialog), "1/2");
    auto page = toggles(dialog);
    ASSERT_EQ(page.size(), 12u);
    EXPECT_EQ(page.front()->getTag(), 0);
    EXPECT_EQ(page.back()->getTag(), 11);
    // Six to a row, the second row lower than the first.
    EXPECT_EQ(page[0]->getPositionY(), page[5]->getPositionY());
    EXPECT_LT(page[0]->getPositionX(), page[5]->getPositionX());
    EXPECT_GT(page[5]->getPositionY(), page[6]->getPositionY());
    EXPECT_EQ(page[0]->getPositionX(), page[6]->getPositionX());
    EXPECT_FALSE(polling(dialog));
    EXPECT_EQ(dialog->getFriendLoadingItem(), nullptr);

    press(button(dialog, 1));  // left on page 1
    EXPECT_EQ(pageLabel(dialog), "1/2");
    // Turning the page clears the grid and starts the poll again, and the new page's friends
    // appear only once that poll has run.
    press(button(dialog, 0));
    EXPECT_EQ(pageLabel(dialog), "2/2");
    EXPECT_TRUE(toggles(dialog).empty());
    EXPECT_TRUE(polling(dialog));
    poll();
    page = toggles(dialog);
    ASSERT_EQ(page.size(), 1u);
    // The tag is the friend's index in the whole list, not the cell on the page: the first friend
    // of page 2 has 12, not 0.
    EXPECT_EQ(page[0]->getTag(), 12);
    // The page's last friend placed, nobody follows: no spinner in the next cell.
    EXPECT_EQ(dialog->getFriendLoadingItem(), nullptr);
    press(button(dialog, 0));  // right on the last page
    EXPECT_EQ(pageLabel(dialog), "2/2");
    press(button(dialog, 1));
    poll();
    EXPECT_EQ(pageLabel(dialog), "1/2");
    EXPECT_EQ(toggles(dialog).size(), 12u);
}

// Twelve friends fill exactly one page and must not open an empty second one. No friends give
// "1/0", as the current page stays 1 while the page count is zero. In both cases neither arrow may
// move the page.
TEST_F(FriendInvitationTest, PageCountsOfFullAndEmptyLists) {
    struct Case {
        int friends;
        const char* label;
        std::size_t shown;
    };
    for (const Case& c : {Case{12, "1/1", 12}, Case{0, "1/0", 0}}) {
        SCOPED_TRACE(c.friends);
        startOnCircusMap();
        writeList(c.friends, c.friends);
        AlertViewController* dialog = open();
        poll();
        EXPECT_EQ(pageLabel(dialog), c.label);
        EXPECT_EQ(toggles(dialog).size(), c.shown);
        EXPECT_EQ(dialog->getFriendLoadingItem(), nullptr);
        press(button(dialog, 0));
        press(button(dialog, 1));
        EXPECT_EQ(pageLabel(dialog), c.label);
        press(button(dialog, 3));
        EXPECT_FALSE(polling(dialog));
        // Both cases run inside one test, so the singletons are reset by hand before the map is
        // started again.
        resetSingletons();
    }
}

TEST_F(FriendInvitationTest, AMissingPictureHoldsThePageAndABrokenListIsReadAgain) {
    startOnCircusMap();
    // The JSON is cut off, as if the file were still being written. The poll must leave the page
    // as it was and read the file again next time.
    std::ofstream(cacheDir() + "FbFriendList.json") << "{\"data\": [";
    AlertViewController* dialog = open();
    poll();
    EXPECT_EQ(pageLabel(dialog), "1/1");

    writeList(3, 1);
    // Friends f0 and f2 now have pictures but f1 has none. Friends are placed strictly in list
    // order, so f2 has to wait behind f1.
    writePicture(2);
    poll();
    ASSERT_EQ(toggles(dialog).size(), 1u);
    engine::Node* loading = dialog->getFriendLoadingItem();
    ASSERT_NE(loading, nullptr);
    // The spinner waits in the second cell, where the held-up friend goes.
    EXPECT_GT(loading->getPositionX(), toggles(dialog)[0]->getPositionX());
    const float waitingX = loading->getPositionX();
    poll();
    EXPECT_EQ(toggles(dialog).size(), 1u);

    // One poll now places both f1 and the waiting f2, with f1 in the cell where the spinner stood.
    writePicture(1);
    poll();
    auto page = toggles(dialog);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[1]->getPositionX(), waitingX);
}

TEST_F(FriendInvitationTest, TwoTicksAtMostKeptAcrossPages) {
    startOnCircusMap();
    writeList(13, 13);
    AlertViewController* dialog = open();
    poll();
    auto page = toggles(dialog);
    ASSERT_EQ(page.size(), 12u);
    tap(page[3]);
    tap(page[4]);
    // The third tick is refused: a toast appears and the toggle falls back to index 0.
    tap(page[5]);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Hey, You can select maximum 2 friends."});
    EXPECT_EQ(page[5]->getSelectedIndex(), 0u);
    tap(page[4]);  // untick: room for another
    tap(page[5]);
    EXPECT_EQ(toasts().size(), 1u);

    // Going to page 2 and back builds new toggles, so the ticks on 3 and 5 survive only if the
    // dialog keeps them apart from the items.
    press(button(dialog, 0));
    poll();
    press(button(dialog, 1));
    poll();
    page = toggles(dialog);
    ASSERT_EQ(page.size(), 12u);
    for (std::size_t i = 0; i < page.size(); ++i)
        EXPECT_EQ(page[i]->getSelectedIndex(), i == 3 || i == 5 ? 1u : 0u) << i;
}

TEST_F(FriendInvitationTest, InviteNeedsATickThenPostsOneInvitationEach) {
    startOnCircusMap();
    writeList(4, 4);
    AlertViewController* dialog = open();
    poll();
    // With nobody ticked, Invite only raises a toast: nothing is posted and the dialog stays open
    // for another try.
    press(button(dialog, 2));
    EXPECT_EQ(toasts(), std::vector<std::string>{"To invite, please select atleast one friend"});
    EXPECT_EQ(java->countOf("postInviteMessageOnFBWall"), 0);
    ASSERT_NE(panelOf(dialog), nullptr);

    auto page = toggles(dialog);
    ASSERT_EQ(page.size(), 4u);
    tap(page[1]);
    tap(page[3]);
    press(button(dialog, 2));
    auto posts = java->callsTo("postInviteMessageOnFBWall");
    ASSERT_EQ(posts.size(), 2u);
    const std::string wall =
        "Look out, Europe! The Circus is coming to town, Tembolaria-style! Get your ticket here to the "
        "GREATEST CIRCUS EVER!";
    // Argument 0 is the wall text and argument 1 the friend's id, with one call for each ticked
    // friend.
    EXPECT_EQ(posts[0].text(0), wall);
    EXPECT_EQ(posts[0].text(1), "f1");
    EXPECT_EQ(posts[1].text(1), "f3");
    EXPECT_EQ(game->getState(), GameStateCircus);
    frame();
    EXPECT_TRUE(layers().empty());
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
}

TEST_F(FriendInvitationTest, CloseStopsThePollAndShowsTheNextDialog) {
    startOnCircusMap();
    AlertViewController* dialog = open();
    // This request waits in the queue behind the open friends dialog.
    request(AlertTypePlainMessage, texts("Next", "After the friends"));
    frame();
    press(button(dialog, 3));
    EXPECT_FALSE(polling(dialog));
    // The same dialog object now shows the next message. If the old poll were still scheduled, the
    // list written below would put friends into the wrong dialog.
    EXPECT_EQ(dialog->getShownType(), AlertTypePlainMessage);
    writeList(2, 2);
    poll();
    EXPECT_EQ(dialog->getShownType(), AlertTypePlainMessage);
    EXPECT_TRUE(toggles(dialog).empty());
}

class FriendInvitationScreenshot : public FriendInvitationTest,
                                   public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The circus map on a target of the test's size.
    void startAtSize() {
        const auto [w, h] = GetParam();
        // Textures belong to the renderer that made them: a new target starts with empty caches.
        PlexaSpriteCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
        startOnCircusMap();
    }
};

// The grid, its names, the arrows and the buttons all lie inside the window.
TEST_P(FriendInvitationScreenshot, GridFitsTheWindow) {
    const auto [w, h] = GetParam();
    // A failed ASSERT inside startAtSize leaves only that function, so this wrapper is needed to
    // end the test as well.
    ASSERT_NO_FATAL_FAILURE(startAtSize());
    // Fourteen friends fill the first page's twelve cells, so the grid is measured at its largest.
    writeList(14, 14);
    AlertViewController* dialog = open();
    poll();
    tap(toggles(dialog)[2]);
    engine::Director::getInstance()->drawScene();
    const std::string folder = dialogShotFolder();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(folder + "friends-" + std::to_string(w) + ".png"));
    const engine::Rect window(0, 0, static_cast<float>(w), static_cast<float>(h));
    const engine::Rect panel = worldRect(panelOf(dialog));
    EXPECT_TRUE(inside(panel, window));
    for (engine::MenuItem* item : buttons(dialog)) EXPECT_TRUE(inside(worldRect(item), panel, 1)) << item->getTag();
    for (engine::MenuItemToggle* toggle : toggles(dialog)) EXPECT_TRUE(inside(worldRect(toggle), panel));
    // The lower row's names stay above the buttons.
    const float buttonTop = worldRect(button(dialog, 2)).getMaxY();
    for (engine::Node* child : panelOf(dialog)->getChildren()) {
        // Tag 2 marks the friends' name labels; other labels on the panel are passed over.
        if (child->getTag() == 2 && dynamic_cast<engine::Label*>(child)) {
            EXPECT_GT(worldRect(child).getMaxY(), buttonTop);
        }
    }
}

// A page of the simulated account's names and two no line holds: every name keeps to its box, its
// lines and the panel, clear of its neighbours' names and pictures and of every other text; at 480
// wide, where the dialog is drawn at half size, the names are set at 11 px (they came out at 6).
TEST_P(FriendInvitationScreenshot, NamesReadAndKeepClearOfTheirNeighbours) {
    const auto [w, h] = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtSize());
    const std::vector<std::string> names = {"Ada Acrobat",   "Bruno Juggler", "Clara Clown",  "Dario Tamer",
                                            "Elsa Rider",    "Felix Flyer",   "Greta Mime",   "Hugo Acrobat",
                                            "Ines Juggler",  "Jonas Clown",
                                            "Maximiliana Wolkenstein-Rosenberg von Hohenlohe", "Bartholomewsmithson"};
    writeList(12, 12, "", names);
    AlertViewController* dialog = open();
    poll();
    ASSERT_EQ(toggles(dialog).size(), 12u);
    engine::Director::getInstance()->drawScene();
    engine::Node* panel = panelOf(dialog);
    panelfit::Found found;
    panelfit::collect(panel, found);
    panelfit::Screen screen;
    screen.panel = panelfit::boxOf(panel);
    screen.window = engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    // The faults are joined into one text, so a failure prints what was found. An empty text means
    // there were none.
    EXPECT_EQ(panelfit::joined(panelfit::faults(found, screen)), "");
    int placed = 0;
    for (engine::Label* label : found.labels) {
        if (label->getTag() != 2) continue;
        ++placed;
        SCOPED_TRACE(label->getString());
        EXPECT_LE(label->getLineCount(), w == 480 ? 2 : 1);
        // The font size times the label's drawn scale, which is its height on screen over its own
        // height: a 22 px font drawn at half size counts as 11 px.
        const float drawn = label->getFontSize() * panelfit::boxOf(label).size.height / label->getContentSize().height;
        // The ten ordinary names have at most 13 characters, "Bruno Juggler" being the longest, so
        // all of them must reach the minimum size.
        if (label->getString().size() <= 13) {
            EXPECT_GE(drawn, w == 480 ? 11.0f : 13.0f);
        }
    }
    // Makes sure the loop really checked twelve names and did not pass by finding none.
    EXPECT_EQ(placed, 12);
    const std::string folder = dialogShotFolder();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(folder + "friend-names-" + std::to_string(w) + ".png"));
}

// Screenshots are named by width alone, so two sizes of equal width would overwrite each other's
// pictures. The name test also picks its limits by the width 480.
INSTANTIATE_TEST_SUITE_P(Sizes, FriendInvitationScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));

}  // namespace
