/*
 * Shows game dialogs one after another from a queue that all layers of the process share.
 * showAlert queues a request and, when nothing stands in its way, has processAlert build the
 * dialog on this layer. The entry stays at the head of the queue while its dialog shows. The
 * button handlers act on m_alertType, then pop the entry and either build the next one on the same
 * layer or take the layer away and set the next game state. Confirming a sale in edit mode goes
 * past the queue.
 */
#include "alerts/AlertViewController.h"

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/GameObject.h"
#include "net/JavaBridge.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/TutorialController.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

namespace {

constexpr const char* kBackdropFile = "Alerts/tranBg.png";

// The process-wide queue of {"alertType", "alertData"} entries; kept for the whole process.
engine::Array* alertQueue() {
    static engine::Array* s_alertQueue = engine::Array::createRetained();
    return s_alertQueue;
}

// The entry is borrowed from the queue, so popping it may free it and its data.
engine::Dictionary* headEntry() {
    engine::Array* queue = alertQueue();
    return queue->empty() ? nullptr : queue->objectAtIndexAs<engine::Dictionary>(0);
}

// showAlert stores the type as text and this reads it back as a number; no entry gives 0.
int entryType(engine::Dictionary* entry) { return entry ? entry->intForKey("alertType") : 0; }
engine::Ref* entryData(engine::Dictionary* entry) {
    return entry ? entry->objectForKey("alertData") : nullptr;
}

// States in which a request waits for the next entry into the circus map: edit mode, and the
// start-up and mini-game states, whose own handlers would be torn down under their callers.
bool requestWaitsIn(int state) {
    switch (state) {
        case GameStateStart:
        case GameStateLoading:
        case GameStateMiniGame:
        case GameStateEditMode:
        case GameStateBackFromMiniGame:
        case GameStateMiniGameSplash:
            return true;
        default:
            return false;
    }
}

}  // namespace

AlertViewController* AlertViewController::create() {
    auto* alert = new AlertViewController();
    if (!alert->init()) {
        // Not yet autoreleased, so a failed layer must be deleted here.
        delete alert;
        return nullptr;
    }
    alert->autorelease();
    return alert;
}

AlertViewController::AlertViewController() {
    pictureHolders = engine::Array::createRetained();
    picturePaths = engine::Array::createRetained();
    selectedFriends = engine::Array::createRetained();
    friendPageNodes = engine::Array::createRetained();
}

// Besides the four arrays of the constructor, this releases the friend list, the object under
// sale, the completed quest and the level-up data, so code that stores one of them must leave a
// reference for it.
AlertViewController::~AlertViewController() {
    engine::TextureCache::getInstance()->removeTextureForKey(kBackdropFile);
    engine::safeRelease(pictureHolders);
    engine::safeRelease(picturePaths);
    engine::safeRelease(selectedFriends);
    engine::safeRelease(friendPageNodes);
    engine::safeRelease(friendList);
    engine::safeRelease(objectUnderSale);
    engine::safeRelease(completedQuest);
    engine::safeRelease(levelUpData);
}

bool AlertViewController::init() {
    if (!engine::LayerColor::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    // Panels are laid out for a width of 960: a window of 480 gives 0.5, and one of 1280 gives
    // 1.33.
    panelScale = panelScaleCopy = win.width / 960.0f;
    halfWidthScale = win.width / 480.0f;
    wideWindow = win.width > 480;
    // Asks first, so that making a layer does not create the game controller.
    GameController* game = GameController::hasInstance() ? GameController::getInstance() : nullptr;
    // A layer made while a dialog shows gets no backdrop of its own.
    if (!game || game->getState() != GameStateAlert) createBG();
    if (UILayer* hud = game ? game->hud : nullptr) {
        hud->editModeFromDialog = false;
        hud->shopFromDialog = false;
    }
    return true;
}

// Centres on the layer's content size, so init sets that size first. The backdrop is scaled by 2
// at a width of 480 and by 4 at 960. The layer's own colour is fully transparent.
void AlertViewController::createBG() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* backdrop = engine::Sprite::create(kBackdropFile);
    backdrop->setScale(win.width / 480.0f * 2.0f);
    backdrop->setPosition(engine::Point(getContentSize().width / 2, getContentSize().height / 2));
    addChild(backdrop, 0, kBackdropTag);
    setColor(engine::Color3B(0, 0, 0));
    setOpacity(0);
}

// Closes a panel that sits on the HUD, not on an alert layer. A fresh layer stands in for it and
// goes through the cancel path, which pops the panel's entry and then shows the next one or
// returns to the circus.
void AlertViewController::closeHudPanelRequest() {
    UILayer* hud = UILayer::getLayer();
    hud->removeChildByTag(kHudPanelDialogTag, true);
    AlertViewController* next = AlertViewController::create();
    hud->addChild(next);
    // Made while the box showed, the layer has no backdrop of its own yet.
    if (!next->getChildByTag(kBackdropTag)) next->createBG();
    next->cancelButtonAction(nullptr);
}

void AlertViewController::removeSelfWhenWaiting(float) {
    // A layer that got a dialog before this step has waiting cleared and built set by
    // processAlert, and stays.
    if (waiting && !built) removeFromParentAndCleanup(true);
}

// ---- the queue

bool AlertViewController::isAlertQueueEmpty() { return alertQueue()->empty(); }
std::size_t AlertViewController::alertQueueSize() { return alertQueue()->count(); }
// The shown dialog's entry goes too, so getShownData returns null afterwards.
void AlertViewController::clearQueue() { alertQueue()->removeAllObjects(); }

engine::Ref* AlertViewController::getShownData() const {
    return built && !alertQueue()->empty() ? entryData(headEntry()) : nullptr;
}

// Returns how many entries are left, and callers leave the layer on 0. An empty queue also gives
// 0. Data needed after this call must be retained before it.
std::size_t AlertViewController::popHead() {
    engine::Array* queue = alertQueue();
    if (!queue->empty()) queue->removeObjectAtIndex(0);
    return queue->count();
}

// Shows the request on this layer at once if it is alone in the queue and the game state allows
// it. Otherwise the entry stays queued for later, and this layer is dropped unless it already
// shows a dialog. The entry does not depend on the layer that asked: another layer can show it
// through checkForAlertsInQueue.
void AlertViewController::showAlert(int type, engine::Ref* data) {
    GameController* game = GameController::getInstance();
    // Edit mode makes other requests wait for the circus map, but a sale is confirmed on the spot.
    // It never enters the queue, so its handlers must not pop an entry for it.
    if (game->getState() == GameStateEditMode && type == AlertTypeConfirmSell) {
        if (game->hud) game->hud->removeDoneButton();
        game->setState(GameStateAlert);
        processAlert(type, data);
        return;
    }

    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString(std::to_string(type), "alertType");
    // Without data the key is left out, and entryData then returns null.
    if (data) entry->setObject(data, "alertData");
    alertQueue()->addObject(entry);

    // The new entry is already counted: 1 means it is alone, 2 or more that something is ahead of
    // it.
    if (alertQueue()->count() > 1 || requestWaitsIn(game->getState())) {
        // The request waits for its turn. A layer that shows a dialog keeps it; an empty one goes,
        // whether or not it is on the HUD yet.
        if (built) return;
        // Tells removeSelfWhenWaiting that this layer may go; processAlert clears it.
        waiting = true;
        removeAllChildrenWithCleanup(true);
        setVisible(false);
        if (getParent()) {
            // This may drop the last reference to the layer, so no member is used after it.
            removeFromParentAndCleanup(true);
        } else {
            // The requester adds the layer after this call: it leaves at the next step, whether
            // or not the HUD runs.
            engine::Director::getInstance()->getScheduler()->scheduleOnce(
                engine::scheduleSelector(&AlertViewController::removeSelfWhenWaiting), this, 0);
        }
        return;
    }
    // Being alone in the queue, the head is the entry just added.
    engine::Dictionary* head = headEntry();
    game->setState(GameStateAlert);
    processAlert(entryType(head), entryData(head));
}

// Gives a waiting entry its turn on this layer, or removes the layer when nothing waits. The entry
// is not popped here; the dialog's buttons do that.
void AlertViewController::checkForAlertsInQueue() {
    if (alertQueue()->empty()) {
        removeFromParentAndCleanup(true);
        return;
    }
    engine::Dictionary* head = headEntry();
    GameController::getInstance()->setState(GameStateAlert);
    processAlert(entryType(head), entryData(head));
}

// Builds the dialog for a type without touching the queue. Builders that take a dictionary get
// null when the data is of another class; those for quests, stalls and the like get the data as it
// came.
void AlertViewController::processAlert(int type, engine::Ref* data) {
    GameController* game = GameController::getInstance();
    waiting = false;
    setVisible(true);
    // Set before the builder runs, so that a request made from inside it finds this layer taken
    // and leaves it alone.
    built = true;
    m_alertType = type;
    auto* dictionary = dynamic_cast<engine::Dictionary*>(data);
    engine::log("AlertViewController: dialog %d", type);

    if (type == AlertTypeQuestStory) {
        auto* quest = dynamic_cast<Quest*>(data);
        if (!quest || !quest->getIsUserReadsStory()) {
            showQuestStoryAlert(data);
            return;
        }
        // A story already read goes straight to the description. The member changes as well,
        // because the button handlers and updateLoadingImages go by it.
        type = m_alertType = AlertTypeQuestDescription;
    }

    switch (type) {
        case AlertTypeNone:
            showDataDisplayAlert(dictionary);
            break;
        case AlertTypeQuestDescription:
            // Registered before building, so that pictures arriving later find this layer. The
            // quest description, stall and level-up dialogs do this, and updateLoadingImages
            // accepts just these three types.
            game->setLoadingImagesAlert(this);
            questDescriptionAlert(data);
            break;
        case AlertTypeConfirmPurchaseProduct:
        case AlertTypeConfirm:
        case AlertTypeConfirmExit:
        case AlertTypeConfirmConversion:
        case AlertTypeConfirmSell:
        case AlertTypeGoToOtherCity:
        case AlertTypeShipInfo:
        case AlertTypeBuyShipPart:
            showConfirmationAlert(dictionary);
            break;
        case AlertTypeMiniGameOffer:
            showMiniGameAlert(dictionary);
            break;
        case AlertTypeNeedMoreCurrency:
        case AlertTypeNeedMoreCurrencyAlt:
            showMoneyDeficiencyAlert(dictionary);
            break;
        case AlertTypeStallProducts:
            game->setLoadingImagesAlert(this);
            showBusinessAlert(data);
            break;
        case AlertTypeConfirmRemoval:
            showObjectRemovalAlert(dictionary);
            break;
        case AlertTypeExpansion:
            showExpansionAlert(dictionary);
            break;
        case AlertTypeQuestCompleted:
            questCompletedAlert(data);
            break;
        case AlertTypeLevelUp:
            // The layer that builds the level-up is the one whose pictures arrive, whichever
            // layer its requester made.
            game->setLoadingImagesAlert(this);
            if (game->hud && game->hud->getQuestArrow())
                QuestsController::getInstance()->removeQuestProgressIndicatorArrow(
                    game->hud->getQuestArrow());
            levelUpAlert(dictionary);
            break;
        case AlertTypeItemInOtherCity:
            showPromotionAlert(dictionary);
            break;
        case AlertTypeConfirmExpansion:
            expansionConfirmed(dictionary);
            break;
        case AlertTypeOfflineEarnings:
            showOfflineEarningsAlert(dictionary);
            break;
        case AlertTypeDailyReward:
            showDailyRewardsAlert(dictionary);
            break;
        case AlertTypeQuickSell:
            showQuickSellAlert(data);
            break;
        case AlertTypeMiniGameDownloading:
            showMiniGameAssetDownloadingAlert(dictionary);
            break;
        case AlertTypePlainMessage:
            showDataAlertView(dictionary);
            break;
        case AlertTypeSnapshot:
        case AlertTypeSettings:
        case AlertTypeContactUs:
        case AlertTypeCredits:
            showHudPanelAlert(type);
            break;
        case AlertTypeInviteFriends:
            showFbFriendsListAlert(dictionary);
            break;
        case AlertTypeWelcome:
            showWelcomeScreenAlert(dictionary);
            break;
        case AlertTypeUnlocksAtLevel:
            showUnlockAlertForQuest(data);
            break;
        case AlertTypeCityMap:
            showCitySwitchingAlert(dictionary);
            break;
        case AlertTypeBuyCity:
            showUnlockCityAlert(data);
            break;
        default:
            // 1, 2, 3, 6, 13 and 23 name no dialog.
            break;
    }
}

// ---- closing

void AlertViewController::releasePendingImage() {
    GameController::getInstance()->clearLoadingImagesAlert(this);
}

// Makes the layer ready for another dialog. It leaves the queue, built and waiting as they are.
void AlertViewController::clearForNextDialog() {
    releasePendingImage();
    removeAllChildrenWithCleanup(true);
    stopAllActions();
    unscheduleAllSelectors();
    // Old holders must not be paired with the next dialog's picture paths.
    pictureHolders->removeAllObjects();
    picturePaths->removeAllObjects();
    // These point to children removed above, so they would be left pointing at freed nodes.
    train = clippingScrollLayer = nullptr;
    groupSprite = penguinSprite = smokeSprite = seaLionSprite = tigerSprite = nullptr;
    loadingLabel = nullptr;
    cityMenu = backButtonMenu = nullptr;
    newYorkButton = nullptr;
    cityBackground = nullptr;
    for (engine::MenuItem*& button : cityButtons) button = nullptr;
    // The backdrop was a child too and went with the rest.
    createBG();
}

// Expects an entry at the head; callers come here only after popHead or the count has shown that
// one is left.
void AlertViewController::showNextEntry() {
    // The old dialog's buttons must not live on and act on the next type.
    clearForNextDialog();
    engine::Dictionary* head = headEntry();
    processAlert(entryType(head), entryData(head));
}

// Taking the layer off its parent comes last, since it may free the layer.
void AlertViewController::removeAlertFromLayer() {
    releasePendingImage();
    built = false;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

// Uses no member after the removal, as the layer may be gone by then. With toCircus false, the
// game keeps the state that the handler has already set.
void AlertViewController::leaveLayer(bool toCircus) {
    removeAlertFromLayer();
    if (toCircus) GameController::getInstance()->setState(GameStateCircus);
}

void AlertViewController::playClick() {
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");
}

bool AlertViewController::tutorialRuns() const {
    MapViewLink* map = GameController::getInstance()->getMapViewLink();
    return map && map->getTutorialController();
}

void AlertViewController::removePanel(int tag) {
    if (engine::Node* panel = getChildByTag(tag)) removeChild(panel, true);
}

// Closes the dialog without acting on its type. A press that finds the queue empty does nothing.
void AlertViewController::alertOkAction() {
    if (alertQueue()->empty()) return;
    if (popHead() == 0) {
        leaveLayer(true);
        return;
    }
    showNextEntry();
}

// Does what the dialog's type asks, with values the builder put on the button as its user object,
// then closes the dialog. Types with no case here just close.
void AlertViewController::okButtonAction(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* data = item ? dynamic_cast<engine::Dictionary*>(item->getUserObject()) : nullptr;
    GameController* game = GameController::getInstance();
    UILayer* hud = game->hud;

    // A case that breaks goes on to pop the entry below. One that returns skips this, and leaves
    // closing to the method it called.
    switch (m_alertType) {
        case AlertTypeConfirmPurchaseProduct:
            if (data) purchaseBusinessProduct(data->objectForKey("Business"));
            break;
        case AlertTypeNeedMoreCurrency: {
            removePanel();
            TkShop* shop = TkShop::getInstance();
            shop->setCurrentTab(6);
            if (hud) hud->shopFromDialog = true;
            game->setState(GameStateShop);
            if (shop->getInsufficientMoneyType() == 0) shop->m_vDefaultSelectPage = 3;
            break;
        }
        case AlertTypeStallProducts:
            removePanel();
            refreshBusinessGameAlert(false);
            return;
        case AlertTypeExpansion:
            removePanel(kExpansionPanelTag);
            break;
        case AlertTypeQuestCompleted:
            questCompletedOk(data);
            break;
        case AlertTypeLevelUp:
            levelUpOk();
            break;
        case AlertTypeConfirmExit:
            exitGame();
            return;
        case AlertTypeConfirmConversion:
            if (data) {
                // The cost is passed as a negative change: earning 5 for 100 calls updateScore(5,
                // -100, 0, 0).
                UILayer::getLayer()->updateScore(data->intForKey("earnValue"), -data->intForKey("costValue"),
                                                 0, 0);
            }
            removePanel();
            break;
        case AlertTypeConfirmSell:
            sellObjectUnderSale();
            return;
        case AlertTypeBuyShipPart:
            buyShipPart(data);
            break;
        case AlertTypeWelcome:
            removeAllChildrenWithCleanup(true);
            // The welcome opens the first tutorial: its OK is the tutorial's next step.
            if (MapViewLink* map = game->getMapViewLink())
                if (TutorialController* tutorial = map->getTutorialController()) tutorial->okButtonAction();
            break;
        case AlertTypeInviteFriends:
            postFriendInvitations();
            break;
        default:
            break;
    }

    if (alertQueue()->empty()) return;
    // Read before showNextEntry, which changes m_alertType.
    const bool shopOpened = m_alertType == AlertTypeNeedMoreCurrency;
    // The pop must stay first in the condition, so that the entry goes even when the shop was
    // opened. With one entry left and the shop open, the layer still leaves and the game stays in
    // the shop state.
    if (popHead() == 0 || shopOpened) {
        // The shop is open: what still waits shows back on the circus map, not over the shop.
        leaveLayer(!shopOpened);
        return;
    }
    showNextEntry();
}

// Shares a completed quest or a level-up and then closes as OK does; for other types it just
// closes.
void AlertViewController::shareButtonAction(engine::Ref* sender) {
    removePanel();
    playClick();
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* payload = item ? dynamic_cast<engine::Dictionary*>(item->getUserObject()) : nullptr;
    if (m_alertType == AlertTypeQuestCompleted) questCompletedShare(payload);
    if (m_alertType == AlertTypeLevelUp) levelUpShare(payload);
    if (alertQueue()->empty()) return;
    if (popHead() == 0) {
        leaveLayer(true);
        return;
    }
    showNextEntry();
}

// Closes without the dialog's action. Unlike OK, it takes the layer away even when the queue is
// empty.
void AlertViewController::cancelButtonAction(engine::Ref*) {
    // While the lock is set, the press is ignored and the dialog stays.
    if (citySwitchLock) return;
    if (m_alertType == AlertTypeInviteFriends) {
        stopFriendListPoll();
        forgetFriendPage();
    }
    removePanel();
    playClick();
    // Returns before the pop: in edit mode the sale was never queued, so popping would lose
    // another dialog's entry.
    if (m_alertType == AlertTypeConfirmSell) {
        keepObjectUnderSale();
        return;
    }
    if (alertQueue()->count() >= 2) {
        popHead();
        showNextEntry();
        return;
    }
    popHead();
    leaveLayer(true);
}

// ---- the picture swap

void AlertViewController::updateLoadingImages() {
    // Holder i waits for the file at path i, so both arrays must change together.
    if (!pictureHolders || !picturePaths || pictureHolders->empty() || picturePaths->empty()) return;
    if (m_alertType != AlertTypeLevelUp && m_alertType != AlertTypeQuestDescription &&
        m_alertType != AlertTypeStallProducts)
        return;
    FileManager* files = FileManager::getInstance();
    std::size_t i = 0;
    while (i < pictureHolders->count() && i < picturePaths->count()) {
        auto* holder = dynamic_cast<engine::Node*>(pictureHolders->objectAtIndex(i));
        auto* path = dynamic_cast<engine::String*>(picturePaths->objectAtIndex(i));
        // A file that is not there yet keeps its pair, and a later call tries it again.
        if (!holder || !path || !files->isFileExist(path->getCString())) {
            ++i;
            continue;
        }
        holder->removeAllChildrenWithCleanup(false);
        // A level-up holder is a frame that gets the picture as a child. In the other two dialogs
        // the holder is the picture itself and changes its texture.
        if (m_alertType == AlertTypeLevelUp) {
            engine::Sprite* picture = engine::Sprite::create(path->getCString());
            picture->setScale(0.7f);
            picture->setPosition(
                engine::Point(holder->getContentSize().width / 2, holder->getContentSize().height / 2));
            holder->addChild(picture);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(holder)) {
            engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path->getCString());
            if (texture) {
                sprite->setTexture(texture);
                // The old rectangle had the size of the placeholder's picture; without this the
                // new one could be cut or stretched.
                sprite->setTextureRect(
                    engine::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
            }
        }
        // The next pair moves into slot i, so i stays: with pair 0 done, the former pair 1 is
        // looked at as 0.
        pictureHolders->removeObjectAtIndex(i);
        picturePaths->removeObjectAtIndex(i);
    }
}

// ---- small handlers

void AlertViewController::getFreeBanana() {
    engine::logDebug("AlertViewController::getFreeBanana");
    if (!tutorialRuns()) showTapjoyOffersHome();
}

// Drops the old controller before making the new one, and gives the new one to the map before
// launching it. Without a map, only the HUD's flag is set.
void AlertViewController::startShipTutorial() {
    GameController* game = GameController::getInstance();
    if (game->hud) game->hud->shipTutorialMode = true;
    MapViewLink* map = game->getMapViewLink();
    if (!map) return;
    map->setTutorialController(nullptr);
    TutorialController* controller = TutorialController::create();
    map->setTutorialController(controller);
    controller->launchShipTutorial();
    map->setTutorialRunning(true);
}

void AlertViewController::TempAction(engine::Ref* sender) {
    TkShop::getInstance()->setBusy(false);
    if (auto* node = dynamic_cast<engine::Node*>(sender)) node->removeFromParentAndCleanup(true);
}

// Goes from a quest's story to its description. The quest comes from the button, or from the shown
// entry if the button carries none.
void AlertViewController::readDescription(engine::Ref* sender) {
    removePanel();
    playClick();
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Ref* quest = button && button->getUserObject() ? button->getUserObject() : entryData(headEntry());
    // Popping the story's entry may drop the last reference to the quest, which showAlert still
    // needs.
    if (quest) quest->retain();
    // The story's entry closes as a close frame would; the description is requested on this layer.
    if (!alertQueue()->empty() && popHead() > 0) {
        showNextEntry();
    } else {
        clearForNextDialog();
        // Marks the layer as free, so that showAlert can build the description on it at once.
        built = false;
    }
    // If other entries were waiting, the next one shows now and the description joins the end of
    // the queue; this layer stays because it is built again.
    showAlert(AlertTypeQuestDescription, quest);
    engine::safeRelease(quest);
}
