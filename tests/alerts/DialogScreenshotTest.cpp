/*
 * Opens a series of alert dialogs over the loaded circus map and checks their layout at two window
 * sizes. A table names the dialog kinds, a helper builds the data each one is requested with, and
 * one parameterized test walks the table. A picture of the bare map is saved first, because every
 * dialog's picture is later compared with it to see that the backdrop darkens the map. The dialogs
 * share one running game, so the alert queue, the old alert layers and the game state are reset
 * before each request.
 */
#include <SDL_image.h>


#include "DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace {

// One row of the table: the name goes into traces, default titles and picture names, so it must be
// unique, while several rows may share a type.
struct Kind {
    const char* name;
    int type;
    const char* mode;  // "compare" of the shortfall
};

// Type 10 appears four times, once for each mode; the other rows leave the mode null because only
// the type 10 case of dataFor reads it.
const Kind kKinds[] = {
    {"purchase", 7, nullptr},
    {"confirm", 8, nullptr},
    {"exit", 26, nullptr},
    {"conversion", 27, nullptr},
    {"sale", 28, nullptr},
    {"go-there", 38, nullptr},
    {"ship-info", 39, nullptr},
    {"ship-part", 40, nullptr},
    {"show", 9, nullptr},
    {"shortfall-normal", 10, "Normal Methods"},
    {"shortfall-city", 10, "City Switching Methods"},
    {"shortfall-grow", 10, "Grow Methods"},
    {"shortfall-ship", 10, "Ship Completion"},
    {"other-city", 18, nullptr},
    {"removal", 14, nullptr},
    {"message", 25, nullptr},
    {"download", 24, nullptr},
};

// Builds the texts for one kind; setString takes the value first and the key second. Types without
// a case get a title made from the row's name, such as "Title of purchase".
engine::Dictionary* dataFor(const Kind& kind) {
    engine::Dictionary* data = engine::Dictionary::create();
    switch (kind.type) {
        case 26:
            data->setString("Exit", "alertTitle");
            data->setString("Do you want to exit the game?", "message");
            break;
        case 27:
            data->setString("Conversion", "alertTitle");
            data->setString("Would You like to buy 100 Tickets for 10 Bananas?", "message");
            data->setString("100", "earnValue");
            data->setString("10", "costValue");
            break;
        case 10:
            data->setString("Need More Tickets", "alertTitle");
            data->setString("You need 250 more tickets to make this Purchase.", "message");
            data->setString(kind.mode, "compare");
            break;
        case 25:
            data->setString("Message", "alertTitle");
            data->setString("Your circus was saved.", "messgae");
            break;
        case 40:
            data->setString("Buy the Ship's Big Wheel", "alertTitle");
            data->setString("Buy this ship part for 20 bolts?", "message");
            break;
        case 9:
            data->setString("Cannon Show", "alertTitle");
            data->setString("Start the cannon show now? The performers are ready.", "message");
            break;
        default:
            data->setString(std::string("Title of ") + kind.name, "alertTitle");
            data->setString("Are you sure? This is the text of the dialog.", "message");
            break;
    }
    return data;
}

// The sum of the red, green and blue of the pixel at (x, y) from the top-left of a picture file.
int brightness(const std::string& file, int x, int y) {
    SDL_Surface* picture = IMG_Load(file.c_str());
    // A picture that cannot be loaded gives -1, which no real pixel can, since sums run from 0 to
    // 765.
    if (!picture) return -1;
    // This format puts the bytes in the order red, green, blue, alpha on any machine, so the
    // offsets below hold whatever format the file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    const int sum = row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2];
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    return sum;
}

class DialogScreenshot : public DialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

}  // namespace

// Every title-and-text dialog over the real circus map: the panel inside the window, its labels
// and buttons inside the panel, and a screenshot of each to look at.
TEST_P(DialogScreenshot, EveryKindLiesInsideTheWindowAndItsPanel) {
    const auto [width, height] = GetParam();
    // A fatal failure inside a helper only leaves that helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    ASSERT_TRUE(game->getState() == GameStateCircus || game->getState() == GameStateAlert);
    const std::string folder = dialogShotFolder();
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    forceState(GameStateCircus);
    frame();
    const std::string mapShot = folder + "map-" + std::to_string(width) + ".png";
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(mapShot));
    // Four pixels in from the bottom right: (476, 316) in the 480 by 320 window.
    const int mapCorner = brightness(mapShot, width - 4, height - 4);

    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        AlertViewController::clearQueue();
        for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
        // Type 28 is requested in edit mode, the others in the plain circus state.
        forceState(kind.type == 28 ? GameStateEditMode : GameStateCircus);
        AlertViewController* dialog = request(kind.type, dataFor(kind));
        frame();
        ASSERT_EQ(shown(), dialog);
        engine::Node* panel = panelOf(dialog);
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = worldRect(panel);
        EXPECT_TRUE(inside(panelRect, window));
        // At least 216 pixels must be exceeded in the 480 window and 432 in the 960 one.
        EXPECT_GT(panelRect.size.width, width * 0.45f);
        const auto found = labels(dialog);
        EXPECT_EQ(found.size(), 2u);
        for (engine::Label* label : found) {
            SCOPED_TRACE(label->getString());
            EXPECT_TRUE(inside(worldRect(label), panelRect))
                << worldRect(label).origin.x << "," << worldRect(label).origin.y << " "
                << worldRect(label).size.width << "x" << worldRect(label).size.height << " in "
                << panelRect.origin.x << "," << panelRect.origin.y << " " << panelRect.size.width << "x"
                << panelRect.size.height;
            // The laid-out text may exceed the label's box by one unit at most, so a text too long
            // for its box fails even when the box itself lies on the panel.
            EXPECT_LE(label->getTextSize().height, label->getContentSize().height + 1);
            EXPECT_LE(label->getTextSize().width, label->getContentSize().width + 1);
            EXPECT_GE(label->getFontSize(), 12);
        }
        const auto pressable = buttons(dialog);
        EXPECT_FALSE(pressable.empty());
        for (engine::MenuItem* button : pressable) {
            // Hidden buttons are not drawn, so their place does not matter.
            if (!button->isVisible()) continue;
            EXPECT_TRUE(inside(worldRect(button), panelRect));
            for (engine::Label* label : found) {
                const engine::Rect a = worldRect(button), b = worldRect(label);
                EXPECT_FALSE(a.intersectsRect(b)) << "a button covers " << label->getString();
            }
        }
        // The width keeps the two sizes apart, as in "shortfall-city-480.png" and
        // "shortfall-city-960.png".
        const std::string shot = folder + kind.name + "-" + std::to_string(width) + ".png";
        ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
        // The backdrop dims the map around the panel (the far corner: litter may lie at the near one).
        EXPECT_LT(brightness(shot, width - 4, height - 4), mapCorner * 3 / 4);
    }
}

// The second size doubles the first, so both have the same proportions.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640)));
