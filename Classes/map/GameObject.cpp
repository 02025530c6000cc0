/*
 * Gives map objects their common base: grid placement, a mud patch, a tappable bubble and a
 * bobbing focus arrow. The constructor starts the node running and picks a lift from the row
 * count. setPosition turns a row and column into pixels, and updateMudPatch works from the stored
 * cell, so it has to be called after a move. The arrow is paired with the focused object in
 * MapHost: setFocus sets both and forgetFocusArrow clears both. Quest and speed-up events go on to
 * MapHost.
 */
#include "map/GameObject.h"

#include <cmath>

#include "catalogue/BaseEntity.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
constexpr const char* kMudPatches = "New_mudPatches/mudPatches.plist";

const char* bubbleIcon(int type) {
    switch (type) {
        case 1:
            return "ticketsIcon.png";
        case 2:
            return "PremiumCash.png";
        case 3:
            return "Empty.png";
        case 4:
            return "Stock.png";
        case 5:
            return "constructionBubble.png";
        default:
            return nullptr;
    }
}

// Callers use the result without a null check, so a picture that fails to load becomes an empty
// sprite.
Sprite* pictureOrEmpty(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    return sprite ? sprite : Sprite::create();
}
}  // namespace

GameObject::GameObject(int rowCount, int colCount, const std::string& id, const std::string& link)
    : rows(rowCount), cols(colCount), objectId(id), linkId(link) {
    Sprite::init();
    // Placed objects run their timers and actions from the start, on the map or not.
    onEnter();
    // One or two rows lift by 8, three rows by 16, and more by 32.
    yOffset = rows <= 2 ? 8.0f : rows == 3 ? 16.0f : 32.0f;
    showConstructorPicture();
    setAnchorPoint(Point(0, 0));
    setZOrder(kNewObjectZ);
}

GameObject::~GameObject() {
    // MapHost would otherwise keep a pointer to a destroyed object.
    if (MapHost::get().getFocusedObject() == this) MapHost::get().setFocusedObject(nullptr);
    // End callbacks of children that outlive us must not reach this object; nor may taps reach
    // its bubble.
    if (focusArrow) focusArrow->stopAllActions();
    if (collectionIndicator) collectionIndicator->stopAllActions();
    // Undoes the onEnter made in the constructor if the node is still running.
    if (isRunning()) Sprite::onExit();
    // These two are retained by this object. The focus arrow is not: it belongs to its parent as a
    // child.
    safeRelease(mudPatch);
    safeRelease(collectionIndicator);
}

// Only the row count matters, and the result is clamped: 1 row gives "2_2", 4 rows give "4_4", and
// 9 rows give "7_7".
std::string GameObject::getConstructionId() const {
    if (rows <= 2) return "2_2";
    if (rows <= 6) return std::to_string(rows) + "_" + std::to_string(rows);
    return "7_7";
}

int GameObject::now() { return BaseGameLayer::getCurrentTimeinMillis(); }

long long GameObject::elapsedSince(int start) { return BaseGameLayer::elapsedMillis(now(), start); }

// ---- placement

namespace {
// Rows and columns run from 0 to 39; this check guards the getXY lookups below.
bool onGrid(int row, int col) { return row >= 0 && row <= 39 && col >= 0 && col <= 39; }
}  // namespace

void GameObject::setPosition(int row, int col) {
    // The cell is stored before the grid check, so an off-grid call is remembered while the sprite
    // stays where it was.
    rowId = row;
    colId = col;
    setAnchorPoint(Point(0, 0));
    if (!onGrid(row, col)) return;
    const Point tile = MapLayer::getInstance()->getXY(row, col);
    // Centres the picture 32 to the right of the tile's x: with tile x 400 and width 128, the left
    // edge is 368 and the centre 432.
    const float x = tile.x - getContentSize().width / 2 + 32;
    // In this state the object sits at the tile's own y, without the lift or the "o445" shift.
    if (objectState == 1) {
        Sprite::setPosition(Point(x, std::trunc(tile.y)));
        return;
    }
    // While the map loads, the layer's selection is not consulted, so only atlasPresent can lift
    // the object.
    const bool lifted = atlasPresent() || (!MapLayer::getInstance()->loadingFlag &&
                                           BaseGameLayer::getLayer()->isNewObjectSelected());
    float y = std::trunc(lifted ? tile.y + yOffset : tile.y);
    if (objectId == "o445") y -= 32;
    Sprite::setPosition(Point(std::trunc(x), y));
}

float GameObject::getObjectPositionX() const {
    // Without a usable cell, the node's own position is the answer.
    if (rowId == -1 || colId == -1 || !onGrid(rowId, colId)) return getPositionX();
    return MapLayer::getInstance()->getXY(rowId, colId).x - getContentSize().width / 2 + 32;
}

float GameObject::getObjectPositionY() const {
    if (rowId == -1 || colId == -1 || !onGrid(rowId, colId)) return getPositionY();
    // Adds the lift whatever the state, unlike setPosition, so the two can differ for the same
    // cell.
    return MapLayer::getInstance()->getXY(rowId, colId).y + yOffset;
}

void GameObject::createMudPatch() {
    // A single row or column borrows the size 2 picture: a 1 by 3 object asks for
    // "mudpatch_2_3.png".
    const int r = rows == 1 ? 2 : rows;
    const int c = cols == 1 ? 2 : cols;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kMudPatches);
    SpriteFrame* frame =
        frames->spriteFrameByName("mudpatch_" + std::to_string(r) + "_" + std::to_string(c) + ".png");
    safeRelease(mudPatch);
    if (!frame) return;
    Sprite* patch = Sprite::createWithSpriteFrame(frame);
    if (!patch) return;
    patch->setAnchorPoint(Point(0, 0));
    assignRetained(mudPatch, patch);
}

void GameObject::updateMudPatch() {
    if (!mudPatch) return;
    const Size patch = mudPatch->getContentSize();
    const float w = getContentSize().width;
    // Centres the patch on the object's width and on rows x 32 in height. Taking yOffset off again
    // brings it back to tile level: with 2 rows and a patch 80 high, it starts 8 below the tile's
    // y.
    mudPatch->setPosition(Point(std::trunc(getObjectPositionX() + (w - patch.width) / 2),
                                std::trunc(getObjectPositionY() - yOffset + (rows * 32 - patch.height) / 2)));
}

void GameObject::rotateMudPatch(bool flipped) {
    if (mudPatch) mudPatch->setFlipX(flipped);
}

void GameObject::setMudPatchVisible() {
    if (mudPatch) mudPatch->setVisible(true);
}

void GameObject::setMudPatchInVisible() {
    if (mudPatch) mudPatch->setVisible(false);
}

// ---- bubble and focus

void GameObject::updateObjectBubble(int type) {
    // The old bubble goes first, so a type without an icon simply clears it.
    removeChildByTag(kBubbleTag, true);
    const char* icon = bubbleIcon(type);
    if (!icon) return;
    const Size size = getContentSize();
    Sprite* background = pictureOrEmpty("Bubble-Bg.png");
    background->setAnchorPoint(Point(0, 0));
    const Size bg = background->getContentSize();
    // These types sit 13 lower, overlapping the object's top edge.
    const bool high = type == 1 || type == 2 || type == 5;
    const Point at(size.width / 2 - bg.width / 2, high ? size.height - 13 : size.height);

    Sprite* picture = pictureOrEmpty(icon);
    picture->setAnchorPoint(Point(0, 0));
    const Size is = picture->getContentSize();
    // With a background 60 high and an icon 30 high, types 1 and 2 place the icon at 20, the
    // others at 15.
    const float iy = (type == 1 || type == 2) ? bg.height / 2 - is.height / 2 + 5 : bg.height * 0.25f;
    background->addChild(picture, kOverlayZ);
    picture->setPosition(Point(bg.width / 2 - is.width / 2, iy));

    MenuItemSprite* item = MenuItemSprite::create(background, nullptr, [this](Ref*) { touchUpdate(); });
    if (!item) return;
    // The bubble is round: litter that shows in its picture's corners is the litter's to take.
    item->setRoundHitArea(true);
    item->setAnchorPoint(Point(0, 0));
    item->setPosition(at);
    Menu* menu = Menu::createWithItem(item);
    menu->setPosition(Point(0, 0));
    // Behind every other menu: a bubble made after the HUD's buttons would otherwise be asked first
    // and take a tap on a button that stands over it.
    menu->setTouchPriority(Menu::kHandlerPriority + 1);
    // In edit mode the bubble is still added under its tag, only hidden, so the next update can
    // replace it.
    if (MapHost::get().getState() == GameStateEditMode) menu->setVisible(false);
    addChild(menu, 0, kBubbleTag);
}

void GameObject::setFocus() {
    // A repeated call leaves the running arrow alone and does not extend its time.
    if (focusArrow) return;
    Sprite* arrow = pictureOrEmpty("Tutorial/tutorial_a1.png");
    const Size size = getContentSize();
    const float ah = arrow->getContentSize().height;
    const Point start(size.width / 2, size.height + ah / 2 + 50);
    arrow->setPosition(start);
    addChild(arrow, kOverlayZ);
    focusArrow = arrow;
    // The moves are absolute: from a start y of 200 the arrow goes to 190, then 210, and so on.
    // Ten rounds of one second pass before focusAnimatonDone removes it.
    Sequence* bob = Sequence::create(MoveTo::create(0.5f, Point(start.x, start.y - 10)),
                                     MoveTo::create(0.5f, Point(start.x, start.y + 10)));
    arrow->runAction(
        Sequence::create(Repeat::create(bob, 10), CallFunc::create([this] { focusAnimatonDone(); })));
    MapHost::get().setFocusedObject(this);
}

void GameObject::focusAnimatonDone() {
    if (!focusArrow) return;
    // The local copy is needed because forgetFocusArrow clears the member before the arrow is
    // removed.
    Sprite* arrow = focusArrow;
    forgetFocusArrow();
    arrow->removeFromParentAndCleanup(true);
}

void GameObject::forgetFocusArrow() {
    focusArrow = nullptr;
    // Focus that has moved on to another object is left as it is.
    if (MapHost::get().getFocusedObject() == this) MapHost::get().setFocusedObject(nullptr);
}

void GameObject::removeAllChildrenWithCleanup(bool cleanup) {
    if (focusArrow) {
        // Its bobbing would end in a call on this object, which may be gone by then.
        focusArrow->stopAllActions();
        // The member must be cleared before the base removes the child; a leftover pointer would
        // dangle and make setFocus return early.
        forgetFocusArrow();
    }
    Sprite::removeAllChildrenWithCleanup(cleanup);
}

// ---- hooks

void GameObject::updateQuests(int actionType, const std::string& code) {
    MapHost::get().updateQuests(actionType, code);
}

void GameObject::UpdateSpeedUpEvent(const std::string& label, const std::string& kind, int currency,
                                    int cost) {
    // The current level is filled in here, so callers do not pass it.
    MapHost::get().speedUpEvent(label, kind, GameScoreDetails::getInstance()->getCurrentLevel(), currency,
                                cost);
}
