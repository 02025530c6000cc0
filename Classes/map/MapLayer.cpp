/*
 * Holds the circus map's tiles and its lists of objects, tokens and litter, runs the once-a-second
 * update and decides what a tap hits. The two are linked: update sorts characters and objects by
 * descending z, and the tap code relies on that order when it takes the first hit as the
 * front-most one. A tap enters at touchDownUpdate and goes on to gameModeTouchEvents, which tries
 * the ship, litter, tokens, characters and objects in turn. MapHost supplies the game state and
 * the HUD, BaseGameLayer the characters and the placement of objects.
 */
#include "map/MapLayer.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "map/Avatar.h"
#include "map/BaseGameLayer.h"
#include "map/CoinObject.h"
#include "map/CustomMenu.h"
#include "map/GameObject.h"
#include "map/GarbageCollector.h"
#include "map/MapHost.h"
#include "progress/LevelsController.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
MapLayer* instance = nullptr;

constexpr const char* kTentId = "o225";
constexpr float kPickMargin = 15;

// The litter and token pick box: the item's rectangle widened by 15 units, strict bounds.
bool inPickBox(const Node* node, float x, float y) {
    // The position is the rectangle's lower-left corner: an item at (100, 200) that is 40 wide and
    // 30 high is hit for x between 85 and 155 and y between 185 and 245.
    const Point p = node->getPosition();
    const Size s = node->getContentSize();
    return p.x - kPickMargin < x && x < p.x + s.width + kPickMargin && p.y - kPickMargin < y &&
           y < p.y + s.height + kPickMargin;
}

template <class T>
int zOf(T* node) {
    return node->getZOrder();
}

// Descending z; elements equal to the pivot end up on its left.
template <class Get, class Swap>
void quickSortByZ(int first, int last, Get key, Swap swap) {
    while (first < last) {
        // The pivot stays at first during the scan, which is what stops j at the latest there.
        // With z values 3, 5, 1, 4 the scan swaps 1 and 4, then puts the pivot at index 2, giving
        // 4, 5, 3, 1.
        const int pivot = key(first);
        int i = first;
        int j = last;
        for (;;) {
            while (key(i) >= pivot && i < last) ++i;
            while (key(j) < pivot) --j;
            if (j > i) {
                swap(i, j);
                continue;
            }
            break;
        }
        swap(first, j);
        // Recursion handles the left part only; the loop goes on with the right part.
        quickSortByZ(first, j - 1, key, swap);
        first = j + 1;
    }
}
}  // namespace

MapLayer* MapLayer::getInstance() {
    if (!instance) instance = new MapLayer();
    return instance;
}

// Deleting null does nothing, so a repeated call is harmless, and the next getInstance builds a
// fresh map.
void MapLayer::destroyInstance() {
    delete instance;
    instance = nullptr;
}

MapLayer::MapLayer() {
    grid.build(currentExpansion.x, currentExpansion.y);
    // Each list starts with a reference held by this object, which the destructor gives back.
    objectList = Array::createRetained();
    tokenList = Array::createRetained();
    litterList = Array::createRetained();
    offerDictionary = Dictionary::createRetained();
}

MapLayer::~MapLayer() {
    safeRelease(objectList);
    safeRelease(tokenList);
    safeRelease(litterList);
    safeRelease(offerDictionary);
    safeRelease(garbageCollector);
    setTutorialController(nullptr);
}

float MapLayer::getScaledMapWidth() { return BaseGameLayer::getLayer()->getScaleFactor() * getOriginalMapWidth(); }

float MapLayer::getScaledMapHeight() { return BaseGameLayer::getLayer()->getScaleFactor() * getOriginalMapHeight(); }

// The row travels in the point's x and the column in its y; a place outside the field gives (-1,
// -1).
Point MapLayer::getGridPoint(float x, float y) const {
    int row, col;
    grid.getGridPoint(x, y, row, col);
    return Point(static_cast<float>(row), static_cast<float>(col));
}

Point MapLayer::getXY(int row, int col) const {
    const Grid* cell = grid.at(row, col);
    if (!cell) return Point(-1, -1);
    // This is the lower-left corner of the tile's 64 x 32 bounding box, not a corner of the
    // diamond: tile (0, 0) gives (1373, 1248).
    return Point(static_cast<float>(cell->getX()), static_cast<float>(cell->getY()));
}

void MapLayer::setTutorialController(TutorialController* controller) { assignRetained(tutorialController, controller); }

GameObject* MapLayer::getTentObject() const {
    for (Ref* ref : *objectList) {
        auto* object = dynamic_cast<GameObject*>(ref);
        if (object && object->getCatogeryCode() == 1) return object;
    }
    return nullptr;
}

// ---- once-a-second update

void MapLayer::update() {
    saveLoaderCredits();
    MapHost& host = MapHost::get();
    // An object's update may add or remove objects; the count is read again every step.
    for (std::size_t i = 0; i < objectList->count(); ++i) {
        auto* object = dynamic_cast<GameObject*>(objectList->objectAtIndex(i));
        if (!object) continue;
        // The extra reference keeps the object alive until its update returns, even if that update
        // takes it off the list.
        object->retain();
        object->update();
        object->release();
    }
    const int state = host.getState();
    if (state != GameStateMiniGame && state != GameStateMiniGameSplash && garbageCollector)
        garbageCollector->updateObjectStatusOnEverySecond();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    // Sorted after the updates, so that z changes made there count for the next taps. An empty
    // list passes -1 as last, and the sort then does nothing.
    quickSortAvatars(view->avatars, 0, view->avatarCount - 1);
    quickSortGameObjects(objectList, 0, static_cast<int>(objectList->count()) - 1);
    host.updateHud();
}

void MapLayer::quickSortGameObjects(Array* objects, int first, int last) {
    if (!objects) return;
    const int count = static_cast<int>(objects->count());
    // first and last are both inclusive, and a range that reaches outside the array is left
    // unsorted. Each entry in the range has to be a Node, because the cast below is unchecked.
    if (first < 0 || last >= count) return;
    quickSortByZ(
        first, last, [objects](int k) { return static_cast<Node*>(objects->objectAtIndex(k))->getZOrder(); },
        [objects](int a, int b) {
            if (a != b) objects->exchangeObjectsAtIndex(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
        });
}

void MapLayer::quickSortAvatars(Avatar** avatars, int first, int last) {
    if (!avatars || first < 0 || last >= BaseGameLayer::kMaxAvatars) return;
    for (int k = first; k <= last; ++k)
        if (!avatars[k]) return;  // only a filled range is sorted
    quickSortByZ(
        first, last, [avatars](int k) { return zOf(avatars[k]); },
        [avatars](int a, int b) { std::swap(avatars[a], avatars[b]); });
}

// ---- litter

GarbageCollector* MapLayer::createGarbageCollector(const Point& p) {
    // Later calls return the existing collector and ignore p. On the first call p is also unused
    // when no free tile was drawn, since there is then no item to move.
    if (garbageCollector) return garbageCollector;
    garbageCollector = new GarbageCollector();
    if (CustomMenu* first = garbageCollector->garbageCollectorSprite(0)) first->setPosition(p);
    return garbageCollector;
}

// ---- taps

void MapLayer::touchDownUpdate(float x, float y) {
    // While a new object is being placed, taps reach the map only in edit mode, where a hit on
    // another object first removes the unplaced one.
    if (BaseGameLayer::getLayer()->isNewObjectSelected() && MapHost::get().getState() != GameStateEditMode) return;
    gameModeTouchEvents(x, y);
}

bool MapLayer::isObjectTapped(GameObject* object, float x, float y) {
    const Point p = object->getPosition();
    // The tent answers only in a fixed part of its picture: standing at (1000, 500) it is hit for
    // x between 1120 and 1383 and y between 570 and 870.
    if (object->getObjectId() == kTentId)
        return p.x + 120 < x && x < p.x + 120 + 263 && p.y + 70 < y && y < p.y + 70 + 300;
    const Size s = object->getContentSize();
    return p.x < x && x < p.x + s.width && p.y < y && y < p.y + s.height;
}

void MapLayer::pushBackAnimation(GameObject* object) {
    object->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.0f)));
}

void MapLayer::gameModeTouchEvents(float x, float y) {
    MapHost& host = MapHost::get();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    // Read once, so the whole tap counts as a tutorial tap even if the ship step below changes the
    // controller.
    const bool tutorial = tutorialController != nullptr;

    // 1. The ship; the tap goes on to the rest in whatever state it leaves.
    if (GameScoreDetails::getInstance()->getCurrentLevel() > 4 && 1898 < x && x < 2402 && 1036 < y && y < 1254) {
        if (!tutorial) {
            if (host.getState() == GameStateCircus) host.setState(GameStateShip);
        } else if (host.getShipTutorialStep(tutorialController) == 4) {
            // A run from the level-up opens the ship screen as it ends; a resumed one leaves it here.
            host.endShipTutorialFromShipTap(tutorialController);
            if (host.getState() != GameStateShip) host.setState(GameStateShip);
        }
    }

    // 2. Litter.
    if (!tutorial && host.getState() == GameStateCircus) {
        for (Ref* ref : *litterList) {
            auto* item = dynamic_cast<CustomMenu*>(ref);
            if (!item || !inPickBox(item, x, y)) continue;
            // Raised to the collector's flight z before the pickup starts. With a parent the
            // change goes through reorderChild; an item without one just has its z set.
            if (Node* parent = item->getParent()) {
                parent->reorderChild(item, 1607);
            } else {
                item->setZOrder(1607);
            }
            // The method returns straight after this call, so the loop never goes on over a litter
            // list that the pickup may have changed.
            if (garbageCollector) garbageCollector->touchUpdate(item);
            return;
        }
    }

    // 3. Income tokens.
    logDebug("inside coin");
    if (!tutorial && host.getState() == GameStateCircus && !tokenList->empty()) {
        for (std::size_t i = 0; i < tokenList->count(); ++i) {
            logDebug("inside coin for %d", static_cast<int>(i));
            auto* token = dynamic_cast<CoinObject*>(tokenList->objectAtIndex(i));
            if (!token || !token->tokenSprite || !inPickBox(token->tokenSprite, x, y)) continue;
            logDebug("inside coin object");
            // The mark is set before the flight starts, so a second tap cannot start another one.
            // A token already in flight still swallows the tap.
            if (!token->isCoinCollected()) {
                token->setIsCoinCollected(true);
                token->parabolicaction(token->tokenSprite);
            }
            return;
        }
    }

    // 4. Walking characters: the first hit, unless it is greeting already.
    Avatar* tapped = nullptr;
    if (!tutorial) {
        for (int i = 0; i < view->avatarCount && i < BaseGameLayer::kMaxAvatars; ++i) {
            Avatar* avatar = view->avatars[i];
            // One taken off the map stays where it stood, hidden: it must not shield what is there.
            if (!avatar || avatar->isHidden()) continue;
            const Point p = avatar->getPosition();
            // The box is centred on the character's x and includes its borders, unlike the strict
            // boxes of litter and objects. Integer division makes a 41 wide frame reach 20 units
            // to each side.
            const int half = avatar->getFrameWidth() / 2;
            const int height = avatar->getFrameHeight();
            if (p.x - half <= x && x <= p.x + half && p.y <= y && y <= p.y + height) {
                // A character that is already greeting ends the search without a result, so one
                // behind it is not tried.
                tapped = avatar->isGreeting() ? nullptr : avatar;
                break;
            }
        }
    }

    // 5. Placed objects: only the front-most hit is handled.
    GameObject* hit = nullptr;
    for (Ref* ref : *objectList) {
        auto* object = dynamic_cast<GameObject*>(ref);
        if (object && isObjectTapped(object, x, y)) {
            hit = object;
            break;
        }
    }
    bool greeted = false;
    // Read again because the ship step may have changed it, then kept, so the greeting rule in
    // step 6 uses the state from before the object reacted.
    const int state = host.getState();
    if (hit) {
        // Holds the object through its own reaction, which could otherwise drop the last
        // reference.
        hit->retain();
        const bool inFront = tapped && tapped->getZOrder() > hit->getZOrder();
        if (state == GameStateProgressPanel) {
            if (!tutorial) {
                if (inFront) {
                    tapped->greet();
                    greeted = true;
                } else {
                    pushBackAnimation(hit);
                    hit->touchUpdate();
                }
            }
        } else if (state == GameStateEditMode) {
            // The earlier selection is settled before the hit object takes its place: a new object
            // is removed, while an existing one goes back to its backup if its spot is invalid and
            // is then saved.
            if (view->isNewObjectSelected()) {
                view->respondToRemove();
            } else if (view->isEditObjectSelected()) {
                if (!view->isPreviousMove_Valid()) view->revertToBackUp();
                view->respondToSave();
                view->setTouchConsumedFlag(true);
            }
            view->setTempObject(hit, BaseGameLayer::PlacementEdit, x, y);
        } else if (state == GameStateCircus) {
            if (inFront) {
                tapped->greet();
                greeted = true;
            } else if (tutorial) {
                // During a tutorial only the step's target reacts; a tap on another object has no
                // effect.
                const std::string target = host.getTapTargetObjectId(tutorialController);
                if (!target.empty() && target == hit->getObjectId()) {
                    pushBackAnimation(hit);
                    hit->touchUpdate();
                }
            } else {
                pushBackAnimation(hit);
                hit->touchUpdate();
            }
        }
        hit->release();
    }

    // 6. A character greets once: when nothing was hit, or the hit object did not react itself.
    if (tapped && !greeted && (!hit || (state != GameStateCircus && state != GameStateProgressPanel))) tapped->greet();

    // 7. The tap point, and the expansion offer.
    if (tutorial) return;
    lastTapPoint = Point(x, y);
    // The state is asked for once more, so no offer appears when the tap has just led out of the
    // circus state, for example to the ship.
    if (host.getState() == GameStateCircus && isExpandable(x, y)) showExpansionOffer(x, y);
}
