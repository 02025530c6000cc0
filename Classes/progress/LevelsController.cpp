/*
 * Turns wallet points into levels and runs what a new level brings. The front of the level list is
 * the level being worked towards; updateLevels() consumes entries while the points suffice,
 * credits the payouts in one go and calls levelUp(), which refreshes products, costs, the unlock
 * list, avatars and the menu before it may show a dialog. The payout sums and the dialog flag are
 * members, so levelUp() reports what the last updateLevels() call left in them. After a saved
 * level is restored, updateRequiredScore() brings the list in line with the wallet.
 */
#include "progress/LevelsController.h"

#include <cstdlib>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "alerts/AlertViewController.h"
#include "map/Avatar.h"
#include "map/AvatarController.h"
#include "map/MapRandom.h"
#include "map/BaseGameLayer.h"
#include "map/Grid.h"
#include "map/MapLayer.h"
#include "progress/Level.h"
#include "screens/UILayer.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/CatalogueValues.h"
#include "catalogue/CityEntity.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/ProductsController.h"

using engine::Array;
using engine::Dictionary;

namespace {
LevelsController* sharedLevels = nullptr;
constexpr std::size_t kMaxUnlockItems = 5;
constexpr int kLevelUpAlert = 17;
// Tries for one avatar, not for the whole pass; they bound the search when hardly a tile is free.
constexpr int kMaxTileDraws = 1600;

void addUnlockItem(Array* list, const std::string& code, const std::string& label) {
    Dictionary* item = Dictionary::createRetained();
    item->setString(code, "code");
    item->setString(label, "label");
    list->addObject(item);
    // The list holds its own reference by now, so the creator's is given up.
    item->release();
}
}  // namespace

LevelsController* LevelsController::getInstance() {
    if (!sharedLevels) sharedLevels = new LevelsController();
    return sharedLevels;
}

void LevelsController::destroyInstance() { engine::safeRelease(sharedLevels); }

LevelsController::LevelsController()
    : levelsArray(Array::createRetained()), unlockItemsArray(Array::createRetained()) {}

LevelsController::~LevelsController() {
    engine::safeRelease(levelsArray);
    engine::safeRelease(unlockItemsArray);
}

void LevelsController::clearUnlockItemsArray() { unlockItemsArray->removeAllObjects(); }

// With 250 points, 100 required and 120 for the next level, the loop leaves 250 - 100 = 150, then
// 150 - 120 = 30. If both levels pay 10 points, the wallet ends at 50. Payouts are added after the
// loop, so they cannot reach a further level until the next call.
void LevelsController::updateLevels(bool show) {
    summedIncomePoints = 0;
    summedIncomeBananas = 0;
    summedIncomeTickets = 0;
    showDialog = show;
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    while (wallet->getPoints() >= wallet->getRequiredPoints() && levelsArray->count() > 0) {
        const Level* reached = levelsArray->objectAtIndexAs<Level>(0);
        // Catalogue numbers may be huge: the sums and the wallet saturate rather than wrap.
        summedIncomePoints = CatalogueValues::saturatingAdd(summedIncomePoints, reached->getLevelUpIncomePoints());
        summedIncomeTickets = CatalogueValues::saturatingAdd(summedIncomeTickets, reached->getLevelUpIncomeTicketStubs());
        summedIncomeBananas = CatalogueValues::saturatingAdd(summedIncomeBananas, reached->getLevelUpIncomeBananas());
        // Uses the required points of the level just reached, so it must run before the next
        // level's replace them.
        wallet->setPoints(CatalogueValues::saturatingSubtract(wallet->getPoints(), wallet->getRequiredPoints()));
        // The array holds the level, so its payouts have to be read before this removal may free
        // it.
        levelsArray->removeObjectAtIndex(0);
        if (levelsArray->count() > 0) {
            const Level* next = levelsArray->objectAtIndexAs<Level>(0);
            wallet->setRequiredPoints(next->getRequiredPointsToLevelUp());
            // The front entry is the level still ahead, so the player stands one below it: with
            // level 5 in front, the current level is 4.
            wallet->setCurrentLevel(next->getLevelID() - 1);
        }
    }
    // A call that reached no level ends here, with the wallet untouched.
    if (summedIncomePoints == 0 && summedIncomeBananas == 0 && summedIncomeTickets == 0) return;
    wallet->setPoints(CatalogueValues::saturatingAdd(wallet->getPoints(), summedIncomePoints));
    wallet->setBananas(CatalogueValues::saturatingAdd(wallet->getBananas(), summedIncomeBananas));
    wallet->setTickets(CatalogueValues::saturatingAdd(wallet->getTicketStubs(), summedIncomeTickets));
    levelUp();
}

void LevelsController::levelUp() {
    engine::logDebug("LevelsController::%s", "levelUp");
    ProductsController::getInstance()->updateProducts();
    // Rebuilds the unlock list that is copied into the dialog below, so it has to run before that
    // copy.
    updateEntityObjects();
    updateAvatars();
    UILayer::getLayer()->updateMenuItems();

    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    // The refresh above does not depend on the dialog: level 1 and silent calls still get it.
    if (level == 1 || !showDialog) return;

    Dictionary* data = Dictionary::create();
    data->setString(std::to_string(level), "level_id");
    data->setString(std::to_string(summedIncomeBananas), "gems");
    data->setString(std::to_string(summedIncomeTickets), "ticketStubs");
    data->setString(std::to_string(summedIncomePoints), "points");
    // The dialog keeps its own list: the next level-up rebuilds ours, and the dialog's OK clears it.
    Array* entities = Array::create();
    entities->addObjectsFromArray(unlockItemsArray);
    data->setObject(entities, "entities");

    GameController* game = GameController::getInstance();
    AlertViewController* alert = AlertViewController::create();
    // The root scene holds the one reference until the dialog closes.
    game->setLoadingImagesAlert(alert);
    alert->showAlert(kLevelUpAlert, data);
    // In edit mode the request waits in the queue; the circus map shows it later.
    if (game->getState() != GameStateEditMode) UILayer::getLayer()->addChild(alert);
}

// A free tile is found by drawing at random and testing. The pass ends at the map's limit or at
// the number of avatar descriptors, whichever is lower.
void LevelsController::updateAvatars() {
    AvatarController* registry = AvatarController::getInstance();
    registry->update();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapLayer* map = MapLayer::getInstance();
    const engine::Point extent = map->getCurrentExpansion();
    const int rows = static_cast<int>(extent.x);
    const int cols = static_cast<int>(extent.y);
    // An area without rows or columns has no tile to draw, and the remainders below would divide
    // by zero.
    if (rows <= 0 || cols <= 0) return;
    while (view->avatarCount < BaseGameLayer::kMaxAvatars && view->avatarCount < view->avatarDescriptorCount) {
        int row = 0;
        int col = 0;
        bool empty = false;
        for (int draw = 0; draw < kMaxTileDraws && !empty; ++draw) {
            // The remainder keeps the draw inside the unlocked area: with 12 rows, a draw of 30
            // gives row 6.
            row = static_cast<int>(MapRandom::draw() % rows);
            col = static_cast<int>(MapRandom::draw() % cols);
            const Grid* tile = map->getGrid(row, col);
            empty = tile && tile->isGridEmpty();
        }
        // No free tile in all the tries: the avatars placed so far stay and the rest wait for a
        // later call.
        if (!empty) return;
        Avatar* avatar = new Avatar();
        avatar->init();
        avatar->initialize(registry->generateNextAvatarSpriteListIndex(), row, col);
        // The array holds the one reference.
        engine::safeRelease(view->avatars[view->avatarCount]);
        view->avatars[view->avatarCount] = avatar;
        view->avatarCount += 1;
    }
}

// Cities come first, then stores, food, fun, acts and decor, so when more than five items unlock
// at once the later groups are left out.
void LevelsController::updateEntityObjects() {
    unlockItemsArray->removeAllObjects();
    GameController* game = GameController::getInstance();
    if (!game) return;
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    for (const engine::Ref* object : *game->getCityEntitiesArray()) {
        const CityEntity* city = dynamic_cast<const CityEntity*>(object);
        if (city && city->getUnlockedAtLevel() == level && city->getIsActive() &&
            unlockItemsArray->count() < kMaxUnlockItems) {
            addUnlockItem(unlockItemsArray, city->getCityCode(), city->getCityName());
        }
    }
    Array* lists[] = {game->getStoresEntityArray(), game->getFoodEntityArray(), game->getFunEntityArray(),
                      game->getActsEntityArray(), game->getDecorEntityArray()};
    for (Array* list : lists) {
        for (engine::Ref* object : *list) {
            BaseEntity* entity = dynamic_cast<BaseEntity*>(object);
            if (!entity) continue;
            // Costs are updated even when the unlock list is full or the level does not match,
            // which is why the loops do not stop at the fifth item.
            entity->updateCosts();
            if (entity->getUnlockedAtLevel() == level && entity->getIsActive() &&
                unlockItemsArray->count() < kMaxUnlockItems) {
                addUnlockItem(unlockItemsArray, entity->getCode(), entity->getLabel());
            }
        }
    }
}

// At current level 3 with levels 1 to 4 in the list, the first three go and level 4 sets the
// required points. The loop stops at the first higher id, so it relies on ascending order. If
// nothing is dropped, the wallet keeps its required points.
void LevelsController::updateRequiredScore() {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    while (levelsArray->count() > 0 &&
           levelsArray->objectAtIndexAs<Level>(0)->getLevelID() <= wallet->getCurrentLevel()) {
        levelsArray->removeObjectAtIndex(0);
        if (levelsArray->count() > 0) {
            wallet->setRequiredPoints(levelsArray->objectAtIndexAs<Level>(0)->getRequiredPointsToLevelUp());
        }
    }
}
