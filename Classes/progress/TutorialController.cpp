/*
 * Runs the tutorial on the map from a list of step dictionaries, each with a numeric code. Loading
 * finds the city's list, rests the index on the first unfinished step, builds the figure, bubble
 * and arrows, and only then calls update(), which draws the step at the index. Finishing a step
 * removes it from the list, so the index stays where it is and already names the next one. Cities
 * other than the first tutorial city branch off to their own update. The raised map object and its
 * saved drawing order are shared with MapLayer.
 */
#include "progress/TutorialController.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/data/PropertyList.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "progress/TutorialBubbleLabel.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
constexpr const char* kRomeCode = "o85";
constexpr const char* kSheet = "Tutorial/tutorial_assets.plist";
constexpr const char* kBubbleFile = "Tutorial/tutorial_text_bubble_optim";
constexpr const char* kFont = "Fonts/MyriadPro_Regular.ttf";
constexpr float kFontSize = 18;
constexpr float kLeastFontSize = 14;
constexpr float kSmallFontSize = 24;
constexpr float kSmallLeastFontSize = 18;
constexpr float kBubbleRim = 6;
constexpr const char* kNextButton = "Alerts/Next_Btn.png";
constexpr const char* kArrowPicture = "Tutorial/tutorial_a1.png";
constexpr float kMapScale = 0.64f;

float winWidth() { return Director::getInstance()->getWinSize().width; }
float winHeight() { return Director::getInstance()->getWinSize().height; }

std::string dataFilePath() {
    return DeviceHandler::getInstance()->getCachePath() + "Images/TutorialQuest.plist";
}

// Without a HUD this is false, so the ordinary tutorial is assumed.
bool shipMode() {
    UILayer* hud = GameController::getInstance()->hud;
    return hud && hud->shipTutorialMode;
}
}  // namespace

TutorialController* TutorialController::create() {
    auto* controller = new TutorialController();
    controller->init();
    controller->autorelease();
    return controller;
}

TutorialController::~TutorialController() {
    safeRelease(steps);
    safeRelease(cityEntry);
    removeChaildOfTutorials();
    safeRelease(bubble);
}

// Only a width of exactly 480 gets the small factor; the figure and the bubble both use it.
float TutorialController::screenFactor() { return winWidth() == 480 ? 0.55f : 0.85f; }

std::string TutorialController::progressFilePath(const std::string& cityName) {
    // The city name is part of the file name, so each city keeps its own progress file.
    return DeviceHandler::getInstance()->getCachePath() + "OwnerSession" + "/TutorialQuest_" + cityName +
           ".json";
}

void TutorialController::setSteps(Array* newSteps) { assignRetained(steps, newSteps); }

Dictionary* TutorialController::stepAt(int index) const {
    // Null covers a missing list, an index past the end and an entry that is not a dictionary;
    // update() takes any of these as the end of the tutorial.
    if (!steps || index < 0 || static_cast<std::size_t>(index) >= steps->count()) return nullptr;
    return dynamic_cast<Dictionary*>(steps->objectAtIndex(static_cast<std::size_t>(index)));
}

void TutorialController::initializeTutorialSteps() {
    logDebug("TutorialController::initializeTutorialSteps()1");
    const std::string path = dataFilePath();
    if (!FileManager::getInstance()->isFileExist(path)) return;
    Dictionary* data = PropertyList::dictionaryWithContentsOfFile(path);
    if (!data) return;
    const std::string cityCode = GameScoreDetails::getInstance()->getCurrentCityCode();
    // Decided from the city's code before its entry is looked up, so a city that falls back to the
    // first entry below still runs in city mode.
    cityTutorialMode = cityCode != kRomeCode;

    auto* cities = dynamic_cast<Array*>(data->objectForKey("quests"));
    if (!cities || cities->empty()) return;
    Dictionary* entry = nullptr;
    for (Ref* item : cities->data()) {
        auto* city = dynamic_cast<Dictionary*>(item);
        if (city && city->stringForKey("code") == cityCode) {
            entry = city;
            break;
        }
    }
    // A city without an entry of its own uses the first one in the file.
    if (!entry) entry = dynamic_cast<Dictionary*>(cities->objectAtIndex(0));
    if (!entry) return;
    assignRetained(cityEntry, entry);
    auto* entities = dynamic_cast<Array*>(entry->objectForKey("entities"));
    if (!entities) return;
    setSteps(entities);

    // Finished steps stay in the list (and in the progress file); the index rests on the first open one.
    for (currentIndex = 0; static_cast<std::size_t>(currentIndex) < steps->count(); ++currentIndex) {
        Dictionary* step = stepAt(currentIndex);
        // Only the exact text "NO" counts as open; any other value is passed over. If no step is
        // open, the index ends at the list's size and nothing is built or shown.
        if (step && step->stringForKey("isTaskFinished") == "NO") {
            defaultSettingsOfTutorial();
            update();
            return;
        }
    }
}

void TutorialController::defaultSettingsOfTutorial() {
    logDebug("%s", "defaultSettingsOfTutorial");
    UILayer* hud = UILayer::getLayer();
    const float k = screenFactor();
    const bool ship = shipMode();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);

    // The character and HUD arrow pointers are overwritten below without a release in this method,
    // so the old nodes have to be dealt with before that point.
    removeChaildOfTutorials();
    characterName = ship ? "Hollick1.png" : "4.png";
    character = Sprite::createWithSpriteFrameName(characterName);
    // A missing frame gives an empty sprite, so the calls that follow have a node to work on.
    if (!character) character = Sprite::create();
    character->retain();
    character->setScale(k);
    character->setVisible(false);
    character->setAnchorPoint(Point(0.5f, 0.5f));
    hud->addChild(character, kFigureZ);

    buildBubble(ship ? 5 : 4);
    bubble->setVisible(false);

    const bool small = winWidth() == 480;
    hudArrow = Sprite::create(kArrowPicture);
    hudArrow->retain();
    hudArrow->setScale(small ? 0.5f : 0.8f);
    // Starts 100 below the bottom edge of the window, out of the way of the first step.
    hudArrow->setPosition(Point(0, -100));
    hud->addChild(hudArrow, kHudArrowZ);
    if (mapArrow) mapArrow->removeFromParentAndCleanup(true);
    safeRelease(mapArrow);
    mapArrow = Sprite::create(kArrowPicture);
    mapArrow->retain();
    if (small) mapArrow->setScale(0.5f);
    // With no map layer the arrow is still created and retained, only without a parent, so the
    // pointer is valid either way.
    if (BaseGameLayer* map = BaseGameLayer::getLayer()) map->addChild(mapArrow, kMapArrowZ);

    hudForStep();
    if (winWidth() > 480) {
        if (BaseGameLayer* map = BaseGameLayer::getLayer()) {
            map->setScale(kMapScale);
            // The node's scale and the layer's own record of it are set together so that the two
            // agree.
            map->scaleFactor = kMapScale;
        }
    }
    MapLayer::getInstance()->addMaskLayerToMapLayer();
}

// The bubble, its label and its Next button, drawn with one frame of the bubble layout.
void TutorialController::buildBubble(int frame) {
    UILayer* hud = UILayer::getLayer();
    // The label, menu and Next button are children of the bubble, so a rebuild replaces all of
    // them. Anything set on the old ones, such as text, colour or Next's visibility, has to be set
    // again afterwards.
    if (bubble) {
        bubble->removeFromParentAndCleanup(true);
        safeRelease(bubble);
    }
    bubble = new PlexaCustomSprite();
    bubble->init();
    bubble->createSpriteForFileName(kBubbleFile, frame);
    bubble->renderFrame(frame);
    bubbleFrame = frame;
    Size size = bubble->getContentSize();
    // A negative size is taken as zero; the text box height below is also held at zero or more.
    if (size.width < 0 || size.height < 0) size = Size(0, 0);
    bubble->ignoreAnchorPointForPosition(false);
    bubble->setAnchorPoint(Point(0.5f, 0.5f));
    hud->addChild(bubble, kFigureZ);

    nextButton = MenuItemImage::create(kNextButton, kNextButton, [this](Ref*) {
        // The mode is read at each tap and not when the bubble is built, so a change of mode takes
        // effect on the button already shown.
        if (shipMode()) {
            shipTutorialNextAction();
        } else {
            okButtonAction();
        }
    });
    if (Node* pressed = static_cast<MenuItemImage*>(nextButton)->getSelectedImage()) pressed->setOpacity(155);
    nextMenu = Menu::createWithItem(nextButton);
    nextMenu->setPosition(Point(size.width * 4 / 5, 10));

    // The text fills the bubble above the Next button, which hangs over its lower edge. Scaled down
    // by 0.55 on 480-wide windows, 18 points would draw 6 px capitals: there it is set larger, in a
    // wider box, and long steps step down only as far as they must to fit.
    const bool small = winWidth() == 480;
    // For a button 40 high and a bubble 200 high, nextTop is 10 + 20 = 30 and top is 200 - 6 =
    // 194. The box is then 164 high and the label is centred at 112, halfway between the two.
    const float nextTop = 10 + nextButton->getContentSize().height / 2;
    const float top = size.height - kBubbleRim;
    const Size box(size.width * (small ? 0.9f : 0.8f), std::max(0.0f, top - nextTop));
    textLabel = TutorialBubbleLabel::create(kFont, small ? kSmallFontSize : kFontSize,
                                            small ? kSmallLeastFontSize : kLeastFontSize, box);
    if (textLabel) {
        textLabel->setColor(Color3B::black());
        textLabel->setPosition(Point(small ? size.width / 2 : size.width / 1.9f, (nextTop + top) / 2));
        bubble->addChild(textLabel, 2);
    }
    bubble->addChild(nextMenu, 2);
    // The scale applies to the children as well, so the positions and font sizes above are in
    // unscaled bubble units.
    bubble->setScale(screenFactor());
}

void TutorialController::changeTutorialTextBubbleForId(int id) {
    // The replacement bubble starts out visible, so the old one's state is read first and put back
    // after the rebuild.
    const bool visible = bubble ? bubble->isVisible() : true;
    buildBubble(id);
    bubble->setVisible(visible);
    // Next is switched on here every time; a step that wants it hidden has to hide it after this
    // call.
    setNextVisible(true);
    // A 1024 by 768 window puts the bubble at about (553, 484), or about (543, 461) while the
    // quest step is shown. A 480-wide window uses the lower place in both cases.
    const bool low = winWidth() == 480 || questStepShown;
    bubble->setPosition(low ? Point(winWidth() * 0.53f, winHeight() * 0.6f)
                            : Point(winWidth() * 0.54f, winHeight() * 0.63f));
}

// No step uses it; kept beside the frame form.
void TutorialController::changeTutorialTextBubbleForName(const std::string& frame) {
    if (!bubble) return;
    if (Sprite* picture = Sprite::createWithSpriteFrameName(frame)) {
        bubble->removeAllChildrenWithCleanup(true);
        bubble->addChild(picture);
    }
}

int TutorialController::getcurrentStep() {
    if (!steps) return 0;
    // Asking for the step can end the tutorial: an empty list closes it on the map and gives -1.
    // No list at all, or an index outside it, gives 0 and changes nothing.
    if (steps->empty()) {
        endOnMap(false);
        return -1;
    }
    Dictionary* step = stepAt(currentIndex);
    return step ? step->intForKey("code") : 0;
}

void TutorialController::removeCurrentStep() {
    if (steps && currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < steps->count()) {
        // The index is not advanced. With five steps and the index at 2, removal leaves four, and
        // index 2 now holds what was the step at 3.
        steps->removeObjectAtIndex(static_cast<std::size_t>(currentIndex));
    }
    setVisibleAllGameCharacters(false);
    // Puts the object back in its drawing order; it has no effect if nothing was raised for this
    // step.
    restoreObject(highlightedObject);
}

void TutorialController::okButtonAction() {
    removeCurrentStep();
    setMaskVisible(false);
    // The next step is not drawn here; it appears when update() next runs.
    GameController::getInstance()->tutorialStepDelay = 0;
}

void TutorialController::saveTutorialdataFile() {
    saving = true;
    // The tutorial's data file serves as the base, so its other top-level keys are carried over.
    // Its list of cities is replaced by one entry holding the remaining steps. A step that saves
    // while being shown is still in the list, so the file includes it.
    Dictionary* data = PropertyList::dictionaryWithContentsOfFile(dataFilePath());
    if (!data) data = Dictionary::create();
    Dictionary* entry = Dictionary::create();
    entry->setObject(steps ? steps : Array::create(), "entities");
    Array* quests = Array::create();
    quests->addObject(entry);
    data->setObject(quests, "quests");
    const std::string path = progressFilePath(GameScoreDetails::getInstance()->getCurrentCity());
    if (!CustomDictionary::writeDictionaryToFile(data, path))
        log("TutorialController: cannot write %s", path.c_str());
    saving = false;
}

void TutorialController::hudForStep() {
    UILayer* hud = UILayer::getLayer();
    // The items are shown first and the two groups hidden afterwards, so the hiding has the last
    // word.
    hud->showUIItems();
    hud->setQuestColumnVisible(false);
    hud->setBottomMenuVisible(false);
}

void TutorialController::setMaskVisible(bool visible) {
    BaseGameLayer* map = BaseGameLayer::getLayer();
    if (!map) return;
    // The mask is found by its tag on the map, so before it has been added this does nothing.
    if (Node* mask = map->getChildByTag(BaseGameLayer::kTutorialMaskTag)) mask->setVisible(visible);
}

void TutorialController::setNextVisible(bool visible) {
    if (nextButton) nextButton->setVisible(visible);
}

void TutorialController::update() {
    setMaskVisible(true);
    // City mode hands over completely; none of the numbered steps below are used for it.
    if (cityTutorialMode) {
        updateNewTutorial();
        return;
    }
    // Code-0 steps are dropped and the next one shown, in one pass.
    for (;;) {
        Dictionary* step = stepAt(currentIndex);
        if (!step) {
            endOnMap(false);
            return;
        }
        const int code = step->intForKey("code");
        if (code == 0) {
            // The index stays put because the removal brings the next step to it. Each pass
            // shortens the list, so a run of code-0 steps ends either at a real step or at the end
            // of the list.
            steps->removeObjectAtIndex(static_cast<std::size_t>(currentIndex));
            continue;
        }
        showStep(step, code);
        // The final step clears the highlighted object and shows the closing message, so there is
        // nothing to raise.
        if (code != 22) raiseHighlightedObject();
        return;
    }
}

void TutorialController::showStep(Dictionary* step, int code) {
    UILayer* hud = UILayer::getLayer();
    // Ending inside a step must not free this controller before the frame ends.
    Ref* hold = this;
    hold->retain();
    hold->autorelease();
    switch (code) {
        case -1:
            saveTutorialdataFile();
            hudForStep();
            showWelcomeScreen(step);
            break;
        case 1:
            hudForStep();
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(6);
            welcomeToCircus(step);
            break;
        case 2:
            showArrowOnTent(step);
            break;
        case 3:
            showTextMessage(step);
            break;
        case 4:
            hudForStep();
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(4);
            intruducePilko(step);
            break;
        case 5:
            if (!findObject("o9")) {
                // Without the starter stall there is nothing to tap: the step is passed over.
                removeCurrentStep();
                update();
                return;
            }
            hudForStep();
            saveTutorialdataFile();
            changeCharacterForName("Pilko_2.png");
            setPositionOfTutorialvariables(2);
            changeTutorialTextBubbleForId(5);
            showArrowOnBusiness(step);
            // Has to come after the bubble change, which switches Next back on. The same order
            // holds in the other steps that hide the button.
            setNextVisible(false);
            break;
        case 6:
        case 7:
            tapTargetObject = nullptr;
            hud->setQuestColumnVisible(false);
            hud->setBottomMenuVisible(false);
            changeTutorialTextBubbleForId(5);
            arrowPointingOnBusinessPopUp(step);
            changeCharacterForName(code == 6 ? "Pilko_1.png" : "Pilko_2.png");
            setNextVisible(false);
            break;
        case 8:
            highlightedObject = nullptr;
            hudForStep();
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(4);
            setVisibleAllGameCharacters(true);
            setPositionOfTutorialvariables(2);
            showArrowOnHud(step);
            if (hudArrow) hudArrow->setVisible(true);
            changeCharacterForName("1.png");
            break;
        case 9:
            // Handled like the missing stall in step 5: the step is removed, and update() goes
            // straight on to the one after it.
            if (!findObject("o13")) {
                removeCurrentStep();
                update();
                return;
            }
            hudForStep();
            changeTutorialTextBubbleForId(2);
            saveTutorialdataFile();
            changeCharacterForName("2.png");
            arrowPointingOnDecorForGoodsCollect(step);
            setNextVisible(false);
            break;
        case 10:
            hudForStep();
            saveTutorialdataFile();
            highlightedObject = nullptr;
            tapTargetObject = nullptr;
            changeTutorialTextBubbleForId(5);
            changeCharacterForName("3.png");
            setText(step);
            setVisibleAllGameCharacters(true);
            setPositionOfTutorialvariables(2);
            setNextVisible(true);
            break;
        case 11:
            tapTargetObject = nullptr;
            hud->showUIItems();
            hud->setQuestColumnVisible(false);
            hud->showShopIcon();
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(4);
            changeCharacterForName("Hollick1.png");
            highlightedObject = nullptr;
            showArrowOnStore(step);
            setNextVisible(false);
            break;
        case 12:
            hud->showUIItems();
            highlightedObject = nullptr;
            showArrowOnStoreSlideShow(step);
            break;
        case 13:
        case 14:
            // These codes draw nothing themselves. What the step before them put up stays on
            // screen, and they remain in the list until something removes them.
            break;
        case 15:
            tapTargetObject = nullptr;
            hud->setQuestColumnVisible(false);
            hud->setBottomMenuVisible(false);
            changeTutorialTextBubbleForId(5);
            changeCharacterForName("Hollick2.png");
            tapOnCheckMarkButton(step);
            if (hudArrow) {
                hudArrow->stopAllActions();
                hudArrow->setVisible(false);
            }
            if (mapArrow) mapArrow->setVisible(false);
            setNextVisible(false);
            break;
        case 16:
            saveTutorialdataFile();
            tapTargetObject = nullptr;
            changeTutorialTextBubbleForId(5);
            changeCharacterForName("Hollick1.png");
            tapOnConstructionButton(step);
            hud->setQuestColumnVisible(false);
            hud->setBottomMenuVisible(false);
            setNextVisible(false);
            break;
        case 17:
            highlightedObject = nullptr;
            tapTargetObject = nullptr;
            hud->setQuestColumnVisible(false);
            hud->setBottomMenuVisible(false);
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(5);
            setPositionOfTutorialvariables(2);
            showTextMessage(step);
            setNextVisible(true);
            changeCharacterForName("Hollick1.png");
            break;
        case 18:
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(5);
            changeCharacterForName("1.png");
            setPositionOfTutorialvariables(2);
            showTextMessage(step);
            setNextVisible(true);
            if (hudArrow) hudArrow->setVisible(false);
            break;
        case 19:
            saveTutorialdataFile();
            changeTutorialTextBubbleForId(5);
            changeCharacterForName("4.png");
            showQuestAction(step);
            setPositionOfTutorialvariables(2);
            showTutorialQuest(step);
            setNextVisible(false);
            break;
        case 20:
            // Cleared so that bubbles built from here on take the higher place on windows that are
            // not 480 wide. This step builds none itself and reuses the one on screen.
            questStepShown = false;
            setPositionOfTutorialvariables(2);
            showTextMessage(step);
            setNextVisible(false);
            if (hudArrow) hudArrow->setVisible(false);
            changeCharacterForName("2.png");
            break;
        case 21: {
            highlightedObject = nullptr;
            changeTutorialTextBubbleForId(8);
            saveTutorialdataFile();
            setPositionOfTutorialvariables(2);
            showTextMessage(step);
            setNextVisible(false);
            if (hudArrow) hudArrow->setVisible(false);
            changeCharacterForName("4.png");
            showTutorialTrain();
            // The button is copied into a local because the field is replaced at each rebuild. The
            // delay runs on the bubble that holds this button, so Next appears after three seconds
            // on the bubble it belongs to.
            MenuItem* next = nextButton;
            if (next && bubble) {
                bubble->runAction(Sequence::create(DelayTime::create(3),
                                                   CallFunc::create([next] { next->setVisible(true); })));
            }
            break;
        }
        case 22: {
            highlightedObject = nullptr;
            BaseGameLayer* map = BaseGameLayer::getLayer();
            const int points = map ? map->tutorialPurchasePoints : 0;
            // Emptied as soon as it is read, so the points are handed over once: with 50
            // collected, the score call gets 50, and a second run of this step would get 0.
            if (map) map->tutorialPurchasePoints = 0;
            hud->updateScore(0, 0, points, 0);
            showFinalMessage();
            break;
        }
        // This step and the next do not write the progress file, so it stays as an earlier step
        // saved it.
        case 55:
            changeTutorialTextBubbleForId(4);
            setPositionOfTutorialvariables(2);
            showTextMessage(step);
            setNextVisible(true);
            break;
        case 56:
            changeTutorialTextBubbleForId(4);
            setText(step);
            setVisibleAllGameCharacters(true);
            setPositionOfTutorialvariables(2);
            changeCharacterForName("4.png");
            setVisibleAllGameCharacters(false);
            break;
        // An unknown code draws nothing and is not removed, unlike code 0, which update() drops
        // before it gets here.
        default:
            break;
    }
}

void TutorialController::raiseHighlightedObject() {
    // Showing a step may have ended the tutorial. If the map no longer holds this controller, its
    // objects are left in their normal order.
    if (MapLayer::getInstance()->getTutorialController() != this) return;
    raiseObject(highlightedObject);
}

void TutorialController::raiseObject(GameObject* object) {
    if (!object || !object->getParent()) return;
    MapLayer* model = MapLayer::getInstance();
    // The old order is kept in MapLayer, which has room for one object and one mud patch, so only
    // one object can be raised at a time.
    model->highlightObjectZ = object->getZOrder();
    Sprite* mud = object->getMudPatch();
    model->highlightMudPatchZ = mud ? mud->getZOrder() : 0;
    if (mud && mud->getParent()) mud->getParent()->reorderChild(mud, BaseGameLayer::kTutorialFootprintZ);
    // One above the mud patch, so the object still covers its own footprint once both are lifted.
    object->getParent()->reorderChild(object, BaseGameLayer::kTutorialFootprintZ + 1);
    raisedObject = object;
}

void TutorialController::restoreObject(GameObject* object) {
    // Only the object that was raised is put back. A null, a different object or a second call is
    // ignored, so callers need not check first.
    if (!object || object != raisedObject || !object->getParent()) return;
    raisedObject = nullptr;
    MapLayer* model = MapLayer::getInstance();
    Sprite* mud = object->getMudPatch();
    // The mud patch and the object return to their own saved places, the reverse of what
    // raiseObject did.
    if (mud && mud->getParent()) mud->getParent()->reorderChild(mud, model->highlightMudPatchZ);
    object->getParent()->reorderChild(object, model->highlightObjectZ);
}
