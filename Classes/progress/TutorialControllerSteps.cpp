// The building blocks the tutorial's steps are made of: the character, the bubble's text, the arrows.
#include <algorithm>

#include "alerts/AlertViewController.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

using namespace engine;

namespace {
constexpr const char* kArrowPicture = "Tutorial/tutorial_a1.png";
constexpr const char* kMapArrowPicture = "Tutorial/tutorial_arrow_2.png";
constexpr int kWelcomeDialog = 34;

float winWidth() { return Director::getInstance()->getWinSize().width; }
// Only these two exact widths count as wide; a window of 1100 or 2048 gets the offsets of the
// small ones.
bool wideWindow() { return winWidth() == 1024 || winWidth() == 1280; }

// Where a HUD control sits in the HUD's space, however deep it is nested.
Point hudPoint(Node* node) {
    // A missing control gives the origin, so a step pointing at one still places its arrow, near
    // the HUD's corner, instead of failing.
    if (!node) return Point(0, 0);
    Node* parent = node->getParent();
    if (!parent) return node->getPosition();
    // A node's position is in its parent's space, so the parent converts it to world space, not
    // the node itself.
    return UILayer::getLayer()->convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

// The height in the HUD's space at which the top of an object's bubble comes to rest once the map's
// glide towards the object ends: the glide's goal as navigateToObject sets it, held to the map's
// bounds. None (a negative height) without a bubble.
float bubbleTopAfterGlide(GameObject* object) {
    BaseGameLayer* map = BaseGameLayer::getLayer();
    Node* menu = object->getChildByTag(GameObject::kBubbleTag);
    // The bubble is measured by its menu's first child, so an empty menu counts as no bubble.
    if (!map || !menu || menu->getChildren().empty()) return -1;
    const Rect box = menu->getChildren().front()->getBoundingBox();
    const Point top = UILayer::getLayer()->convertToNodeSpace(
        menu->convertToWorldSpace(Point(box.getMidX(), box.getMaxY())));
    const float screenHeight = MapHost::get().getScreenHeight();
    // With the object at y 1000, scale factor 1, a screen 640 high and an object 100 high, the
    // goal is -1000 + 320 - 50 = -730. On a scaled map 1500 high the lower bound is -860, so -730
    // stands; an object near the map's foot would be held to 0.
    float goal = -object->getPosition().y * map->scaleFactor + screenHeight * 0.5f - object->getContentSize().height * 0.5f;
    goal = std::min(0.0f, std::max(goal, -(MapLayer::getScaledMapHeight() - screenHeight)));
    // The bubble rides on the map, so it shifts by what is left of the glide: a top at 700 now,
    // with the map at -500 and the goal at -730, comes to rest at 470.
    return top.y + goal - map->getPosition().y;
}

bool shipMode() {
    UILayer* hud = GameController::getInstance()->hud;
    return hud && hud->shipTutorialMode;
}
}  // namespace

// The moves are relative, so the arrow must be in place before this call, and whoever moves it
// later must call again. Stopping the old actions first keeps two bounces from adding up.
void TutorialController::bounce(Sprite* arrow, float dx, float dy, float seconds) {
    if (!arrow) return;
    arrow->stopAllActions();
    arrow->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(seconds, Point(dx, dy)), MoveBy::create(seconds, Point(-dx, -dy)))));
}

// Shows or hides the figures and always parks both arrows, even when showing. Steps therefore call
// this first and place their arrow afterwards; the other way round, the arrow would be lost from
// view.
void TutorialController::setVisibleAllGameCharacters(bool visible) {
    if (hudArrow) hudArrow->setVisible(visible);
    if (character) character->setVisible(visible);
    if (bubble) bubble->setVisible(visible);
    // The map arrow is parked and stopped but its visibility is left alone, so the steps that use
    // it must turn it on themselves.
    for (Sprite* arrow : {hudArrow, mapArrow}) {
        if (!arrow) continue;
        arrow->stopAllActions();
        arrow->setPosition(Point(-100, -100));
    }
}

// Side 1 mirrors the character and 2 turns it back; another value leaves it facing as it was.
// Nothing happens unless both the character and the bubble exist.
void TutorialController::setPositionOfTutorialvariables(int side) {
    if (!character || !bubble) return;
    const float k = screenFactor();
    if (shipMode()) {
        const float width = winWidth();
        // In ship mode the character stands by the window, not by the bubble. A fifth of the width
        // is the general rule, 160 at 800; the three widths below have their own places.
        float x = width / 5;
        if (width == 480) {
            x = 80;
        } else if (width == 1024) {
            x = 256;
        } else if (width == 1280) {
            x = 426.66666f;
        }
        character->setPosition(Point(x, Director::getInstance()->getWinSize().height / 2));
    } else {
        // The character's right edge meets the bubble's left edge, both drawn at factor k. A
        // bubble at x 500, 400 wide, with a character 200 wide and k 0.5 gives x 350, and y drops
        // by 12.5. It is computed once: after the bubble moves or the picture changes, only
        // another call realigns it.
        const Point b = bubble->getPosition();
        const float bubbleWidth = std::max(0.0f, bubble->getContentSize().width);
        const float characterWidth = character->getContentSize().width;
        character->setPosition(
            Point(b.x - (bubbleWidth / 2 + characterWidth / 2) * k, b.y - characterWidth * 0.125f * k));
    }
    if (side == 1) character->setFlipX(true);
    if (side == 2) character->setFlipX(false);
}

void TutorialController::startArrowAnimation(float angle, bool flag) {
    if (!hudArrow) return;
    hudArrow->setRotation(angle);
    // The angle loses its fraction here, while the rotation above keeps it.
    const Point d = MapLayer::getArrowMovementPtsBasedOnAngle(static_cast<int>(angle), flag);
    bounce(hudArrow, d.x, d.y, 0.5f);
}

void TutorialController::setText(Dictionary* step) {
    if (textLabel && step) textLabel->setString(step->stringForKey("description"));
}

void TutorialController::showDescriptionOnDialogeBubble(Dictionary* step) {
    setText(step);
    UILayer* hud = UILayer::getLayer();
    // Without an open object panel only the text is changed; the figures stay as they were.
    if (hud->getObjectPanel()) {
        setVisibleAllGameCharacters(true);
        hud->showPopUpArrowOnDialog();
        setPositionOfTutorialvariables(2);
    }
}

// The arrow's bounce starts at the parking place, so steps built on this alone show the character
// and text without a visible pointer.
void TutorialController::showTextMessage(Dictionary* step) {
    setVisibleAllGameCharacters(true);
    startArrowAnimation(0, false);
    setText(step);
}

void TutorialController::showArrowOnTent(Dictionary* step) {
    logDebug("showArrowOnTent");
    showTextMessage(step);
    setPositionOfTutorialvariables(1);
}

void TutorialController::showQuestAction(Dictionary* step) {
    // This only raises the flag; lowering it is left to whoever calls setQuestStepShown.
    questStepShown = true;
    showTextMessage(step);
    setPositionOfTutorialvariables(2);
}

void TutorialController::intruducePilko(Dictionary* step) {
    // The picture changes before the placing below, which reads the character's width.
    changeCharacterForName("Pilko_3.png");
    showTextMessage(step);
    setPositionOfTutorialvariables(2);
    setNextVisible(true);
}

void TutorialController::welcomeToCircus(Dictionary* step) {
    setPositionOfTutorialvariables(2);
    showTextMessage(step);
    changeCharacterForName("1.png");
}

// The text goes into a dialog of its own, so the bubble and character are not touched. A null step
// gives an empty message.
void TutorialController::showWelcomeScreen(Dictionary* step) {
    Dictionary* data = Dictionary::create();
    data->setString("", "alertTitle");
    data->setString(step ? step->stringForKey("description") : "", "message");
    AlertViewController* dialog = AlertViewController::create();
    UILayer::getLayer()->addChild(dialog, 3);
    dialog->showAlert(kWelcomeDialog, data);
}

void TutorialController::showArrowOnHud(Dictionary* step) {
    logDebug("showArrowOnHud");
    setText(step);
    if (!hudArrow) return;
    UILayer* hud = UILayer::getLayer();
    hudArrow->setRotation(90);
    Label* tickets = hud->getTicketsLabel();
    Point at = hudPoint(tickets);
    const float labelWidth = tickets ? tickets->getContentSize().width : 0;
    // A label at x 300 and 80 wide puts the arrow at x 360; wide windows also lift it by 15. This
    // step does not change the arrow's visibility.
    at = Point(at.x + labelWidth - 20, at.y + (wideWindow() ? 15 : 0));
    hudArrow->setPosition(at);
    bounce(hudArrow, 10, 0, 0.5f);
}

// Returns the first match in list order, or null when the list or the object is missing. Entries
// that are not game objects are skipped.
GameObject* TutorialController::findObject(const std::string& objectId) {
    Array* objects = MapLayer::getInstance()->objectList;
    if (!objects) return nullptr;
    for (Ref* item : objects->data()) {
        auto* object = dynamic_cast<GameObject*>(item);
        if (object && object->getObjectId() == objectId) return object;
    }
    return nullptr;
}

void TutorialController::showArrowOnBusiness(Dictionary* step) {
    logDebug("showArrowOnBusiness");
    setVisibleAllGameCharacters(true);
    setPositionOfTutorialvariables(2);
    setText(step);
    GameObject* stall = findObject("o9");
    // The text is already showing by now, so without the stall the step still speaks but lifts
    // nothing and points at nothing.
    if (!stall) return;
    highlightedObject = stall;
    tapTargetObject = stall;
    // The arrow hangs on the map view and moves with it, so it can be placed below without waiting
    // for the glide to end.
    if (BaseGameLayer* map = BaseGameLayer::getLayer()) map->navigateToObject("o9");
    if (!mapArrow) return;
    const Size arrow = mapArrow->getContentSize();
    // Whole-number halves: a stall of 5 columns counts 2, or 128 units, and an arrow 75 wide
    // counts 74, so the shift in x is (128 - 74) / 2 = 27.
    const int halfCols = stall->getCols() / 2;
    const int halfRows = stall->getRows() / 2;
    const int arrowHalfW = static_cast<int>(arrow.width) / 2;
    const int arrowHalfH = static_cast<int>(arrow.height) / 2;
    Point at(stall->getPosition().x + (halfCols * 64 - arrowHalfW * 2) * 0.5f,
             stall->getPosition().y + (halfRows * 32 - arrowHalfH * 2) * 0.5f);
    if (wideWindow()) at = Point(at.x - 35, at.y + 25);
    mapArrow->setPosition(at);
    if (Sprite* picture = Sprite::create(kMapArrowPicture)) {
        mapArrow->setTexture(picture->getTexture());
        mapArrow->setTextureRect(picture->getTextureRect());
    }
    mapArrow->setScale(0.8f);
    mapArrow->setVisible(true);
    bounce(mapArrow, 5, 5, 0.3f);
}

void TutorialController::arrowPointingOnBusinessPopUp(Dictionary* step) {
    UILayer* hud = UILayer::getLayer();
    if (hud->getObjectPanel()) {
        setVisibleAllGameCharacters(true);
        hud->showPopUpArrowOnDialog();
        setPositionOfTutorialvariables(2);
        setText(step);
    }
    // With no panel open the step still shows the HUD arrow and aligns the character, but leaves
    // the text unchanged.
    if (hudArrow) hudArrow->setVisible(true);
    setPositionOfTutorialvariables(2);
}

void TutorialController::arrowPointingOnDecorForGoodsCollect(Dictionary* step) {
    setVisibleAllGameCharacters(true);
    setPositionOfTutorialvariables(2);
    setText(step);
    GameObject* decor = findObject("o13");
    if (!decor) return;
    if (BaseGameLayer* map = BaseGameLayer::getLayer()) map->navigateToObject("o13");
    highlightedObject = decor;
    tapTargetObject = decor;
    // This must come before the measuring below, which reads the object's own bubble.
    if (decor->getObjectState() != 3) {
        decor->setObjectState(3);
        decor->render();
        decor->updateObjectBubble(1);
    }
    // The text bubble's place would hide the top of the tickets bubble, or all of it, on most widths:
    // it rises until its lower edge clears the icon the player must tap, and the character with it.
    // It keeps below the HUD's counters where the room allows a gap on both sides.
    const float tickets = bubbleTopAfterGlide(decor);
    if (bubble && tickets >= 0) {
        // The bubble's own scale is used, as its drawn height decides what it covers.
        const float halfHeight = std::max(0.0f, bubble->getContentSize().height) * 0.5f * bubble->getScale();
        const float lowerEdge = bubble->getPositionY() - halfHeight;
        if (lowerEdge < tickets) {
            float rise = tickets - lowerEdge + 4 * screenFactor();
            if (Label* counter = UILayer::getLayer()->getTicketsLabel(); counter && counter->getParent()) {
                const Node* plate = counter->getParent();
                const float counters = UILayer::getLayer()->convertToNodeSpace(plate->convertToWorldSpace(Point(0, 0))).y;
                // Clearing the icon comes first, the gap second. With a lower edge at 220, a top
                // edge at 380, tickets at 250 and factor 1, the wanted rise is 34. Counters at 412
                // leave room for 32, so it rises 32; counters at 400 leave only 20, yet it still
                // rises the 30 that clears the icon.
                rise = std::max(tickets - lowerEdge, std::min(rise, counters - (bubble->getPositionY() + halfHeight)));
            }
            bubble->setPositionY(bubble->getPositionY() + rise);
            // The character is placed from the bubble's position, so it has to be aligned again
            // after the rise.
            setPositionOfTutorialvariables(2);
        }
    }
    if (!mapArrow) return;
    const Size arrow = mapArrow->getContentSize();
    // Halved as a whole number: 3 columns give 64. With an arrow 44 wide, its x is then 64 + 10 +
    // 40 = 114 right of the object.
    const float halfCols = static_cast<float>(decor->getCols() / 2) * 64;
    mapArrow->setPosition(
        Point(decor->getPosition().x + halfCols + (halfCols - arrow.width) * 0.5f + 40,
              decor->getObjectPositionY() + (decor->getRows() * 16 - arrow.height) * 0.5f - 40));
    if (Sprite* picture = Sprite::create(kMapArrowPicture)) {
        mapArrow->setTexture(picture->getTexture());
        mapArrow->setTextureRect(picture->getTextureRect());
    }
    mapArrow->setFlipX(true);
    mapArrow->setScale(0.8f);
    mapArrow->setVisible(true);
    bounce(mapArrow, -5, 5, 0.5f);
}

void TutorialController::showArrowOnStore(Dictionary* step) {
    logDebug("showArrowOnStore");
    // Set before the arrow is checked, so the shop step counts as shown even without a HUD arrow.
    shopStepFlag = true;
    setVisibleAllGameCharacters(true);
    setPositionOfTutorialvariables(2);
    setText(step);
    if (!hudArrow) return;
    MenuItem* shop = UILayer::getLayer()->getShopItem();
    Point at = hudPoint(shop);
    const float half = shop ? shop->getContentSize().height / 2 : 0;
    // Moves from the button's position up by half its height: y 40 and a height of 80 give 80, or
    // 95 on a 1280 window.
    at.y += half;
    if (winWidth() == 1280) {
        hudArrow->setScale(1);
        at.y += 15;
    }
    // Placed after the parking above and before the animation, whose bounce starts from wherever
    // the arrow stands.
    hudArrow->setPosition(at);
    startArrowAnimation(0, false);
}

void TutorialController::showArrowOnStoreSlideShow(Dictionary* step) {
    logDebug("showArrowOnStoreSlideShow");
    if (hudArrow) {
        if (Sprite* picture = Sprite::create(kArrowPicture)) {
            hudArrow->setTexture(picture->getTexture());
            hudArrow->setTextureRect(picture->getTextureRect());
        }
        if (winWidth() == 480) hudArrow->setScale(0.5f);
    }
    setVisibleAllGameCharacters(true);
    setPositionOfTutorialvariables(2);
    setText(step);
    if (!hudArrow) return;
    Point at = hudPoint(UILayer::getLayer()->getShopItem());
    hudArrow->setPosition(Point(at.x, at.y + 60));
    startArrowAnimation(0, false);
}

// No arrow is placed, so both stay parked and only the character and text guide the player.
void TutorialController::tapOnConstructionButton(Dictionary* step) {
    setVisibleAllGameCharacters(true);
    setPositionOfTutorialvariables(2);
    setText(step);
}

void TutorialController::tapOnCheckMarkButton(Dictionary* step) { tapOnConstructionButton(step); }

void TutorialController::showTutorialQuest(Dictionary* step) {
    logDebug("showTutorialQuest");
    UILayer* hud = UILayer::getLayer();
    // The ordinary step display hides the quest column, so it is brought back here for the arrow
    // to have an icon to point at.
    hud->setQuestColumnVisible(true);
    setText(step);
    if (!hudArrow) return;
    hudArrow->setRotation(90);
    const Point icon = hud->getFirstQuestIconPosition();
    hudArrow->setPosition(Point(icon.x + (winWidth() > 960 ? 80 : 60), icon.y));
    bounce(hudArrow, 10, 0, 0.5f);
}

// Takes no step, so the bubble's text and the figures' visibility stay as the previous display
// left them.
void TutorialController::showTutorialTrain() {
    logDebug("showTutorialTrain");
    if (!hudArrow) return;
    MenuItem* city = UILayer::getLayer()->getCityItem();
    const Point at = hudPoint(city);
    const Size size = city ? city->getContentSize() : Size(0, 0);
    hudArrow->setRotation(-90);
    // A button at (900, 100) sized 90 by 80 puts the arrow at x 840, and at y 90 on windows wider
    // than 960 or y 80 on others.
    hudArrow->setPosition(
        Point(at.x - size.width * 2 / 3, at.y - size.height * (winWidth() > 960 ? 0.125f : 0.25f)));
    hudArrow->setVisible(true);
    bounce(hudArrow, 5, 0, 0.5f);
}

// Shows nothing: it ends the city tutorial on the map, which lets go of this controller, so
// callers should not count on the run continuing.
void TutorialController::showFinalMessage() { endOnMap(false); }

void TutorialController::changeCharacterForName(const std::string& frame) {
    if (!character) return;
    // An unknown frame changes neither the picture nor the stored name, so the two keep matching.
    // Only sheet frames work here; a picture file needs its texture set directly.
    if (SpriteFrame* picture = SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
        character->setDisplayFrame(picture);
        characterName = frame;
    }
}

// Uses a separate arrow that belongs to the tab and goes with it. Its place is in the tab's space:
// a tab of 200 by 60 puts it at (160, 30).
void TutorialController::arrowPointingAnimationOnBusinessAlert(Node* tab) {
    if (!tab) return;
    Sprite* arrow = Sprite::create(kArrowPicture);
    arrow->setRotation(90);
    arrow->setScale(0.8f);
    arrow->setTag(100);
    const Size size = tab->getContentSize();
    arrow->setPosition(Point(size.width * 4 / 5, size.height / 2));
    tab->addChild(arrow, 99999);
    // Parks only the controller's own two arrows; the one just added to the tab is not affected.
    setVisibleAllGameCharacters(false);
    bounce(arrow, 10, 0, 0.5f);
}

void TutorialController::removeChaildOfTutorials() {
    // Figures without a parent are skipped. The references are released only after the nodes are
    // detached, so no call here reaches a node that is already gone.
    for (Node* node :
         {static_cast<Node*>(character), static_cast<Node*>(bubble), static_cast<Node*>(hudArrow)}) {
        if (node && node->getParent()) node->removeFromParentAndCleanup(true);
    }
    safeRelease(character);
    safeRelease(hudArrow);
    if (mapArrow && mapArrow->getParent()) mapArrow->removeFromParentAndCleanup(true);
    safeRelease(mapArrow);
}
