// Starting, resuming and ending the tutorials on the map model, the dim mask and the button arrow.
#include <cstdio>

#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
constexpr int kMaskZ = 1609;
constexpr int kPointerTag = 100;
constexpr int kPointerZ = 99999;

// Holds the controller to the end of the frame: its own code may still be running.
void releaseAtFrameEnd(TutorialController* controller) {
    if (!controller) return;
    // The added reference is given back when the pool drains, so the controller survives
    // setTutorialController(nullptr) in the calls that end a tutorial.
    controller->retain();
    controller->autorelease();
}

// Finds the mask by its tag, so no pointer to it has to be kept. Without a map layer there is
// nothing to remove.
void removeMask() {
    if (BaseGameLayer* map = BaseGameLayer::getLayer())
        map->removeChildByTag(BaseGameLayer::kTutorialMaskTag, true);
}
}  // namespace

// Starts a tutorial from its first step. While the HUD is in ship tutorial mode it returns before
// touching the controller or the flag; a missing HUD does not stop it.
void MapLayer::launchTutorial() {
    log("%s ", "launchTutorial");
    log("Ship Condition Outside");
    UILayer* hud = GameController::getInstance()->hud;
    if (hud && hud->shipTutorialMode) return;
    log("Ship Condition Inside");
    TutorialController* controller = TutorialController::create();
    // Registered before its steps are set up: tutorialCompleted() returns at once when the model
    // has no controller, so a first step that ends the tutorial would otherwise leave the flag
    // raised.
    setTutorialController(controller);
    // The flag first: the first step may already end the tutorial.
    tutorialFlag = true;
    controller->initializeTutorialSteps();
}

// Resumes the tutorial from the current city's progress file. Without a file, or without a usable
// first quest, it starts from the beginning. A first quest that has no "entities" array starts
// nothing.
void MapLayer::continueTutorialSteps() {
    const std::string path =
        TutorialController::progressFilePath(GameScoreDetails::getInstance()->getCurrentCity());
    // This dictionary is released here on every way out, so a new early return must release it
    // too.
    CustomDictionary* saved = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (!saved) {
        launchTutorial();
        return;
    }
    Dictionary* first = nullptr;
    // The steps are kept under "entities" in the first element of "quests". The casts turn a
    // wrongly typed entry into null, which is handled like a missing one.
    if (auto* quests = dynamic_cast<Array*>(saved->objectForKey("quests")); quests && !quests->empty()) {
        first = dynamic_cast<Dictionary*>(quests->objectAtIndex(0));
    }
    if (!first) {
        // A progress file that is not one of ours holds no progress: the tutorial starts afresh.
        saved->release();
        launchTutorial();
        return;
    }
    Array* entities = dynamic_cast<Array*>(first->objectForKey("entities"));
    if (!entities) {
        saved->release();
        return;
    }

    // City 1 has steps that need repair on resuming, cities 2 and 3 just continue in city tutorial
    // mode, and another city only has its file read and released.
    const int city = GameScoreDetails::getInstance()->getCurrentCityID();
    if (city == 1 && !entities->empty()) {
        TutorialController* controller = TutorialController::create();
        setTutorialController(controller);
        controller->setSteps(entities);
        controller->defaultSettingsOfTutorial();
        controller->setCityTutorialMode(false);
        // Step 6 is not replayed. It is dropped, and the state it belongs to is rebuilt by making
        // the o9 stall current and opening the stock bar for its fourth product.
        if (controller->getcurrentStep() == 6) {
            controller->removeCurrentStep();
            GameObject* stall = nullptr;
            // Looks for the food stall that Rome's starter layout places. If it is not on the map,
            // the step is still dropped but no stock bar opens.
            for (Ref* item : objectList->data()) {
                auto* object = dynamic_cast<GameObject*>(item);
                if (object && object->getObjectId() == "o9") {
                    stall = object;
                    break;
                }
            }
            if (stall) {
                setCurrentObject(stall);
                auto* food = dynamic_cast<StallGameObject*>(stall);
                Array* products = food ? food->getProducts() : nullptr;
                // Index 3 is read below, so the stall needs at least four products.
                if (products && products->count() >= 4) {
                    UILayer::getLayer()->createStockBar(
                        dynamic_cast<BusinessProduct*>(products->objectAtIndex(3)));
                }
            }
        }
        // Dropping a step may end the tutorial and take the controller off the model. The
        // comparison keeps this code from going on with one that is no longer current, and is
        // repeated before update() because step 16 may be dropped here.
        if (getTutorialController() == controller && controller->getcurrentStep() == 16)
            controller->removeCurrentStep();
        if (getTutorialController() == controller) controller->update();
    } else if (city == 2 || city == 3) {
        TutorialController* controller = TutorialController::create();
        setTutorialController(controller);
        controller->setSteps(entities);
        controller->defaultSettingsOfTutorial();
        controller->setCityTutorialMode(true);
        controller->update();
    }
    // Released last, because `entities` comes out of this dictionary and is used in the branches
    // above.
    saved->release();
}

// The presence of the file is enough to raise the flag; its contents are read only by
// continueTutorialSteps(). The flag is never lowered here.
void MapLayer::checkTutorialStatus(const std::string& cityName) {
    if (FileManager::getInstance()->isFileExist(TutorialController::progressFilePath(cityName)))
        tutorialFlag = true;
}

// Ends the running tutorial and forgets its progress. Without a controller nothing happens, so a
// second call is harmless.
void MapLayer::tutorialCompleted() {
    TutorialController* controller = tutorialController;
    if (!controller) return;
    tutorialFlag = false;
    // Must come before the model lets go of the controller, as this call may have been made from
    // the controller's own code.
    releaseAtFrameEnd(controller);
    setTutorialController(nullptr);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("Tutorial/tutorial_assets.plist");
    const std::string path =
        TutorialController::progressFilePath(GameScoreDetails::getInstance()->getCurrentCity());
    // With the file gone, checkTutorialStatus() no longer raises the flag for this city.
    std::remove(path.c_str());
    removeMask();
    engine::log("tutorial completed: %s", GameScoreDetails::getInstance()->getCurrentCity().c_str());
}

// Ends the tutorial like tutorialCompleted(), but keeps the city's progress file and the loaded
// tutorial frames.
void MapLayer::shipTutorialCompleted() {
    log("MapLayer::%s", "shipTutorialCompleted");
    TutorialController* controller = tutorialController;
    if (!controller) return;
    tutorialFlag = false;
    releaseAtFrameEnd(controller);
    setTutorialController(nullptr);
    removeMask();
}

void MapLayer::addMaskLayerToMapLayer() {
    BaseGameLayer* map = BaseGameLayer::getLayer();
    if (!map) return;
    // Removes an earlier mask first, so repeated calls do not stack masks and darken the map
    // further.
    map->removeChildByTag(BaseGameLayer::kTutorialMaskTag, true);
    Sprite* mask = Sprite::create("Alerts/tranBg.png");
    if (!mask) return;
    const float width = Director::getInstance()->getWinSize().width;
    // Guards the division below against a scale of zero or less.
    const float s = map->getScale() > 0 ? map->getScale() : 1;
    // The mask is a child of the map and shrinks or grows with it, so dividing by the map's scale
    // cancels the zoom. At a window width of 960 and a map scale of 0.5 this is 2 * 4 = 8, which
    // shows as 4 on screen, the same as at scale 1.
    mask->setScale(width / 480 * (2 / s));
    mask->setAnchorPoint(Point(0, 0));
    mask->setTag(BaseGameLayer::kTutorialMaskTag);
    mask->setPosition(Point(0, 0));
    map->addChild(mask, kMaskZ);
}

void MapLayer::arrowPointingOnObject(Node* node) {
    if (!node) return;
    Sprite* arrow = Sprite::create("Tutorial/tutorial_a1.png");
    if (!arrow) return;
    arrow->setRotation(90);
    arrow->setTag(kPointerTag);
    node->addChild(arrow, kPointerZ);
    // The arrow sits at the width of the node's parent and half the node's own height. A node
    // without a parent gets x = 0.
    const float x = node->getParent() ? node->getParent()->getContentSize().width : 0;
    const float y = node->getContentSize().height / 2;
    arrow->setPosition(Point(x, y));
    // Angle 0 gives (0, 10), but the arrow is turned by 90 degrees, so that 10 is applied along x.
    // At x = 200 the arrow swings between 210 and 190, half a second each way, until it is
    // removed.
    const Point offset = getArrowMovementPtsBasedOnAngle(0, false);
    arrow->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.5f, Point(x + offset.y, y)),
                                                            MoveTo::create(0.5f, Point(x - offset.y, y)))));
}
