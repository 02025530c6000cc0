/*
 * Drives the city map dialog through the game's own buttons and checks what a tap on a city leads
 * to: closing, a notice, a ship shortfall, or the train that ends in the other city. A test sets
 * the level, the ship and the session files, opens the map with openMap, presses a button and
 * steps the manual clock with runTrain. The journey's results are then read from the game, the
 * score details, the map layer, the recorded Java calls and the saved files. Order matters:
 * freshGame runs before anything is set, since it replaces the singletons that hold those
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CityRecords.h"
#include "DialogFixture.h"
#include "catalogue/CityEntity.h"
#include "engine/base/Array.h"
#include "layout/PlexaSpriteCache.h"
#include "engine/text/Label.h"
#include "engine/app/Director.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/SpriteFrame.h"
#include "map/DecorGameObject.h"
#include "map/TentGameObject.h"
#include "progress/Quest.h"
#include "support/NetTestFiles.h"

namespace {

// A city whose pictures were never made.
class PicturelessCity : public CityEntity {
  public:
    // The base gets an empty dictionary, so the name, id, level and session path come from the
    // wrapped city through the overrides. The id and the path stay those of the real city, so only
    // the code, and with it the pictures, differs.
    explicit PicturelessCity(CityEntity* like) : CityEntity(engine::Dictionary::create()), like(like) {}
    std::string getCityCode() const override { return "o777"; }
    std::string getCityName() const override { return like->getCityName(); }
    int getCityID() const override { return like->getCityID(); }
    int getUnlockedAtLevel() const override { return like->getUnlockedAtLevel(); }
    bool getIsActive() const override { return true; }
    std::string getSessionFilePath() const override { return like->getSessionFilePath(); }
    // A plain pointer that is not retained here, so the wrapped city has to outlive this object.
    CityEntity* like;
};

// Fixture for tests that start in Rome with the six records of fillCities. Dialogs from openMap
// stay alive until TearDown, so a test can still read their fields after the game has removed them
// from the scene.
class CityMap : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        freshGame();
    }
    // The dialogs a test opens are read after they close (the train's end removes them).
    void TearDown() override {
        // Balances the retain in openMap, and comes before the base TearDown so that the dialogs
        // go first.
        for (AlertViewController* dialog : opened_) dialog->release();
        opened_.clear();
        DialogFixture::TearDown();
    }
    // A new root scene in Rome with the catalogue's cities.
    void freshGame() {
        // The singletons go first, then the ship, which has an instance of its own to drop. Only
        // after startOnCircusMap is there a game whose city and catalogue can be set.
        resetSingletons();
        TkShip::destroyInstance();
        startOnCircusMap();
        // The current city is kept in two places, the game and the score details. Both are set to
        // 1 here, and the train test checks that both move to 2.
        game->currentCityId = 1;
        GameScoreDetails::getInstance()->setCurrentCityID(1);
        fillCities(game->cityEntitiesArray);
    }
    // Ids count from 1 and the array from 0, so Paris, id 2, is read at index 1. This holds only
    // while the list keeps the order of fillCities.
    CityEntity* city(int id) const { return game->cityEntitiesArray->objectAtIndexAs<CityEntity>(id - 1); }
    // A session file on disk is what makes a city count as visited; an empty JSON object is
    // enough. A failed ASSERT leaves only this helper: the test is marked as failed but runs on.
    void visit(int id) { ASSERT_TRUE(nettest::writeFile(city(id)->getSessionFilePath(), "{}")); }
    // Opens the map on the HUD with an empty data dictionary, bypassing the alert queue's request
    // helper.
    AlertViewController* openMap() {
        AlertViewController* dialog = AlertViewController::create();
        game->hud->addChild(dialog);
        dialog->showAlert(AlertTypeCityMap, engine::Dictionary::create());
        // The train's end takes the dialog out of the HUD, so this reference keeps the returned
        // pointer valid for the checks that follow.
        dialog->retain();
        opened_.push_back(dialog);
        return dialog;
    }
    // The button has to be a MenuItemSprite, because the result of the cast is used without a
    // check.
    static engine::Node* normalImage(engine::MenuItem* button) {
        return dynamic_cast<engine::MenuItemSprite*>(button)->getNormalImage();
    }
    // Frames of one atlas share a texture, so the texture alone cannot tell Paris_normal from
    // Paris_selected; the origin of the rectangle inside it does. A frame name the cache does not
    // know gives false.
    static bool showsFrame(engine::MenuItem* button, const std::string& frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(normalImage(button));
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
        return sprite && wanted && sprite->getTexture() == wanted->getTexture() &&
               sprite->getTextureRect().origin == wanted->getRect().origin;
    }
    // Runs the train's 20 s on the manual clock.
    void runTrain(float seconds) { stepFrames(static_cast<int>(seconds * 10), 0.1f); }
    // Counts first arrivals by train. A visited city and a bought one leave it unchanged, which
    // several tests rely on.
    int opened() const { return game->hud->citiesOpenedByTravelling; }
    std::vector<AlertViewController*> opened_;
};

// Checks the layout by the drawn pictures, not the buttons' frames, because the frames may overlap
// while the pictures do not.
TEST_F(CityMap, OpensSavedWithFiveButtonsApartAndTheCurrentCityCloses) {
    AlertViewController* dialog = openMap();
    EXPECT_EQ(dialog->getShownType(), AlertTypeCityMap);
    EXPECT_TRUE(nettest::exists(city(1)->getSessionFilePath()));  // saved on opening
    // Each button draws about 150 x 100 points in the middle of its frame: their middles lie
    // further apart than that, and inside the window.
    const engine::Rect window(0, 0, 960, 640);
    std::vector<engine::Point> middles;
    for (int id = 1; id <= 5; ++id) {
        engine::MenuItem* button = dialog->cityButton(id);
        // The lines below use the button, so a missing one has to end the test here.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), id);
        // Measured in world coordinates, so the positions of different buttons can be compared
        // with each other and with the window.
        const engine::Rect drawn = worldRect(normalImage(button));
        middles.emplace_back(drawn.getMidX(), drawn.getMidY());
        EXPECT_TRUE(window.containsPoint(middles.back())) << id;
    }
    // Five buttons give ten pairs. A gap on one axis is enough: middles 160 apart in x and 0 in y
    // pass, while 140 and 90 fail. The printed numbers are city ids, hence the + 1.
    for (std::size_t a = 0; a < middles.size(); ++a)
        for (std::size_t b = a + 1; b < middles.size(); ++b)
            EXPECT_TRUE(std::abs(middles[a].x - middles[b].x) >= 150 || std::abs(middles[a].y - middles[b].y) >= 100)
                << a + 1 << " and " << b + 1;

    press(dialog->cityButton(1));  // Rome, where the player is
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    EXPECT_EQ(opened(), 0);
}

// Walks the decision behind a tap on a city. The level decides between notice and journey, New
// York also asks for the finished ship unless it was visited before, and a city without a record
// does nothing.
TEST_F(CityMap, TappedCityShowsNoticeShortfallOrTrain) {
    // Train means the journey has started, not that it has arrived: no row steps the clock to its
    // end.
    enum Outcome { Notice, Shortfall, Train, Nothing };
    struct Case {
        // New York's bound in these rows is level 5, although its record says 16: level 4 gives
        // the notice and level 5 the ship shortfall. Each city's visited row stands after its
        // unvisited ones, so a file written by visit cannot reach an earlier row.
        const char* name;
        int level, city;
        bool visited, shipDone, withRecord;
        Outcome outcome;
        // The expected count of first arrivals right after the tap: 1 for an unvisited city, 0 for
        // a visited one and where no train starts.
        int openedBy;
    } cases[] = {
        {"level below Paris", 3, 2, false, true, true, Notice, 0},
        {"New York before level 5", 4, 5, false, false, true, Notice, 0},
        {"New York from level 5 without the ship", 5, 5, false, false, true, Shortfall, 0},
        {"New York reached without the ship", 16, 5, false, false, true, Shortfall, 0},
        {"New York reached with the ship", 16, 5, false, true, true, Train, 1},
        {"New York visited", 16, 5, true, false, true, Train, 0},
        {"Paris unvisited", 4, 2, false, true, true, Train, 1},
        {"Paris visited", 4, 2, true, true, true, Train, 0},
        {"a city without record", 20, 4, false, true, false, Nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lock, the arrival counter and a shortened catalogue would otherwise carry over from
        // the row before.
        freshGame();
        // City 4 sits at index 3. Once it is removed, NYC moves into that place, and the row still
        // expects that the tap starts no train and shows no notice.
        if (!c.withRecord) game->cityEntitiesArray->removeObjectAtIndex(static_cast<std::size_t>(c.city - 1));
        GameScoreDetails::getInstance()->setCurrentLevel(c.level);
        // Zero parts left to collect means the ship is complete; with 8 left it is not.
        TkShip::getInstance()->setTotalParts(c.shipDone ? 0 : 8);
        // Done before the map opens, so the file is already there when the tap is judged.
        if (c.visited) visit(c.city);
        AlertViewController* dialog = openMap();
        press(dialog->cityButton(c.city));
        // The tapped city is remembered whatever the outcome, even when nothing follows.
        EXPECT_EQ(dialog->getTappedCity(), c.city);
        const bool notice = dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag) != nullptr;
        EXPECT_EQ(notice, c.outcome == Notice);
        // The dialog changes its type for the notice and the shortfall only. During the train, and
        // when nothing happens, it is still the city map.
        EXPECT_EQ(dialog->m_alertType, c.outcome == Notice ? AlertTypeUnlocksAtLevel
                                       : c.outcome == Shortfall ? AlertTypeNeedMoreCurrency
                                                                : AlertTypeCityMap);
        if (c.outcome == Shortfall) {
            EXPECT_EQ(labelText(dialog, 1), "You need to collect all the ship pieces to unlock the NEW YORK.");
            EXPECT_FALSE(dialog->cityMenu->isVisible());
        }
        // The lock separates Train from Nothing, which look alike in the alert type.
        EXPECT_EQ(dialog->citySwitchLock, c.outcome == Train);
        EXPECT_EQ(opened(), c.openedBy);
        // The tapped button keeps its selected picture in every row. The rows use cities 2, 4 and
        // 5 only, so London is what remains after the two tests.
        EXPECT_TRUE(showsFrame(dialog->cityButton(c.city), std::string(c.city == 5 ? "NewYork" : c.city == 2 ? "Paris" : "London") + "_selected.png"));
    }
}

// Follows one whole journey in three stretches of the clock: just past the first change of text,
// shortly before arrival, and after it. A second journey back then shows what differs between the
// first and later switches of a run.
TEST_F(CityMap, TrainHoldsTwentySecondsThenTheOtherCityIsCurrent) {
    // Level 4 is Paris's own level, so the tap starts the train without a notice.
    GameScoreDetails::getInstance()->setCurrentLevel(4);
    // What the old city leaves on the map: an object and its mud patch.
    BaseGameLayer* view = BaseGameLayer::getLayer();
    // The reference from new stays with the test until the release near the end. The object can
    // therefore be asked for its parent after the switch has taken it off the map.
    auto* object = new DecorGameObject(2, 2, "o9", "");
    object->createMudPatch();
    ASSERT_NE(object->getMudPatch(), nullptr);
    view->addChild(object->getMudPatch());
    view->addChild(object);
    // The scene and the object list hold the object separately, and the switch has to clear both.
    MapLayer::getInstance()->objectList->addObject(object);
    // Both stay ours to look at after the switch drops them.
    engine::Sprite* mud = object->getMudPatch();
    mud->retain();
    // A quest the level opens, waiting for the refresh.
    engine::Dictionary* questEntry = engine::Dictionary::create();
    // The quest's level equals the current one while it still sits in the inactive list, so only a
    // refresh can move it out.
    questEntry->setString("q1", "code");
    questEntry->setString("1", "status");
    questEntry->setString("4", "level_id");
    auto* quest = new Quest(questEntry);
    QuestsController::getInstance()->getInActiveQuests()->addObject(quest);
    // The list keeps the quest from here on. Later the pointer is only compared, never read, so it
    // does not matter whether the quest still exists then.
    quest->release();

    AlertViewController* dialog = openMap();
    press(dialog->cityButton(2));
    // Without the lock no train is running and the clock steps below would prove nothing.
    ASSERT_TRUE(dialog->citySwitchLock);
    // The arrival is counted when the train starts, not when it ends.
    EXPECT_EQ(opened(), 1);
    EXPECT_FALSE(dialog->backButtonMenu->isVisible());
    // All five buttons are disabled, the current city's too, so no press can interrupt the
    // journey.
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(dialog->cityButton(id)->isEnabled());
    ASSERT_NE(dialog->loadingLabel, nullptr);
    const std::string firstText = dialog->loadingLabel->getString();

    // runTrain cuts down to whole steps of 0.1 s: 2.05 s gives 20 steps. The odd half step keeps
    // float rounding from losing one.
    runTrain(2.05f);
    EXPECT_NE(dialog->loadingLabel->getString(), firstText);  // the text moves every 2 s
    // Another 174 steps bring the clock to about 19.4 s, still short of the 20 s journey.
    runTrain(17.45f);
    EXPECT_TRUE(dialog->citySwitchLock);
    dialog->cancelButtonAction(nullptr);                     // the back key's path
    // Called directly, because a disabled button would not pass the press on. The handler itself
    // has to ignore a second city while the lock is set.
    dialog->citySwitchingAction(dialog->cityButton(3));
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(dialog->getTappedCity(), 2);
    // The current city changes on arrival only; until then the game still counts as being in Rome.
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 1);
    EXPECT_EQ(java->countOf("openSeeTheMovieInBrowser"), 0);

    // Ten more steps reach about 20.4 s, so the journey ends within this stretch.
    runTrain(1.0f);
    EXPECT_FALSE(dialog->citySwitchLock);
    // The switch has dropped the old city's object and its mud patch from the scene. Both pointers
    // are valid only through the references held above.
    EXPECT_EQ(object->getParent(), nullptr);
    EXPECT_EQ(mud->getParent(), nullptr);
    EXPECT_FALSE(mud->isVisible());
    EXPECT_FALSE(MapLayer::getInstance()->objectList->containsObject(object));
    // Gives back the test's own references once the last check on them is done.
    mud->release();
    object->release();
    EXPECT_EQ(game->currentCityId, 2);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 2);
    EXPECT_EQ(game->hud->getCityPlateLabel()->getString(), "Paris");
    // Compares pointers only; the refresh has taken the quest out of the inactive list.
    EXPECT_FALSE(QuestsController::getInstance()->getInActiveQuests()->containsObject(quest));  // refreshed
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    EXPECT_TRUE(nettest::exists(city(1)->getSessionFilePath()));  // Rome saved before leaving
    // The first switch of the run opens the movie page and asks for no interstitial.
    EXPECT_EQ(java->countOf("openSeeTheMovieInBrowser"), 1);
    EXPECT_EQ(java->countOf("showChartBoosterAdds"), 0);

    // The second switch of the run asks for the interstitial instead.
    dialog = openMap();
    // Back to Rome, which has a session file from the first journey.
    press(dialog->cityButton(1));
    runTrain(20.5f);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 1);
    // Still one call, the one from the first journey, so the second switch did not open the page
    // again.
    EXPECT_EQ(java->countOf("openSeeTheMovieInBrowser"), 1);
    // lastCall may give null, and the next line reads through the result.
    ASSERT_NE(java->lastCall("showChartBoosterAdds"), nullptr);
    EXPECT_EQ(java->lastCall("showChartBoosterAdds")->text(0), "citySwitch");
    EXPECT_EQ(opened(), 1);  // Rome was visited
}

// The map saves when it opens; the train's end saves again before it clears the map, so the old
// city's file holds its circus as it stood when the player left it, not an empty map.
TEST_F(CityMap, TheOldCityIsSavedWithItsCircusWhenTheTrainArrives) {
    // Puts an object on the map after the map's own save. Its code can reach Rome's file only
    // through the save made on arrival.
    GameScoreDetails::getInstance()->setCurrentLevel(4);
    AlertViewController* dialog = openMap();
    press(dialog->cityButton(2));
    ASSERT_TRUE(dialog->citySwitchLock);
    // What changed in Rome after the map's own save: an object set down on the map.
    auto* object = new DecorGameObject(7, 11, "o13", "");
    BaseGameLayer::getLayer()->addChild(object);
    MapLayer::getInstance()->objectList->addObject(object);  // ours stays ours to look at afterwards
    // 199 steps, about 19.9 s: the last moment before arrival, so the time and balances read next
    // belong to the end of the journey.
    runTrain(19.95f);
    ASSERT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 1) << "still on the train";
    // The lower bound for the time stamp in Rome's file. The save made when the map opened is
    // almost 20 s older and would fall below it.
    const int leaving = BaseGameLayer::getCurrentTimeinMillis();
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    const int points = wallet->getPoints(), bolts = wallet->getBolts(), tickets = wallet->getTicketStubs();
    // Clears the calls recorded so far, so the upload count covers the arrival alone.
    java->clearCalls();
    runTrain(1.0f);
    ASSERT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 2);
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 0) << "saved here, not uploaded";
    EXPECT_EQ(wallet->getPoints(), points) << "a journey costs nothing";
    EXPECT_EQ(wallet->getBolts(), bolts);
    EXPECT_EQ(wallet->getTicketStubs(), tickets);
    // Paris, never visited, opens on its starter circus: the big top at least.
    bool tent = false;
    // The |= keeps a tent once found, whatever comes after it in the list.
    for (engine::Ref* ref : *MapLayer::getInstance()->objectList) tent |= dynamic_cast<TentGameObject*>(ref) != nullptr;
    EXPECT_TRUE(tent);
    EXPECT_FALSE(MapLayer::getInstance()->objectList->containsObject(object)) << "Rome's circus is gone";
    object->release();

    const std::string rome = nettest::readFile(city(1)->getSessionFilePath());
    // The quotes are part of the search, so a longer code that merely contains o13 does not match.
    EXPECT_NE(rome.find("\"o13\""), std::string::npos) << rome;
    const std::size_t at = rome.find("\"timeStamp\"");
    ASSERT_NE(at, std::string::npos) << rome;
    // The key with its quotes is 11 characters long, so the search starts right behind it and
    // skips the colon and any spaces. The minus sign is included because the stamp may be
    // negative.
    const std::size_t digits = rome.find_first_of("-0123456789", at + 11);
    const long long saved = std::stoll(rome.substr(digits));
    EXPECT_GE(saved, leaving) << "saved when the train arrived, not when the map opened";
    // Ten steps of 0.1 s have passed since leaving was read, 1000 ms in all; the remaining 100 ms
    // are one step of slack.
    EXPECT_LE(saved, leaving + 1100);
}

// The question dialog turns into the map: the same object loses its panel, gains the city
// background and starts the train without a tap on a city.
TEST_F(CityMap, GoThereTravelsToTheQuestsCityAtOnce) {
    GameScoreDetails::getInstance()->setCurrentLevel(4);
    // The target has to be set before the answer, because the dialog data carries only texts and
    // no city id.
    game->hud->targetCity = 2;
    AlertViewController* dialog = request(AlertTypeGoToOtherCity, texts("Paris", "Go?"));
    ASSERT_NE(panelOf(dialog), nullptr);
    press(buttons(dialog).at(0));  // go there
    EXPECT_EQ(panelOf(dialog), nullptr);
    EXPECT_NE(dialog->getCityBackground(), nullptr);
    // The request flag is down again once the journey has begun, so it cannot start another one.
    EXPECT_FALSE(game->hud->goToCity);
    EXPECT_EQ(dialog->getTappedCity(), 2);
    EXPECT_TRUE(dialog->citySwitchLock);
    runTrain(20.5f);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 2);
}

// The notice hides the map's menus instead of closing the map, and OK has to bring both back and
// reset the tapped button's picture.
TEST_F(CityMap, NoticeOkReturnsToTheMap) {
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    AlertViewController* dialog = openMap();
    press(dialog->cityButton(3));  // Moscow, level 8
    engine::Node* panel = dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(dialog->cityMenu->isVisible());
    EXPECT_FALSE(dialog->backButtonMenu->isVisible());
    std::vector<std::string> texts;
    engine::MenuItem* ok = nullptr;
    // Reads the labels in the order they were added, which the comparison below depends on. The OK
    // button is the first item of the panel's menu.
    for (engine::Node* child : panel->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) ok = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"CITY UNLOCK", "Moscow", "Unlocks at", "Level 8"}));
    EXPECT_TRUE(inside(worldRect(panel), engine::Rect(0, 0, 960, 640)));
    // Removes the panel, so neither panel nor ok may be used after this line.
    press(ok);
    EXPECT_EQ(dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag), nullptr);
    EXPECT_TRUE(dialog->cityMenu->isVisible());
    EXPECT_TRUE(dialog->backButtonMenu->isVisible());
    EXPECT_TRUE(showsFrame(dialog->cityButton(3), "Moscow_normal.png"));
    EXPECT_EQ(game->getState(), GameStateAlert);  // the map stays open
}

// The unlocks-at-level notice reads at every width: letters at least 14 px high, each text's
// glyphs on the panel (at 480 the half-size panel once carried 9 px letters).
TEST_F(CityMap, NoticeTextsReadOnThePanelAtEveryWidth) {
    for (const auto& [w, h] : {std::pair{480, 320}, std::pair{960, 640}, std::pair{1280, 800}}) {
        SCOPED_TRACE(w);
        // The window size changes below, so sprites, frames and textures made for the previous
        // width are dropped first and loaded anew for this one.
        PlexaSpriteCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
        // Runs again after the window change, because the scene built in SetUp was laid out for
        // another size.
        freshGame();
        GameScoreDetails::getInstance()->setCurrentLevel(2);
        AlertViewController* dialog = openMap();
        press(dialog->cityButton(3));  // Moscow, level 8
        engine::Node* panel = dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag);
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = worldRect(panel);
        EXPECT_TRUE(inside(panelRect, engine::Rect(0, 0, w, h)));
        int texts = 0;
        for (engine::Node* child : panel->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            // The panel also has children that are not labels, such as the menu with OK.
            if (!label) continue;
            ++texts;
            SCOPED_TRACE(label->getString());
            // Two points one unit apart in the label show how much its parents scale it
            // vertically. At a scale of 0.5 a font size of 28 reads as 14 px, which just passes.
            const engine::Point a = label->convertToWorldSpace(engine::Point(0, 0));
            const engine::Point b = label->convertToWorldSpace(engine::Point(0, 1));
            EXPECT_GE(label->getFontSize() * std::abs(b.y - a.y), 14.0f);
            const engine::Size box = label->getContentSize(), text = label->getTextSize();
            // Half a unit of tolerance for rounding in the measured text.
            EXPECT_LE(text.width, box.width + 0.5f);
            EXPECT_LE(text.height, box.height + 0.5f);
            // The glyphs, placed in the box by its alignment (the wide windows' boxes reach past
            // the panel; their texts do not).
            float x = (box.width - text.width) / 2, y = (box.height - text.height) / 2;
            // Centred is the starting value and the alignments replace it. With a box 200 wide and
            // a text of 120, x is 40 centred, 0 on the left and 80 on the right. The y axis points
            // up, so Top gives the larger y.
            if (label->getHorizontalAlignment() == engine::TextHAlignment::Left) x = 0;
            if (label->getHorizontalAlignment() == engine::TextHAlignment::Right) x = box.width - text.width;
            if (label->getVerticalAlignment() == engine::TextVAlignment::Top) y = box.height - text.height;
            if (label->getVerticalAlignment() == engine::TextVAlignment::Bottom) y = 0;
            // The lower left and upper right corners of the glyphs, taken to world coordinates,
            // give the rectangle that has to lie on the panel, with 1 px allowed.
            const engine::Point low = label->convertToWorldSpace(engine::Point(x, y));
            const engine::Point high = label->convertToWorldSpace(engine::Point(x + text.width, y + text.height));
            EXPECT_TRUE(inside(engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y), panelRect, 1.0f));
        }
        // Makes sure the checks above ran at all: a panel without labels would pass the loop
        // untouched.
        EXPECT_EQ(texts, 4);
    }
}

// Shows which city the level-up dialog advertises: one whose own level was just reached comes
// first, then the next one open by travel, and none that was visited.
TEST_F(CityMap, NewCityIconOnTheLevelUp) {
    auto shownPictures = [&](AlertViewController* dialog) {
        // Counts only sprites with a running action, which leaves out still pictures. A city shown
        // adds two, the picture and its glow.
        std::size_t pulsing = 0;
        for (engine::Node* child : dialog->getChildren())
            pulsing += dynamic_cast<engine::Sprite*>(child) && child->numberOfRunningActions() > 0;
        return pulsing;
    };
    struct Case {
        const char* name;
        int level, opened;
        std::vector<int> visited;
        std::size_t pictures;  // city and glow sprites
    } cases[] = {
        {"Paris at its own level", 4, 0, {}, 2},
        {"Moscow at its level hides the next by travel", 8, 1, {}, 2},
        {"Paris next by travel", 9, 1, {}, 2},
        {"Paris visited", 9, 1, {2}, 0},
        {"nothing reached", 2, 0, {}, 0},
    };
    // The game is not rebuilt between rows, so each row sets the level and the counter itself and
    // removes its files at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScoreDetails::getInstance()->setCurrentLevel(c.level);
        game->hud->citiesOpenedByTravelling = c.opened;
        for (int id : c.visited) visit(id);
        AlertViewController* dialog = AlertViewController::create();
        dialog->showUnlockCityIcon();
        EXPECT_EQ(shownPictures(dialog), c.pictures);
        // Without this the file from the visited row would still mark Paris as visited in later
        // tests of the icon.
        for (int id : c.visited) std::remove(city(id)->getSessionFilePath().c_str());
    }
    // Moscow at its level: its pictures, not Paris's.
    GameScoreDetails::getInstance()->setCurrentLevel(8);
    AlertViewController* dialog = AlertViewController::create();
    dialog->showUnlockCityIcon();
    // Compares textures by pointer, which works because the cache hands out one texture per path.
    bool moscow = false;
    for (engine::Node* child : dialog->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            moscow |= sprite->getTexture() == engine::TextureCache::getInstance()->addImage("DefaultResources/Images/o87_3.png");
    EXPECT_TRUE(moscow);

    // Only the indexes the list has, and a city without pictures is skipped.
    GameScoreDetails::getInstance()->setCurrentLevel(4);
    engine::Array* cities = game->cityEntitiesArray;
    auto* pictureless = new PicturelessCity(city(2));
    // Takes Paris's place at level 4, so it is the city the icon would pick.
    cities->replaceObjectAtIndex(1, pictureless);
    // The list holds its own reference, so the one from new can go.
    pictureless->release();
    dialog = AlertViewController::create();
    dialog->showUnlockCityIcon();
    EXPECT_EQ(shownPictures(dialog), 0u);
    EXPECT_TRUE(logContains("no pictures for city o777"));
    while (cities->count() > 1) cities->removeLastObject();
    // Only Rome is left. There is no count to check here; the call just has to cope with a list
    // shorter than the usual indexes.
    dialog = AlertViewController::create();
    dialog->showUnlockCityIcon();
    // The same dialog once more with an empty list, which has to add no picture.
    cities->removeAllObjects();
    dialog->showUnlockCityIcon();
    EXPECT_EQ(shownPictures(dialog), 0u);
}

// The city purchase, which the game's flow never asks for: the price or the level it waits for,
// and bought with tickets the train runs without counting a first arrival and the price is paid.
TEST_F(CityMap, CityPurchaseShowsThePricesAndTheTrainPaysIt) {
    // The same Paris as in fillCities, but priced at 300 tickets and 30 bananas. It replaces the
    // free record before the map opens.
    CityEntity* paris = makeCity("o86", "Paris", 4, 300, 30);
    game->cityEntitiesArray->replaceObjectAtIndex(1, paris);
    GameScoreDetails::getInstance()->setTickets(1000);
    AlertViewController* dialog = openMap();
    // Looks the panel up on each call, so it can be used for one panel after another; with no
    // panel open the result is empty.
    auto panelTexts = [&] {
        std::vector<std::string> texts;
        if (engine::Node* panel = dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag))
            for (engine::Node* child : panel->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    };
    // Collects the items of every menu on the panel in the order they were added, which the
    // indexes below rely on.
    auto panelButtons = [&] {
        std::vector<engine::MenuItem*> found;
        if (engine::Node* panel = dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag))
            for (engine::Node* child : panel->getChildren())
                if (auto* menu = dynamic_cast<engine::Menu*>(child))
                    for (engine::Node* item : menu->getChildren()) found.push_back(dynamic_cast<engine::MenuItem*>(item));
        return found;
    };

    // Below Paris's level of 4 the panel names the prices but offers no way to pay.
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    dialog->processAlert(AlertTypeBuyCity, paris);
    EXPECT_FALSE(dialog->cityMenu->isVisible());
    EXPECT_EQ(panelTexts(), (std::vector<std::string>{"Unlock City", "Rome", "Paris", "300", "30", "Unlocks at Level 4"}));
    ASSERT_EQ(panelButtons().size(), 1u);  // Cancel alone
    press(panelButtons().front());
    EXPECT_EQ(dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag), nullptr);
    EXPECT_TRUE(dialog->cityMenu->isVisible());

    GameScoreDetails::getInstance()->setCurrentLevel(4);
    dialog->processAlert(AlertTypeBuyCity, paris);
    // Read once and kept, since the panel is replaced after the press. The first two buttons pay
    // with tickets (tag 10) and bananas (tag 11).
    const auto buy = panelButtons();
    ASSERT_EQ(buy.size(), 3u);
    EXPECT_EQ(buy[0]->getTag(), 10);
    EXPECT_EQ(buy[1]->getTag(), 11);
    // The city travels with the button, which is how the confirmation knows what is being bought.
    EXPECT_EQ(buy[0]->getUserObject(), paris);
    press(buy[0]);  // tickets: the grow confirmation
    ASSERT_NE(panelOf(dialog), nullptr);
    press(buttons(dialog).at(0));  // Yes
    EXPECT_TRUE(dialog->citySwitchLock);
    // A bought city is not a first arrival by travel, so the counter stays at 0 even though Paris
    // was never visited.
    EXPECT_EQ(opened(), 0);
    runTrain(20.5f);
    // 1000 - 300 = 700, charged when the train arrives.
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 700);
    // The kept cost is cleared after payment; otherwise the next journey would be charged again.
    EXPECT_EQ(dialog->cityTicketCost, 0);
}

}  // namespace
