/*
 * Opens the quest and level-up dialogs over the real map at six window sizes and measures, in
 * window pixels, where their buttons, texts and pictures land. One test body runs four quest
 * dialogs in turn and then the level-up, with open() clearing the previous dialog before it
 * requests the next. World rectangles are held against the frame shrunk by its rim, and texts and
 * buttons also go through panelfit, where collecting and measuring come before asking for faults.
 * Picture files are read through SDL where the drawn pixels matter rather than the sprite's box.
 * Each dialog is saved as a PNG once its measurements are done.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "QuestDialogFixture.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/DialogShots.h"
#include "support/PanelFit.h"

namespace {

// The quest and level-up dialogs over the real map at each width: the foot buttons stand inside
// their frame's rim, and the row's arrow bounces inside the panel, clear of the row's texts.
class QuestDialogFrameFit : public QuestDialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The generated frames' dark outline is a fortieth of their smaller side.
    static engine::Rect insideRim(const engine::Rect& frame) {
        // The smaller side sets one rim for the four edges: a 400x320 frame has a rim of 8 and an
        // inside of 384x304.
        const float rim = std::min(frame.size.width, frame.size.height) / 40;
        return engine::Rect(frame.origin.x + rim, frame.origin.y + rim, frame.size.width - 2 * rim,
                            frame.size.height - 2 * rim);
    }
    // The opaque pixels' bounds of a package picture, as shares of its size from its lower left.
    static engine::Rect drawnShare(const std::string& picture) {
        SDL_Surface* loaded = IMG_Load((std::string(TEMBOLARIA_BINARY_DIR) + "/package/" + picture).c_str());
        // An unreadable picture gives an empty rectangle, which the caller catches by asserting a
        // height above 0.
        if (!loaded) return {};
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, so the
        // alpha is at offset 3 of a pixel. The conversion makes a new surface, so the loaded one
        // can be freed at once.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!s) return {};
        // The bounds start inside out, so the first opaque pixel sets all four. A picture with no
        // opaque pixel keeps them so and ends with a negative height, which fails the caller's
        // check as well.
        int left = s->w, right = 0, top = s->h, bottom = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] >= 128) {
                    // Right and bottom are one past the last pixel: opaque columns 3 to 5 give
                    // left 3, right 6 and a width of 3.
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        // The size is copied out here because the surface is freed before the shares are worked
        // out.
        const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
        SDL_FreeSurface(s);
        // SDL counts rows from the top and the engine from the bottom, so the lower edge is turned
        // over. In a picture 100 high with rows 10 to 89 opaque, bottom is 90, giving y 0.1 and
        // height 0.8.
        return engine::Rect(left / w, 1 - bottom / h, (right - left) / w, (bottom - top) / h);
    }
    // The height of a picture's painted caption's first letter (its first run of columns of
    // near-white ink), as a share of the picture's height.
    static float firstLetterShare(const std::string& picture) {
        SDL_Surface* loaded = IMG_Load((std::string(TEMBOLARIA_BINARY_DIR) + "/package/" + picture).c_str());
        if (!loaded) return 0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!s) return 0;
        // A pixel counts as ink when it is at least about half opaque and its three colours are
        // all bright, which leaves out faint edges and the coloured ground.
        auto ink = [s](int x, int y) {
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return p[3] >= 128 && p[0] >= 220 && p[1] >= 220 && p[2] >= 220;
        };
        int top = s->h, bottom = 0;
        bool started = false;
        // Goes column by column from the left while top and bottom widen over the ink met. Letters
        // that touch count as one run.
        for (int x = 0; x < s->w; ++x) {
            bool any = false;
            for (int y = 0; y < s->h; ++y)
                if (ink(x, y)) any = true, top = std::min(top, y), bottom = std::max(bottom, y + 1);
            // The first column without ink after the run has begun ends the letter, so later
            // letters can't stretch its height.
            if (started && !any) break;
            started = started || any;
        }
        const float h = static_cast<float>(s->h);
        SDL_FreeSurface(s);
        // Ink in rows 30 to 49 of a picture 100 high gives 0.2. With no ink, bottom stays 0 and
        // the result is 0, which the caller's lower limit rejects.
        return bottom > top ? (bottom - top) / h : 0;
    }
    // Values are cut to whole pixels, so 12.7 prints as 12 and a miss by less than a pixel may
    // look like a fit in the message.
    static std::string describe(const engine::Rect& r) {
        return std::to_string(static_cast<int>(r.origin.x)) + "," + std::to_string(static_cast<int>(r.origin.y)) +
               " " + std::to_string(static_cast<int>(r.size.width)) + "x" +
               std::to_string(static_cast<int>(r.size.height));
    }
    // The arrow's rectangle in window space with its position moved by dx in its parent.
    static engine::Rect arrowAt(engine::Node* arrow, float dx) {
        // Moves the real arrow, measures it and puts it back, so the dialog is unchanged for later
        // checks. dx is in the parent's units: under a scale of 0.5, a dx of 10 is 5 window
        // pixels.
        const engine::Point at = arrow->getPosition();
        arrow->setPosition(engine::Point(at.x + dx, at.y));
        const engine::Rect r = worldRect(arrow);
        arrow->setPosition(at);
        return r;
    }
    AlertViewController* open(int type, engine::Ref* data) {
        // Queued requests and standing dialogs go first, so the new request has nothing ahead of
        // it; callers confirm this by comparing shown() with the result. One frame runs before the
        // dialog is handed back for measuring.
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        forceState(GameStateCircus);
        AlertViewController* dialog = request(type, data);
        frame();
        return dialog;
    }
};

TEST_P(QuestDialogFrameFit, FootButtonsAndArrowStayInsideTheFrame) {
    const auto [width, height] = GetParam();
    // These are the widths of the SizesBetween list below and must be kept in step with it; the
    // "REWARDS" heading check depends on them.
    const bool between = width == 800 || width == 854 || width == 1024;
    // A fatal failure inside a helper ends the helper alone, so this wrapper is what stops the
    // test when the map doesn't load.
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    // Detaches a tutorial the loaded map may have, so the dialogs are measured without one
    // running.
    if (MapViewLink* map = game->getMapViewLink(); map && map->getTutorialController()) {
        map->setTutorialController(nullptr);
        map->setTutorialRunning(false);
    }
    Quest* story = makeQuest({{"o13", "Collect", 3, 0, "Strongman Bell"}}, 2, "Rome", 10, 0, 100, "Ring the Bell");
    Quest* one = makeQuest({{"o9", "Purchase", 1, 0, "Souvenir Booth"}}, 3, "Rome", 15, 1, 200, "Souvenirs");
    // The three rows cover the stages of progress: finished at 3 of 3, untouched at 0 of 2 and
    // part done at 1 of 4.
    Quest* three = makeQuest({{"o340", "Purchase", 3, 3, "Flower Pot"},
                              {"o341", "Purchase", 2, 0, "Lamp Post"},
                              {"o999", "Collect", 4, 1, "Juggler"}},
                             15, "Rome", 30, 5, 200, "Pretty Circus");
    // The story quest is left unread. Type 4 is expected to show it as a story without an arrow,
    // and the two marked read as task rows with one.
    one->setIsUserReadsStory(true);
    three->setIsUserReadsStory(true);
    // arrow tells whether one arrow or none is expected, even for the quest with three rows. The
    // completed dialog, type 16, reuses the one-task quest.
    const struct {
        const char* name;
        int type;
        Quest* quest;
        bool arrow;
    } kinds[] = {{"story", 4, story, false},
                 {"one task", 4, one, true},
                 {"three tasks", 4, three, true},
                 {"completed", 16, one, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        AlertViewController* dialog = open(kind.type, kind.quest);
        ASSERT_EQ(shown(), dialog);
        engine::Node* panel = panelOf(dialog);
        ASSERT_NE(panel, nullptr);
        const engine::Rect frameRect = worldRect(panel), interior = insideRim(frameRect);
        const std::vector<engine::MenuItem*> foot = buttons(dialog);
        int images = 0;
        for (engine::MenuItem* button : foot) {
            // Label items are the rows' tap areas, not pictures at the foot, so they are neither
            // counted nor held to the rim.
            if (dynamic_cast<engine::MenuItemLabel*>(button)) continue;
            ++images;
            const engine::Rect r = worldRect(button);
            EXPECT_TRUE(inside(r, interior)) << describe(r) << " in " << describe(interior);
        }
        // Without this, a dialog that built no picture button would pass the loop above unchecked.
        EXPECT_GE(images, 1);
        // Read Story's painted caption reads at every width, the half-size panel's too: its
        // capitals at least 9 window pixels tall.
        if (kind.type == 4 && kind.quest != story) {
            // The button is recognised by its texture pointer, which relies on the cache giving
            // the dialog and the test the same texture for one picture name.
            engine::Texture2D* art = engine::TextureCache::getInstance()->addImage("Alerts/ReadStory.png");
            const float share = firstLetterShare("Alerts/ReadStory.png");
            // A share of 0 means that the picture didn't load or no ink was found; stopping here
            // keeps that apart from a caption that is really too small.
            ASSERT_GT(share, 0.1f);
            int found = 0;
            for (engine::MenuItem* button : foot) {
                auto* item = dynamic_cast<engine::MenuItemImage*>(button);
                auto* image = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
                if (!image || image->getTexture() != art) continue;
                ++found;
                // The letter's share times the button's height in the window is its drawn height:
                // a share of 0.25 on a button 40 pixels tall gives 10 and passes, on one 32 tall
                // gives 8 and fails.
                EXPECT_GE(share * worldRect(button).size.height, 9.0f)
                    << "Read Story's letters " << share * worldRect(button).size.height << " px tall";
            }
            EXPECT_EQ(found, 1);
        }
        // The finish-now button's caption reads (letters of 13 window pixels or more) on the
        // button, clear of its banana.
        for (engine::MenuItem* button : foot)
            for (engine::Label* caption : childrenOf<engine::Label>(button)) {
                // rfind from position 0 tests the start of the string, so the caption is found
                // whatever price follows.
                if (caption->getString().rfind("Finish now for ", 0) != 0) continue;
                SCOPED_TRACE(caption->getString());
                // Two points one unit apart in the caption, taken to the window, give its vertical
                // scale with that of its parents included. A font size of 26 at scale 0.5 comes to
                // 13, just enough.
                const engine::Point a = caption->convertToWorldSpace(engine::Point(0, 0));
                const engine::Point b = caption->convertToWorldSpace(engine::Point(0, 1));
                EXPECT_GE(caption->getFontSize() * std::abs(b.y - a.y), 13.0f);
                const engine::Rect text = panelfit::textOf(caption);
                EXPECT_TRUE(inside(text, worldRect(button))) << describe(text) << " on " << describe(worldRect(button));
                engine::Texture2D* banana = engine::TextureCache::getInstance()->addImage("Alerts/Banana.png");
                int bananas = 0;
                for (engine::Sprite* picture : childrenOf<engine::Sprite>(button)) {
                    if (picture->getTexture() != banana) continue;
                    ++bananas;
                    EXPECT_FALSE(panelfit::overlap(text, panelfit::boxOf(picture), 0.0f))
                        << describe(text) << " over the banana at " << describe(panelfit::boxOf(picture));
                }
                // Exactly one banana must have been compared, or the overlap check above could
                // pass with no picture found.
                EXPECT_EQ(bananas, 1);
            }

        // Every text reads whole in its box, clear of the others and of the foot buttons; the
        // foot buttons stand clear of the reward row's pictures and amounts above them and, above
        // 480, clear of the rim's bevel (half a rim above it).
        if (kind.arrow || kind.type == 16) {
            // The three dialogs other than the story come here; the story has its own checks
            // further down.
            panelfit::Found found;
            panelfit::collect(dialog, found);
            // The rows' invisible tap areas lie edge to edge by design.
            std::erase_if(found.buttons, [](engine::MenuItem* b) { return dynamic_cast<engine::MenuItemLabel*>(b); });
            panelfit::Screen screen;
            // The panel is given as the whole frame with the rim beside it, unlike the level-up
            // below, which passes a rectangle already shrunk by the rim.
            screen.panel = frameRect;
            screen.window = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
            screen.rim = std::min(frameRect.size.width, frameRect.size.height) / 40;
            // Both measuring steps fill in what faults() judges, so they must come before it. An
            // empty list means that the dialog passed.
            panelfit::measureButtons(found, screen);
            panelfit::measureTexts(found, screen);
            const std::vector<std::string> wrong = panelfit::faults(found, screen);
            EXPECT_TRUE(wrong.empty()) << panelfit::joined(wrong);
            // Z-order 2520 marks the reward row's pictures and amounts. Asking for at least six
            // keeps the overlap loop below from passing on an empty or partial row.
            std::vector<engine::Node*> row;
            for (engine::Node* child : panel->getChildren())
                if (child->getZOrder() == 2520) row.push_back(child);
            EXPECT_GE(row.size(), 6u);
            for (engine::MenuItem* button : foot) {
                if (dynamic_cast<engine::MenuItemLabel*>(button)) continue;
                const engine::Rect pressed = panelfit::drawnBox(button);
                // A button whose lower edge is above the middle of the panel isn't at the foot and
                // is left out of the bevel and reward checks.
                if (pressed.getMinY() > interior.getMidY()) continue;  // the finish-now button
                if (width > 480) {
                    // With a rim of 16 the button's lower edge must be at least 7.5 above the
                    // inner edge: half the rim, less half a pixel for rounding.
                    EXPECT_GE(pressed.getMinY(), interior.getMinY() + screen.rim / 2 - 0.5f)  // whole pixels
                        << "a foot button at " << describe(pressed) << " on the rim's bevel of " << describe(interior);
                }
                for (engine::Node* reward : row) {
                    auto* amount = dynamic_cast<engine::Label*>(reward);
                    // An amount is measured by its laid-out text rather than its label's box,
                    // which may be larger than the words; a picture by its drawn box.
                    const engine::Rect r = amount ? panelfit::textOf(amount) : panelfit::drawnBox(reward);
                    EXPECT_FALSE(panelfit::overlap(pressed, r, 1.0f))
                        << "a foot button at " << describe(pressed) << " over the reward "
                        << (amount ? amount->getString() : std::string("picture")) << " at " << describe(r);
                }
            }
        }

        if (kind.quest == story) {
            // The story's character stands inside the frame's rim, beside the story's box.
            std::vector<engine::Sprite*> figures;
            engine::Label* text = nullptr;
            for (engine::Sprite* sprite : childrenOf<engine::Sprite>(panel)) {
                // Labels turn up in a search for sprites, so they are told apart first. Z-order
                // 2700 then marks the story's text and 10 its character.
                if (auto* label = dynamic_cast<engine::Label*>(sprite)) {
                    if (label->getZOrder() == 2700) text = label;
                } else if (sprite->getZOrder() == 10) {
                    figures.push_back(sprite);
                }
            }
            // Both must be found before the lines below use them, as figures[0] and text would
            // otherwise be invalid.
            ASSERT_EQ(figures.size(), 1u);
            ASSERT_NE(text, nullptr);
            const engine::Rect figure = panelfit::boxOf(figures[0]);
            EXPECT_TRUE(inside(figure, interior)) << describe(figure) << " in " << describe(interior);
            EXPECT_FALSE(panelfit::overlap(figure, panelfit::boxOf(text), 0.0f))
                << describe(figure) << " over the story's box " << describe(panelfit::boxOf(text));
            // In a frame 300 pixels tall the character must be at least 45 tall, so one shrunk to
            // almost nothing can't pass by fitting everywhere.
            EXPECT_GE(figure.size.height, 0.15f * frameRect.size.height) << "a character a player sees";
        }

        if (kind.type == 16) {
            // The quest's character stands on the panel, over none of its texts, reward pictures and buttons.
            std::vector<engine::Sprite*> figures, rewards;
            for (engine::Sprite* sprite : childrenOf<engine::Sprite>(panel)) {
                // Reward amounts share z-order 2520 with the pictures, so labels are passed over
                // to keep the count at three pictures.
                if (dynamic_cast<engine::Label*>(sprite)) continue;
                if (sprite->getZOrder() == 2500) figures.push_back(sprite);
                if (sprite->getZOrder() == 2520) rewards.push_back(sprite);
            }
            EXPECT_EQ(rewards.size(), 3u);
            ASSERT_EQ(figures.size(), 1u);
            const engine::Rect figure = panelfit::boxOf(figures[0]);
            EXPECT_TRUE(inside(figure, interior)) << describe(figure) << " in " << describe(interior);
            panelfit::Found found;
            // Collected from the panel, not the whole dialog, because the character is checked
            // against what stands on the panel.
            panelfit::collect(panel, found);
            EXPECT_GE(found.labels.size(), 4u);
            for (engine::Label* text : found.labels)
                EXPECT_FALSE(panelfit::overlap(figure, panelfit::textOf(text))) << "the character covers " << panelfit::name(text);
            for (engine::MenuItem* button : found.buttons)
                EXPECT_FALSE(panelfit::overlap(figure, panelfit::boxOf(button))) << "the character covers a button";
            for (engine::Sprite* reward : rewards)
                EXPECT_FALSE(panelfit::overlap(figure, panelfit::boxOf(reward))) << "the character covers a reward";
        }

        std::vector<engine::Node*> arrows;
        for (engine::Node* row : rows(dialog))
            if (engine::Node* arrow = row->getChildByTag(100)) arrows.push_back(arrow);
        // Finding no arrow where one is due, or one where none is, fails here before the bounce is
        // measured.
        ASSERT_EQ(arrows.size(), kind.arrow ? 1u : 0u);
        for (engine::Node* arrow : arrows) {
            // Both ends of its bounce: on the panel, over no text of its row.
            for (float dx : {-10.0f, 10.0f}) {
                // Both ends are measured from the same resting place, since arrowAt puts the arrow
                // back after each call.
                const engine::Rect r = arrowAt(arrow, dx);
                EXPECT_TRUE(inside(r, frameRect)) << describe(r) << " in " << describe(frameRect);
                for (engine::Label* text : childrenOf<engine::Label>(dialog)) {
                    // An empty label shows no text that the arrow could cover.
                    if (text->getString().empty()) continue;
                    EXPECT_FALSE(r.intersectsRect(panelfit::textOf(text))) << "the arrow covers " << text->getString();
                }
            }
            // A pointer a player sees: at least half its picture's length.
            EXPECT_GE(worldRect(arrow).size.width, 0.5f * 72 * panel->getScale() - 1);
        }
        // Drawn after the checks have put the arrow back, so the picture shows the dialog as it
        // stands. Kind and width make up the file name, as in "fit-story-480.png".
        engine::Director::getInstance()->drawScene();
        ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(
            dialogShotFolder() + "fit-" + kind.name + "-" + std::to_string(width) + ".png"));
    }

    // The level-up: OK and Share inside the drawn frame of its full-window backdrop. A two-digit
    // level and the catalogue's longest item names.
    engine::Dictionary* levelUp = levelUpData(12, 250, 5, 20, 4);
    // Keeps the data alive through the frame that open() runs and until the release at the end of
    // the test.
    levelUp->retain();
    const char* names[] = {"Cotton Candy Stand", "Ring Toss", "Souvenir Booth", "Circus Flag"};
    // The made-up labels "Item 1" to "Item 4" are replaced in place, which must happen before the
    // dialog is opened on this data.
    for (int i = 0; i < 4; ++i)
        dynamic_cast<engine::Dictionary*>(dynamic_cast<engine::Array*>(levelUp->objectForKey("entities"))->objectAtIndex(i))
            ->setString(names[i], "label");
    AlertViewController* dialog = open(17, levelUp);
    ASSERT_EQ(shown(), dialog);
    // Taken by its place, so this depends on the dialog adding its backdrop as its second child.
    engine::Node* backdrop = dialog->getChildren()[1];
    const engine::Rect whole = worldRect(backdrop), share = drawnShare("Numbers/levelUpBg_unlocked.png");
    ASSERT_GT(share.size.height, 0);
    // The picture's transparent margin is left out by applying its drawn share to the sprite's
    // rectangle. A backdrop 1000 wide at x 0 with a share starting at 0.1 and 0.8 wide gives a
    // frame from 100 to 900.
    const engine::Rect drawn(whole.origin.x + share.origin.x * whole.size.width,
                             whole.origin.y + share.origin.y * whole.size.height, share.size.width * whole.size.width,
                             share.size.height * whole.size.height);
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    // The rim is worked out from the drawn frame, as the backdrop's full box would put it out in
    // the transparent margin.
    const engine::Rect interior = insideRim(drawn);
    const std::vector<engine::MenuItem*> foot = layerButtons(dialog);
    ASSERT_EQ(foot.size(), 2u);
    for (engine::MenuItem* button : foot) {
        const engine::Rect r = worldRect(button);
        EXPECT_TRUE(inside(r, interior)) << describe(r) << " in " << describe(interior);
        EXPECT_TRUE(inside(r, window)) << describe(r);
    }
    // Its reward boxes stand apart, its unlocked items' boxes inside the frame.
    engine::Texture2D* rewardBox = engine::TextureCache::getInstance()->addImage("Numbers/rewardBox.png");
    std::vector<engine::Sprite*> rewards;
    // Reward boxes are known by their shared texture, which keeps the other sprites on the layer
    // out of the list.
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(dialog))
        if (sprite->getParent() == dialog && sprite->getTexture() == rewardBox) rewards.push_back(sprite);
    // Ordered by x so that comparing box i with box i + 1 compares neighbours, whatever order the
    // dialog added them in.
    std::sort(rewards.begin(), rewards.end(),
              [](engine::Sprite* a, engine::Sprite* b) { return a->getPositionX() < b->getPositionX(); });
    ASSERT_EQ(rewards.size(), 3u);
    for (std::size_t i = 0; i + 1 < rewards.size(); ++i)
        EXPECT_FALSE(worldRect(rewards[i]).intersectsRect(worldRect(rewards[i + 1]))) << "reward boxes " << i;
    for (engine::Sprite* reward : rewards)
        EXPECT_TRUE(inside(worldRect(reward), interior)) << "a reward box at " << describe(worldRect(reward))
                                                         << " in " << describe(interior);
    // At the widths between "REWARDS" stands above its boxes (the amounts under them are in the
    // fit check below).
    for (engine::Label* heading : childrenOf<engine::Label>(dialog)) {
        if (!between || heading->getString() != "REWARDS") continue;
        for (engine::Sprite* reward : rewards)
            EXPECT_GE(panelfit::textOf(heading).getMinY(), panelfit::drawnBox(reward).getMaxY())
                << "\"REWARDS\" at " << describe(panelfit::textOf(heading)) << " on a reward box at "
                << describe(panelfit::drawnBox(reward));
    }
    // The level number stands on the "LEVEL UP!" badge (a disc a fifth of the backdrop's height
    // across its radius, centred a fifth of the way in, half-way up), under its caption, and
    // clear of the reward boxes.
    engine::Sprite* digitPicture = engine::Sprite::create("Numbers/1.png");
    // Made only for its size: the level's digits are recognised by content size, which relies on
    // the digit pictures being equally large. A picture without a size would make that match
    // meaningless, hence the check.
    ASSERT_GT(digitPicture->getContentSize().width, 0);
    std::vector<engine::Sprite*> digits;
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(dialog))
        if (sprite->getParent() == dialog && sprite->getContentSize().width == digitPicture->getContentSize().width &&
            sprite->getContentSize().height == digitPicture->getContentSize().height) digits.push_back(sprite);
    // Level 12 must show two digits.
    ASSERT_EQ(digits.size(), 2u);
    // The disc is round in the art, but the backdrop may be stretched differently in width and
    // height, so in the window it is an ellipse. For art of 1000x500 filling 1280x800, ry is 0.2 *
    // 800 = 160, rx is 0.2 * 500 * 1280 / 1000 = 128, and the centre is at 256, 400.
    const engine::Size art = backdrop->getContentSize();
    const float cx = whole.origin.x + 0.2f * whole.size.width, cy = whole.getMidY();
    const float ry = 0.2f * whole.size.height, rx = 0.2f * art.height * whole.size.width / art.width;
    for (engine::Sprite* digit : digits) {
        const engine::Rect r = worldRect(digit);
        // An ellipse is convex, so a digit whose four corners are inside is wholly inside. With
        // the numbers above, a corner at 320, 304 gives 0.5 and -0.6, and 0.25 + 0.36 = 0.61
        // passes.
        for (const engine::Point& corner : {r.origin, engine::Point(r.getMaxX(), r.getMaxY()),
                                            engine::Point(r.getMinX(), r.getMaxY()), engine::Point(r.getMaxX(), r.getMinY())}) {
            const float dx = (corner.x - cx) / rx, dy = (corner.y - cy) / ry;
            EXPECT_LE(dx * dx + dy * dy, 1.0f) << "a digit at " << describe(r) << " off the badge";
        }
        // Heights grow upwards, so this keeps the digit's top edge below the middle of the badge:
        // with centre 400 and ry 160, no higher than 336.
        EXPECT_LE(r.getMaxY(), cy - 0.4f * ry) << "a digit at " << describe(r) << " over the badge's caption";
        for (engine::Sprite* reward : rewards)
            EXPECT_FALSE(r.intersectsRect(worldRect(reward)))
                << "level number " << describe(r) << " over a reward box " << describe(worldRect(reward));
    }
    // The item boxes are found by their height, a third of the way up less a little: 264 in a
    // window 800 high. Moving that row in the dialog means changing this figure too.
    const std::vector<engine::Sprite*> items = spritesAt(dialog, 0.33f * height);
    ASSERT_EQ(items.size(), 4u);
    for (engine::Sprite* item : items)
        EXPECT_TRUE(inside(worldRect(item), interior)) << describe(worldRect(item)) << " in " << describe(interior);
    // The item names read (letters of 11 window pixels or more) and, with every other text, keep
    // inside their boxes and the frame, clear of each other, the item boxes and the buttons.
    panelfit::Found found;
    panelfit::collect(dialog, found);
    panelfit::Screen screen;
    // Already shrunk by the rim, so the screen's own rim is left unset here.
    screen.panel = interior;
    screen.window = window;
    // The item boxes are passed on as things the texts must keep clear of.
    screen.clear.assign(items.begin(), items.end());
    panelfit::measureButtons(found, screen);
    panelfit::measureTexts(found, screen);
    int named = 0;
    for (engine::Label* label : found.labels)
        for (const char* name : names)
            if (label->getString() == name) {
                ++named;
                // The vertical scale is found as for the finish-now caption: a font size of 22 at
                // scale 0.5 gives the 11 pixels asked for.
                const engine::Point a = label->convertToWorldSpace(engine::Point(0, 0));
                const engine::Point b = label->convertToWorldSpace(engine::Point(0, 1));
                EXPECT_GE(label->getFontSize() * std::abs(b.y - a.y), 11.0f) << name;
            }
    // A name that is missing, shortened or shown twice changes this count, so the size check above
    // can't be skipped unnoticed.
    EXPECT_EQ(named, 4);
    const std::vector<std::string> wrong = panelfit::faults(found, screen);
    EXPECT_TRUE(wrong.empty()) << panelfit::joined(wrong);
    engine::Director::getInstance()->drawScene();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(dialogShotFolder() + "fit-level-up-" +
                                                                       std::to_string(width) + ".png"));
    // The queue is emptied before the layers go, so no waiting request is left over, and the data
    // is released last because the dialog was opened on it.
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    levelUp->release();
}

// The saved pictures carry the width but not the height, so two sizes of the same width would
// overwrite each other's files.
INSTANTIATE_TEST_SUITE_P(Sizes, QuestDialogFrameFit,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));
// A width added here must also be added to the between flag in the test, or its "REWARDS" heading
// goes unchecked.
INSTANTIATE_TEST_SUITE_P(SizesBetween, QuestDialogFrameFit,
                         ::testing::Values(std::make_pair(800, 480), std::make_pair(854, 480),
                                           std::make_pair(1024, 600)));

}  // namespace
