// The later cities' short tutorials and the ship tutorial.
#include <algorithm>

#include "catalogue/ShipItemEntity.h"
#include "engine/actions/MoveBy.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "map/TentGameObject.h"
#include "progress/TutorialBubbleLabel.h"
#include "progress/TutorialController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {
constexpr float kShipX = 2150;
constexpr float kShipY = 1200;
constexpr float kShipPictureHeight = 400;  // "Ship_Images/ship_N.png", centred on the ship's point
constexpr float kShipArrowLift = 5;        // the step-4 arrow's bounce
// On 480-wide windows: the bubble's scale (the tutorials' is 0.55) and its text's sizes, which
// draw as large as the cities' steps (24 and 18 points at 0.55).
constexpr float kSmallShipBubbleScale = 0.66f;
constexpr float kSmallShipFontSize = 20;
constexpr float kSmallShipLeastFontSize = 15;

struct CityLook {
    int bubble;             // 0 keeps the bubble drawn for the step
    const char* character;  // null keeps the character
    bool pictureFile;       // a picture file of its own rather than a sheet frame
};

// Codes 0 to 4 of Paris, Moscow, London and NYC.
const CityLook kCityLooks[4][5] = {
    {{0, "Pilko_2.png", false},
     {0, "Pilko_3.png", false},
     {0, "2.png", false},
     {0, "Pilko_3.png", false},
     {0, "Pilko_3.png", false}},
    {{0, "Tutorial/grusko1.png", true},
     {2, "Nubbin.png", false},
     {2, "Tutorial/grusko3.png", true},
     {4, "Nubbin.png", false},
     {0, "1.png", false}},
    {{0, "Pilko_2.png", false},
     {4, "Dogs2.png", false},
     {2, "Pilko_2.png", false},
     {0, "1.png", false},
     {0, nullptr, false}},
    {{5, "1.png", false},
     {4, "Pilko_2.png", false},
     {4, "tutorial_tosker.png", false},
     {5, "tutorial_brunda.png", false},
     {5, "1.png", false}},
};

struct ShipStep {
    const char* text;
    int bubble;             // 0 unchanged
    const char* character;  // null unchanged
    int next;               // 1 shown, 0 hidden, -1 unchanged
    bool endsRun;
};

const ShipStep kShipSteps[12] = {
    {"", 0, nullptr, -1, false},
    {"Nice work, soldier! At this rate, we'll ride this Circus gravy train all the way back to New York! "
     "Vostrak, "
     "status report!",
     0, nullptr, -1, false},
    {"We have a problem, sir. According to my calculations, trains don't float. I've created a Blueprint for "
     "a "
     "Ship to get us across the ocean.",
     4, "vostrak 3.png", 1, false},
    {"Good thinking, Vostrak! We can scrap Pieces of the Ship together by collecting Bolts. There's one now!",
     5, "Hollick1.png", 1, false},
    {"Excellent! We just need a few more Bolts to finish the first Piece. Check out my Blueprint inside the "
     "Ship "
     "to gauge your progress.",
     4, "vostrak 3.png", 0, true},
    {"You've collected enough Bolts to build the first Piece of the Ship! Technically speaking, you're "
     "kicking "
     "butt. I added a new Piece to the list!",
     4, "vostrak 3.png", 1, true},
    {"Ship Piece completed? Check! I added another Piece to the list.", 5, "vostrak 3.png", 1, true},
    {"Let's see... carry the one... divide by 17... Check! You found all the Bolts in ROME! We have to move "
     "on to "
     "PARIS for more Bolts and the next Piece of the Ship.",
     4, "vostrak 3.png", 1, true},
    {"Ahoy there! That's all the Ship Pieces in this city. Time for a train ride to the next city for more "
     "Bolts "
     "and Pieces!",
     4, "vostrak 3.png", 1, true},
    {"Congratulations! That's the last Piece! The Ship is done! Vostrak, what's the likelihood that this "
     "Ship of "
     "yours will work?",
     4, "Hollick1.png", 1, false},
    {"At least 50/50, sir! There is a 50% chance that at least 50% of the Ship will make it. ", 5,
     "vostrak 3.png", 1, false},
    {"50% + 50%? That's 100% in my book! I like those odds! USA, here we come!", 5, "Hollick1.png", 1, true},
};

// On a small window the bubble covers the ship's middle, where the step-4 arrow stands: where it
// would, the arrow goes down the ship (its tip no lower than the hull's foot, a fifth of the
// picture above its bottom), shrinking to no less than two thirds where even that is not enough.
// False when the arrow stands clear as it is.
bool shipArrowClearOfBubble(Sprite* arrow, Node* bubble, Point& at, float& scale) {
    Node* map = arrow->getParent();
    if (!map || !bubble || !bubble->isVisible()) return false;
    const float unit = map->convertToWorldSpace(Point(1, 0)).x - map->convertToWorldSpace(Point(0, 0)).x;
    if (unit <= 0) return false;
    const Size size = bubble->getContentSize();
    const float bubbleWorld = std::min(bubble->convertToWorldSpace(Point(0, 0)).y,
                                       bubble->convertToWorldSpace(Point(size.width, size.height)).y);
    // In the map's units: the bounce's lift and six pixels more keep the arrow off the bubble's rim.
    const float limit = map->convertToNodeSpace(Point(0, bubbleWorld)).y - kShipArrowLift - 6 / unit;
    const float lowestTip = kShipY - kShipPictureHeight * 0.3f;
    scale = arrow->getScale();
    float height = arrow->getContentSize().height * scale;
    if (arrow->getPosition().y + height / 2 <= limit) return false;
    float centre = limit - height / 2;
    if (centre - height / 2 < lowestTip) {
        const float room = std::max(limit - lowestTip, height * 2 / 3);
        scale *= room / height;
        height = room;
        centre = std::max(lowestTip + height / 2, limit - height / 2);
    }
    at = Point(arrow->getPosition().x, centre);
    return true;
}

// At 480 the ship's texts, longer than the cities', stepped down to 11 px in the tutorials' bubble
// (Rome's last part the most): the ship's bubble is drawn larger there, growing up and right from
// the same lower-left corner, so it stays clear of the figure on its left and of the step-4 arrow
// below it, and its texts take smaller points for the same size on screen.
void enlargeSmallShipBubble(Node* bubble, Label* text) {
    if (!bubble || Director::getInstance()->getWinSize().width != 480) return;
    // Called again on an enlarged bubble, it grows by nothing.
    const Size size = bubble->getContentSize();
    const float grow = kSmallShipBubbleScale - bubble->getScale();
    bubble->setPosition(bubble->getPosition() + Point(size.width * grow / 2, size.height * grow / 2));
    bubble->setScale(kSmallShipBubbleScale);
    // The callers set the step's text after this, at these sizes.
    if (auto* label = dynamic_cast<TutorialBubbleLabel*>(text))
        label->setSizes(kSmallShipFontSize, kSmallShipLeastFontSize);
}

void setLabelText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}
}  // namespace

void TutorialController::updateNewTutorial() {
    Dictionary* step = stepAt(currentIndex);
    UILayer* hud = UILayer::getLayer();
    if (!step) {
        endOnMap(false);
        hud->showUIItems();
        return;
    }
    const int code = step->intForKey("code");
    if (code < 0 || code > 4) return;
    hudForStep();
    saveTutorialdataFile();
    changeTutorialTextBubbleForId(code == 2 ? 8 : 5);
    const int city = GameScoreDetails::getInstance()->getCurrentCityID();
    if (city >= 2 && city <= 5) {
        const CityLook& look = kCityLooks[city - 2][code];
        if (look.bubble) changeTutorialTextBubbleForId(look.bubble);
        if (look.character && character) {
            if (look.pictureFile) {
                if (Sprite* picture = Sprite::create(look.character)) {
                    character->setTexture(picture->getTexture());
                    character->setTextureRect(picture->getTextureRect());
                    characterName = look.character;
                }
            } else {
                changeCharacterForName(look.character);
            }
        }
    }
    showTextMessage(step);
    setNextVisible(true);
    setPositionOfTutorialvariables(2);
}

GameObject* TutorialController::firstStallOrTent() {
    Array* objects = MapLayer::getInstance()->objectList;
    if (objects) {
        for (Ref* item : objects->data()) {
            if (auto* stall = dynamic_cast<StallGameObject*>(item)) return stall;
        }
    }
    return MapLayer::getInstance()->getTentObject();
}

void TutorialController::scrollMapTo(float x, float y) {
    BaseGameLayer* map = BaseGameLayer::getLayer();
    if (!map) return;
    const Size win = Director::getInstance()->getWinSize();
    const float s = map->getScale();
    // Held inside the map's edges as a pan is: the ship's point lies near the right edge, and
    // centring it exactly showed the black beyond the map.
    map->processSetPosition(s * -x + win.width / 2, s * -y + win.height / 2, false);
}

void TutorialController::saveShipProgress(int count) {
    GameController* game = GameController::getInstance();
    game->shipTutorialCount = count;
    game->shipTutorialProgress = 1;
    game->saveGameProgress(false);
}

void TutorialController::launchShipTutorial() {
    logDebug("TutorialController::launchShipTutorial()1");
    UILayer* hud = UILayer::getLayer();
    if (!hud->resumeShipTutorial && GameScoreDetails::getInstance()->getCurrentLevel() < 5) {
        // Its fourth step waits for a tap on the ship, which counts only from level 5: below it the
        // run would hold the map for good. Nothing is shown; the next step display ends the run.
        emptyRun = true;
        endOnNextStep = true;
        GameController::getInstance()->tutorialStepDelay = 0;
        return;
    }
    // The tutorial draws the map at its own zoom: the view keeps the point at the window's centre,
    // inside the map's edges. Zoomed about the map's corner, a run resumed at start put the big top
    // the start had centred in the top-right corner, where the steps that do not move the map left it.
    BaseGameLayer* map = BaseGameLayer::getLayer();
    const Size win = Director::getInstance()->getWinSize();
    Point centre;
    const bool keepCentre = map && map->getScale() > 0;
    if (keepCentre) {
        const Point at = map->getPosition();
        centre = Point((win.width / 2 - at.x) / map->getScale(), (win.height / 2 - at.y) / map->getScale());
    }
    defaultSettingsOfTutorial();
    if (keepCentre) scrollMapTo(centre.x, centre.y);
    hudForStep();
    setVisibleAllGameCharacters(true);
    setPositionOfTutorialvariables(2);
    changeTutorialTextBubbleForId(5);
    enlargeSmallShipBubble(bubble, textLabel);
    if (!hud->freshShipTutorial) shipTutorialStep = 1;
    if (hud->resumeShipTutorial) {
        shipTutorialStep = GameController::getInstance()->shipTutorialCount - 1;
        shipTutorialSteps();
        hud->resumeShipTutorial = false;
        return;
    }
    logDebug("shipTutorialNumber = %d", shipTutorialStep);
    if (shipTutorialStep != 0) {
        checkShipPurchaseItem();
        return;
    }
    shipTutorialStep = 1;
    setLabelText(textLabel, kShipSteps[1].text);
    saveShipProgress(1);
}

void TutorialController::checkShipPurchaseItem() {
    TkShip* ship = TkShip::getInstance();
    const int built = ship->getBoughtParts();
    const int total = ship->getTotalParts();
    BaseGameLayer* map = BaseGameLayer::getLayer();
    if (built == 1) {
        shipTutorialStep = 5;
    } else if (built == total) {
        if (map) map->displayShipObject();
        shipTutorialStep = 9;
    } else {
        const std::string here = GameScoreDetails::getInstance()->getCurrentCityCode();
        Array* parts = ship->getShipItemsEntitiesArray();
        std::size_t count = parts ? parts->count() : 0;
        for (std::size_t i = 0; i < count; ++i) {
            logDebug("i = %d", static_cast<int>(i));
            auto* part = dynamic_cast<ShipItemEntity*>(parts->objectAtIndex(i));
            if (!part || !part->getIsActive()) continue;
            const std::string partCity = part->getCityCode();
            logDebug("cityCode = %s", partCity.c_str());
            if (here != partCity) {
                if (map) map->displayShipObject();
                shipTutorialStep = here == "o85" ? 7 : 8;
            } else {
                shipTutorialStep = 6;
            }
            break;
        }
    }
    showShipTutorial();
}

// The map model lets go of this controller; it lasts until the frame ends.
void TutorialController::endOnMap(bool ship) {
    if (MapLayer::getInstance()->getTutorialController() == this) {
        if (ship) {
            MapLayer::getInstance()->shipTutorialCompleted();
        } else {
            MapLayer::getInstance()->tutorialCompleted();
        }
        return;
    }
    MapViewLink* map = GameController::getInstance()->getMapViewLink();
    if (map && map->getTutorialController() == this) {
        retain();
        autorelease();
        map->setTutorialController(nullptr);
        map->setTutorialRunning(false);
    }
}

void TutorialController::shipTutorialSteps() {
    setVisibleAllGameCharacters(true);
    GameController* game = GameController::getInstance();
    UILayer* hud = UILayer::getLayer();
    if (endOnNextStep) {
        // The run ends: this controller outlives the call (the map model's release waits for the frame).
        game->shipTutorialOwed = false;
        safeRelease(steps);
        removeChaildOfTutorials();
        endOnMap(true);
        hud->shipTutorialMode = false;
        hud->showUIItems();
        game->saveGameProgress(false);
        if (hud->freshShipTutorial && !emptyRun) game->setState(GameStateShip);
        hud->freshShipTutorial = false;
        game->shipTutorialProgress = 0;
        game->saveGameProgress(false);
        return;
    }
    if (shipTutorialStep < 0 || shipTutorialStep > 10) return;
    ++shipTutorialStep;
    switch (shipTutorialStep) {
        case 2:
            logDebug("shipPosition.x = %f and shipPosition.y = %f", kShipX, kShipY);
            scrollMapTo(kShipX, kShipY);
            break;
        case 3:
            shipObject = firstStallOrTent();
            if (shipObject) {
                raiseObject(shipObject);
                if (BaseGameLayer* map = BaseGameLayer::getLayer())
                    map->navigateToObject(shipObject->getObjectId());
            }
            break;
        case 4:
            shipObject = nullptr;
            scrollMapTo(kShipX, kShipY);
            logDebug("arrowPoint.x = %f and arrowPoint.y = %f", kShipX, kShipY);
            break;
        default:
            break;
    }
    showShipTutorial();
}

void TutorialController::showShipTutorial() {
    hudForStep();
    setMaskVisible(true);
    if (shipTutorialStep < 1 || shipTutorialStep > 11) return;
    const ShipStep& step = kShipSteps[shipTutorialStep];
    if (step.bubble) changeTutorialTextBubbleForId(step.bubble);
    enlargeSmallShipBubble(bubble, textLabel);
    if (step.character) changeCharacterForName(step.character);
    setVisibleAllGameCharacters(true);
    if (shipTutorialStep == 4 && mapArrow) {
        // Showing the characters parks the arrows, so the arrow on the ship, the one pointer of
        // the step that waits for a tap there, goes up after them.
        mapArrow->setPosition(Point(kShipX, kShipY));
        mapArrow->setScale(1.5f);
        mapArrow->setVisible(true);
        bounce(mapArrow, 0, kShipArrowLift, 0.3f);
    }
    setPositionOfTutorialvariables(2);
    Point arrowAt;
    float arrowScale = 0;
    if (shipTutorialStep == 4 && mapArrow && shipArrowClearOfBubble(mapArrow, bubble, arrowAt, arrowScale)) {
        mapArrow->setScale(arrowScale);
        mapArrow->setPosition(arrowAt);
        bounce(mapArrow, 0, kShipArrowLift, 0.3f);
    }
    setLabelText(textLabel, step.text);
    if (step.next >= 0) setNextVisible(step.next == 1);
    if (shipTutorialStep >= 2) saveShipProgress(shipTutorialStep);
    if (step.endsRun) endOnNextStep = true;
}

void TutorialController::shipTutorialNextAction() {
    restoreObject(shipObject);
    setVisibleAllGameCharacters(false);
    GameController::getInstance()->tutorialStepDelay = 0;
    setMaskVisible(false);
    if (shipTutorialStep == 3) {
        shipObject = firstStallOrTent();
        if (shipObject) MapLayer::getInstance()->updateBoltsData(shipObject, 1);
    }
}
