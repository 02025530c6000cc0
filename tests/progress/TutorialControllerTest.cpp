/*
 * Runs the tutorial from its step files to its end and checks what is shown, saved and cleaned up.
 * A test writes a steps file, and sometimes a progress file, then starts through launchTutorial or
 * continueTutorialSteps; the controller shows the first open step, and okButtonAction followed by
 * ticks or a direct update moves it on. The map layer holds the controller, and the tutorial can
 * end inside one of the controller's own calls. Tests therefore read tutorial() again after such
 * calls, and drain the autorelease pool only when they are done with the old controller.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "map/TentGameObject.h"

using namespace engine;

using Tutorial = TutorialFixture;

TEST_F(Tutorial, NextShowsTheNextStepOnTheThirdTickAndADirectUpdateAtOnce) {
    writeSteps(stepsXml({{1, "one"}, {3, "two"}, {3, "three"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_TRUE(model()->tutorialFlag);
    EXPECT_EQ(text(), "one");
    EXPECT_EQ(tutorial()->getBubbleFrame(), 6);
    EXPECT_EQ(tutorial()->getCharacterName(), "1.png");
    ASSERT_NE(mask(), nullptr);
    EXPECT_TRUE(mask()->isVisible());

    // Next only hides the current step. The following one appears on the third tick, so two ticks
    // must still show nothing.
    tutorial()->okButtonAction();
    EXPECT_FALSE(mask()->isVisible());
    EXPECT_FALSE(tutorial()->getCharacter()->isVisible());
    tick(2);
    EXPECT_FALSE(mask()->isVisible());
    tick();
    EXPECT_TRUE(mask()->isVisible());
    EXPECT_EQ(text(), "two");
    EXPECT_TRUE(tutorial()->getCharacter()->isVisible());

    // Without Next there is no wait: the step is removed by hand and update shows the following
    // one in the same call.
    tutorial()->removeCurrentStep();
    tutorial()->update();
    EXPECT_EQ(text(), "three");
}

TEST_F(Tutorial, RunsOfCodeZeroStepsAreSkippedInOneCallAndFinishedStepsStayInTheList) {
    writeSteps(stepXml(1, "done", true) + stepXml(0, "a") + stepXml(0, "b") + stepXml(0, "c") +
               stepXml(3, "shown"));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(text(), "shown");
    // The three steps of code 0 are removed, while the finished step stays at index 0. Five steps
    // become two, and the shown one sits at index 1.
    EXPECT_EQ(tutorial()->getCurrentIndex(), 1);
    EXPECT_EQ(tutorial()->getSteps()->count(), 2u);
    EXPECT_EQ(tutorial()->getcurrentStep(), 3);
}

TEST_F(Tutorial, TheProgressFileKeepsFinishedStepsAndTheDataFilesOtherKeys) {
    std::string xml = stepXml(1, "s1", true) + stepXml(3, "s3", true);
    // Steps 1 and 3 are already finished, so step 10 is the first to be shown.
    for (int code = 10; code <= 12; ++code) xml += stepXml(code, "s" + std::to_string(code));
    writeSteps(xml);
    model()->launchTutorial();  // step 10 saves
    const std::string path = TutorialController::progressFilePath("Rome");
    CustomDictionary* saved = CustomDictionary::dictionaryWithContentsOfJsonFile(path);
    ASSERT_NE(saved, nullptr);
    // The version comes from the data file and must be carried over into the progress file.
    EXPECT_EQ(saved->stringForKey("version"), "7");
    auto* quests = dynamic_cast<Array*>(saved->objectForKey("quests"));
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->count(), 1u);
    auto* entry = dynamic_cast<Dictionary*>(quests->objectAtIndex(0));
    // The saved entry has no city code; the progress file's path is made from the city's name
    // instead.
    EXPECT_FALSE(entry->hasKey("code"));
    auto* entities = dynamic_cast<Array*>(entry->objectForKey("entities"));
    ASSERT_NE(entities, nullptr);
    std::vector<std::string> codes;
    for (Ref* step : entities->data()) codes.push_back(static_cast<Dictionary*>(step)->stringForKey("code"));
    // Finished steps are saved along with the open ones, in their old order.
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "3", "10", "11", "12"}));
}

// No steps file is written here. The launch still creates a controller, which reports step 0, and
// only the first update ends the tutorial.
TEST_F(Tutorial, AMissingDataFileEndsTheTutorialAtTheFirstDisplay) {
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->getcurrentStep(), 0);
    // The map layer lets go of the controller during update, so this plain pointer stays valid
    // only until the pool is drained. It must not be used after that.
    TutorialController* held = tutorial();
    held->update();  // ends it, yet it lives to the frame's end
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(model()->tutorialFlag);
    EXPECT_EQ(held->getSteps(), nullptr);
    AutoreleasePool::shared().drain();
}

// A data file that holds no steps for the city is treated as a missing one.
TEST_F(Tutorial, ADataFileWithoutStepsEndsTheTutorialAtTheFirstDisplay) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    const std::string tail = "</dict></plist>";
    // The bodies go from an unreadable file through a missing or empty list, an entry of the wrong
    // type and an entry without steps, to steps that are all finished.
    const char* bodies[] = {
        nullptr,  // not a property list
        "<key>version</key><string>7</string>",
        "<key>quests</key><array/>",
        "<key>quests</key><array><string>o85</string></array>",
        "<key>quests</key><array><dict><key>code</key><string>o85</string></dict></array>",
        // every step done: nothing is shown
        "<key>quests</key><array><dict><key>code</key><string>o85</string><key>entities</key><array>"
        "<dict><key>code</key><string>1</string><key>description</key><string>done</string>"
        "<key>isTaskFinished</key><string>YES</string></dict></array></dict></array>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body ? body : "not a property list");
        // The previous round's controller is let go and the pool drained before the next file is
        // written, so that rounds do not mix.
        model()->setTutorialController(nullptr);
        AutoreleasePool::shared().drain();
        std::ofstream(cacheDir() + "Images/TutorialQuest.plist")
            << (body ? head + body + tail : "{ not a plist");
        model()->launchTutorial();
        ASSERT_NE(tutorial(), nullptr);
        EXPECT_EQ(tutorial()->getcurrentStep(), 0);
        tutorial()->update();
        EXPECT_EQ(tutorial(), nullptr);
    }
}

// The city's entry is the first with its code; a city without one takes the first entry's steps.
TEST_F(Tutorial, ACityTakesTheFirstEntryWithItsCodeElseTheFirstEntry) {
    const std::string entry = "<dict><key>code</key><string>o85</string><key>entities</key><array>";
    // Both entries carry the same code, so the text shown tells which of them was taken.
    std::ofstream(cacheDir() + "Images/TutorialQuest.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>quests</key><array>" +
               entry + stepXml(1, "first") + "</array></dict>" + entry + stepXml(1, "second") +
               "</array></dict></array></dict></plist>";
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(text(), "first");
    // The first tutorial has to be over before the second launch below.
    model()->tutorialCompleted();
    AutoreleasePool::shared().drain();

    writeSteps(stepsXml({{1, "rome"}}), stepsXml({{1, "moscow"}}));
    GameScoreDetails::getInstance()->setCurrentCityID(2);
    // These two checks make sure that city 2 has no entry of its own in the file; otherwise the
    // fallback to the first entry would not be what is tested.
    ASSERT_NE(GameScoreDetails::getInstance()->getCurrentCityCode(), "o85");
    ASSERT_NE(GameScoreDetails::getInstance()->getCurrentCityCode(), "o87");
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(text(), "rome");
}

TEST_F(Tutorial, EndingInsideItsOwnCallsFreesItOnlyAfterTheCall) {
    // Step 22 ends the tutorial from inside update and then credits the held-back points.
    writeSteps(stepsXml({{22, "bye"}}));
    // The points are held back on the game layer during the tutorial and move to the wallet when
    // it ends, which leaves 0 here.
    BaseGameLayer::getLayer()->tutorialPurchasePoints = 40;
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    const int before = wallet->getPoints();
    const int tickets = wallet->getTicketStubs(), bananas = wallet->getBananas(), bolts = wallet->getBolts();
    model()->launchTutorial();
    // The launch shows the first step at once, so the tutorial has already ended when it returns.
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(model()->tutorialFlag);
    // Only the held-back points are credited, once.
    EXPECT_EQ(wallet->getPoints(), before + 40);
    EXPECT_EQ(wallet->getTicketStubs(), tickets);
    EXPECT_EQ(wallet->getBananas(), bananas);
    EXPECT_EQ(wallet->getBolts(), bolts);
    EXPECT_EQ(BaseGameLayer::getLayer()->tutorialPurchasePoints, 0);
    EXPECT_EQ(mask(), nullptr);
    // A tutorial that ends during its launch must not leave a progress file to resume from.
    EXPECT_FALSE(exists(TutorialController::progressFilePath("Rome")));
    // An empty list ends it from getcurrentStep too.
    auto* t = TutorialController::create();
    model()->setTutorialController(t);
    t->setSteps(Array::create());
    // This getter has a side effect: on an empty list it returns -1 and also ends the tutorial.
    // The pool keeps the object alive until the call has returned.
    EXPECT_EQ(t->getcurrentStep(), -1);
    EXPECT_EQ(tutorial(), nullptr);
    AutoreleasePool::shared().drain();
}

TEST_F(Tutorial, TheMaskCoversTheWindowAtAnyZoom) {
    BaseGameLayer::getLayer()->setScale(0.5f);
    model()->addMaskLayerToMapLayer();
    ASSERT_NE(mask(), nullptr);
    // The mask is scaled against the layer's zoom: 8 under a layer at 0.5 gives 4 on the screen.
    EXPECT_FLOAT_EQ(mask()->getScale(), 8);
    // This order matters to the stall step, which lifts the stall to 1611, just above the mask.
    EXPECT_EQ(mask()->getZOrder(), 1609);
}

// Resuming at step 6 also selects the starter stall, whose panel the step talked over.
TEST_F(Tutorial, ResumingRomeDropsStepsSixAndSixteen) {
    // A second object with another code stands first in the list, so selecting simply the first
    // object would fail the last check.
    auto* other = new TentGameObject(2, 2, "o4", "");
    auto* stall = new TentGameObject(2, 2, "o9", "");
    for (GameObject* object : {static_cast<GameObject*>(other), static_cast<GameObject*>(stall)}) {
        model()->objectList->addObject(object);
        BaseGameLayer::getLayer()->addChild(object, 120);
        // The test gives up its own reference once the list and the layer have the object.
        object->release();
    }
    // The data file holds a different text, so showing "seventeen" proves that the steps came from
    // the progress file.
    writeSteps(stepsXml({{1, "x"}}));
    writeProgress("Rome", progressJson({{6, "six"}, {16, "sixteen"}, {17, "seventeen"}}));
    model()->continueTutorialSteps();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_FALSE(tutorial()->isCityTutorialMode());
    EXPECT_EQ(text(), "seventeen");
    // Three steps were saved; 6 and 16 are dropped and only 17 is left.
    EXPECT_EQ(tutorial()->getSteps()->count(), 1u);
    EXPECT_EQ(model()->getCurrentObject(), stall);
}

// The outcome depends on both the city and the file. Cities 2 and 3 resume in city mode, while 4
// and 5 do not resume even with a usable step. For city 1, an unreadable file, one without
// "quests" or one with an empty list starts afresh, but an entry that has no steps starts nothing.
TEST_F(Tutorial, ResumingByCity) {
    struct Case {
        int city;
        std::string json;
        bool resumed;
        bool startedAfresh;
    };
    const Case cases[] = {
        {1, "{\"quests\":[{\"entities\":[]}]}", false, false},
        {3, progressJson({{1, "moscow one"}}), true, false},
        {4, progressJson({{1, "london"}}), false, false},
        {5, progressJson({{1, "nyc"}}), false, false},
        {1, "{\"quests\":[]}", true, true},
        {1, "not json", true, true},
        {1, "{\"version\":\"7\"}", true, true},  // no "quests": not one of ours
        {1, "{\"quests\":[{}]}", false, false},  // an entry without steps: nothing to resume
        {2, progressJson({{1, "paris one"}}), true, false},
    };
    // Only the data file holds this text, so seeing it means a new start and not a resumed one.
    writeSteps(stepsXml({{3, "fresh"}}));
    for (const Case& c : cases) {
        model()->setTutorialController(nullptr);
        AutoreleasePool::shared().drain();
        // The mask is a child of the layer and not of the controller, so it is removed separately;
        // a leftover one would satisfy the mask check below.
        BaseGameLayer::getLayer()->removeChildByTag(BaseGameLayer::kTutorialMaskTag, true);
        GameScoreDetails::getInstance()->setCurrentCityID(c.city);
        // The path depends on the city, so the city has to be set before the file is written.
        writeProgress(GameScoreDetails::getInstance()->getCurrentCity(), c.json);
        model()->continueTutorialSteps();
        EXPECT_EQ(tutorial() != nullptr, c.resumed) << c.json;
        if (c.startedAfresh) {
            EXPECT_EQ(text(), "fresh");
        }
        if (c.city == 2 || c.city == 3) {
            ASSERT_NE(tutorial(), nullptr);
            EXPECT_TRUE(tutorial()->isCityTutorialMode());
            EXPECT_EQ(text(), c.city == 2 ? "paris one" : "moscow one");
            ASSERT_NE(mask(), nullptr);
            EXPECT_TRUE(mask()->isVisible());
        }
    }
}

TEST_F(Tutorial, CompletingDeletesTheProgressFileSoTheNextStartLeavesTheFlagClear) {
    writeSteps(stepsXml({{1, "one"}, {3, "two"}}));
    model()->launchTutorial();
    const std::string path = TutorialController::progressFilePath("Rome");
    EXPECT_TRUE(exists(path));
    // The flag is cleared by hand to show that checkTutorialStatus sets it again because the
    // progress file exists.
    model()->tutorialFlag = false;
    model()->checkTutorialStatus("Rome");
    EXPECT_TRUE(model()->tutorialFlag);
    model()->tutorialCompleted();
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(mask(), nullptr);
    // With the file deleted, the same check leaves the flag false.
    model()->checkTutorialStatus("Rome");
    EXPECT_FALSE(model()->tutorialFlag);
}

// Next removes the last step but does not end the tutorial itself. The getcurrentStep call that
// follows finds the list empty, returns -1 and ends it, and the progress file goes too.
TEST_F(Tutorial, TheLastStepsNextEndsTheTutorialAndDeletesItsProgressFile) {
    writeSteps(stepsXml({{1, "the last"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    const std::string path = TutorialController::progressFilePath("Rome");
    ASSERT_TRUE(exists(path));
    tutorial()->okButtonAction();
    EXPECT_EQ(tutorial()->getcurrentStep(), -1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(model()->tutorialFlag);
    EXPECT_FALSE(exists(path));
    AutoreleasePool::shared().drain();
}

// In city mode a first step of code 0 is shown, unlike the steps of code 0 that the Rome tutorial
// skips.
TEST_F(Tutorial, MoscowsFirstStepWearsGruskosPicture) {
    writeSteps(stepsXml({{1, "rome"}}), stepsXml({{0, "privet"}, {1, "two"}}));
    GameScoreDetails::getInstance()->setCurrentCityID(3);
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_TRUE(tutorial()->isCityTutorialMode());
    EXPECT_EQ(text(), "privet");
    EXPECT_EQ(tutorial()->getCharacterName(), "Tutorial/grusko1.png");
    EXPECT_TRUE(tutorial()->getNextButton()->isVisible());
    tutorial()->okButtonAction();
    // The direct update stands in for the three ticks that Next would otherwise wait.
    tutorial()->update();
    EXPECT_EQ(tutorial()->getCharacterName(), "Nubbin.png");
    EXPECT_EQ(tutorial()->getBubbleFrame(), 2);
    tutorial()->okButtonAction();
    tutorial()->update();  // no step left
    EXPECT_EQ(tutorial(), nullptr);
    AutoreleasePool::shared().drain();
}

TEST_F(Tutorial, ArrowPointingOnObjectBouncesBesideTheNode) {
    Node* parent = Node::create();
    parent->setContentSize(Size(300, 100));
    Node* button = Node::create();
    button->setContentSize(Size(80, 40));
    parent->addChild(button);
    model()->arrowPointingOnObject(button);
    Node* arrow = button->getChildByTag(100);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getZOrder(), 99999);
    // The x of 300 matches the parent's width and not the button's 80; the y of 20 is half the
    // button's height of 40.
    EXPECT_FLOAT_EQ(arrow->getPosition().x, 300);
    EXPECT_FLOAT_EQ(arrow->getPosition().y, 20);
}

// Runs the same fixture in a 480 by 320 window, where the layout differs from the wide one.
class SmallTutorial : public TutorialFixture {
  protected:
    int width() const override { return 480; }
    int height() const override { return 320; }
};

TEST_F(SmallTutorial, TheBubbleSitsLowerTheFiguresAreSmallerAndTheMapIsNotZoomed) {
    // An unusual zoom is set first, so that a launch which changed the map's scale would be
    // noticed at the end.
    BaseGameLayer::getLayer()->setScale(0.4f);
    writeSteps(stepsXml({{1, "one"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    // The position is a share of the window: 480 * 0.53 is 254.4 across, and 320 * 0.6 is 192 up.
    EXPECT_FLOAT_EQ(tutorial()->getBubble()->getPosition().x, 480 * 0.53f);
    EXPECT_FLOAT_EQ(tutorial()->getBubble()->getPosition().y, 320 * 0.6f);
    EXPECT_FLOAT_EQ(tutorial()->getBubble()->getScale(), 0.55f);
    EXPECT_FLOAT_EQ(tutorial()->getCharacter()->getScale(), 0.55f);
    EXPECT_FLOAT_EQ(BaseGameLayer::getLayer()->getScale(), 0.4f);
}

// The counterpart of the small window: here the launch does set the map's zoom, and the bubble is
// larger and sits at 960 * 0.54, or 518.4.
TEST_F(Tutorial, OnWideWindowsTheMapZoomsToItsTutorialScale) {
    writeSteps(stepsXml({{1, "one"}}));
    model()->launchTutorial();
    EXPECT_FLOAT_EQ(BaseGameLayer::getLayer()->getScale(), 0.64f);
    EXPECT_FLOAT_EQ(tutorial()->getBubble()->getScale(), 0.85f);
    EXPECT_FLOAT_EQ(tutorial()->getBubble()->getPosition().x, 960 * 0.54f);
}

TEST_F(Tutorial, TheStallStepLiftsTheStallAboveTheMaskAndAMissingStallIsPassedOver) {
    // Without "o9" on the map step 5 is dropped and the next one shown.
    writeSteps(stepsXml({{5, "tap the stall"}, {3, "after"}}));
    model()->launchTutorial();
    EXPECT_EQ(text(), "after");
    model()->tutorialCompleted();
    AutoreleasePool::shared().drain();

    auto* stall = new TentGameObject(2, 2, "o9", "");
    model()->objectList->addObject(stall);
    // The stall's normal order of 120 is what the step has to remember and give back.
    BaseGameLayer::getLayer()->addChild(stall, 120);
    stall->release();
    writeSteps(stepsXml({{5, "tap the stall"}, {3, "after"}}));
    model()->launchTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(text(), "tap the stall");
    EXPECT_EQ(tutorial()->highlightedObject, stall);
    EXPECT_EQ(tutorial()->tapTargetObject, stall);
    // The order 1611 is above the mask's 1609, so the stall is drawn over the mask while the rest
    // of the map stays under it. The old order is kept in highlightObjectZ.
    EXPECT_EQ(stall->getZOrder(), 1611);
    EXPECT_EQ(model()->highlightObjectZ, 120);
    // There is no Next here because the step waits for a tap on the stall, which the map arrow
    // points out.
    EXPECT_FALSE(tutorial()->getNextButton()->isVisible());
    EXPECT_TRUE(tutorial()->getMapArrow()->isVisible());
    // The awaited action advances it: the stall goes back to its place.
    tutorial()->okButtonAction();
    // The order is restored as soon as Next's action runs, before the following step is shown.
    EXPECT_EQ(stall->getZOrder(), 120);
}
