/*
 * Runs the HUD as a single layer, created on first use. Balance changes go into the shared score
 * details, then through the levels controller, and last into the labels and the experience bar.
 * Widgets may not exist yet, so the code that touches them checks for null, and the visibility
 * setters also store the wanted state in flags. One slot holds the current object panel, and
 * filling it removes the panel before.
 */
#include "screens/UILayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sys/time.h>

#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "progress/LevelsController.h"
#include "shell/GameScoreDetails.h"

namespace {
UILayer* instance = nullptr;

// Balances are 32-bit; a sum beyond the range stops at its end instead of wrapping.
int addBalance(int balance, int amount) {
    // Added in 64 bits, so 2147483647 + 5 is clamped to 2147483647 rather than turning negative.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

UILayer* UILayer::getLayer() {
    if (!instance) {
        instance = new UILayer();
        instance->init();
    }
    return instance;
}

// The pointer is cleared before the release, so a getLayer() call during teardown cannot return
// the dying layer. A later call builds a new one.
void UILayer::destroyInstance() {
    UILayer* layer = instance;
    instance = nullptr;
    if (layer) layer->release();
}

UILayer::UILayer() {
    setAnchorPoint(engine::Point(0, 0));
    // The plain layer's enter step, once: the HUD's own enter and exit do nothing.
    engine::LayerColor::onEnter();
    setTouchEnabled(true);
    const float width = engine::Director::getInstance()->getWinSize().width;
    wideScreen = width > 480;
    // A width of 1280 gives a scale of about 1.33; widths up to 480 keep 1.
    hudScale = wideScreen ? width / 960.0f : 1.0f;
    settingsOffset = wideScreen ? 10.0f : 0.0f;
}

bool UILayer::init() { return engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0)); }

// ---- balances

void UILayer::updateScore(int tickets, int bananas, int points, int bolts) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setBananas(addBalance(wallet->getBananas(), bananas));
    wallet->setTickets(addBalance(wallet->getTicketStubs(), tickets));
    wallet->setPoints(addBalance(wallet->getPoints(), points));
    wallet->setBolts(addBalance(wallet->getBolts(), bolts));
    // An overdrawn balance ends at zero: 30 bananas less 50 becomes -20, then 0. This comes before
    // updateLevels(), which therefore runs on the corrected balances.
    if (wallet->getBananas() < 0) wallet->setBananas(0);
    if (wallet->getTicketStubs() < 0) wallet->setTickets(0);
    if (wallet->getPoints() < 0) wallet->setPoints(0);
    if (wallet->getBolts() < 0) wallet->setBolts(0);
    LevelsController::getInstance()->updateLevels(true);
    refreshScoreLabels();
}

// Chosen over the version above when the fourth argument is a bool. It leaves bolts alone, does
// not raise negative balances to zero, and lets the caller decide the flag passed to
// updateLevels().
void UILayer::updateScore(int tickets, int bananas, int points, bool showLevelUp) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setBananas(addBalance(wallet->getBananas(), bananas));
    wallet->setTickets(addBalance(wallet->getTicketStubs(), tickets));
    wallet->setPoints(addBalance(wallet->getPoints(), points));
    // Levels come before labels, because the refresh reads the current level and the points
    // required for the next one.
    LevelsController::getInstance()->updateLevels(showLevelUp);
    refreshScoreLabels();
}

// The final 0 is an int, which selects the overload with bolts and its floor at zero. Writing
// false there would silently switch to the other one.
void UILayer::deductScore(int tickets, int bananas, int points) { updateScore(-tickets, -bananas, -points, 0); }

void UILayer::refreshScoreLabels() {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    updateActivityLoaderBar(static_cast<float>(wallet->getPoints()), static_cast<float>(wallet->getRequiredPoints()), 0);
    if (bananasLabel) bananasLabel->setString(std::to_string(wallet->getBananas()));
    if (ticketsLabel) ticketsLabel->setString(std::to_string(wallet->getTicketStubs()));
    if (levelLabel) levelLabel->setString(std::to_string(wallet->getCurrentLevel()));
    if (pointsLabel)
        pointsLabel->setString(std::to_string(wallet->getPoints()) + "/" + std::to_string(wallet->getRequiredPoints()));
}

void UILayer::updateActivityLoaderBar(float value, float total, float extra) {
    if (!xpBar) return;
    // No requirement left to reach (the table ran out, or a level asks for nothing): full.
    xpBar->setPercentage(total > 0 ? (value + extra) / total * 100.0f : 100.0f);
}

engine::Label* UILayer::createLabel(const char* text, const engine::Size& box, int fontSize) {
    engine::Label* label =
        engine::Label::create(text ? text : "", "Fonts/FOO.ttf", static_cast<float>(fontSize),
                              engine::Size(box.width + 9, box.height), engine::TextHAlignment::Center,
                              engine::TextVAlignment::Center);
    label->setColor(engine::Color3B(255, 255, 255));
    return label;
}

// ---- showing and hiding

void UILayer::showUIItems() {
    uiItemsShown = true;
    shopIconMenu = false;
    if (topBar) topBar->setVisible(true);
    setBottomMenuVisible(true);
    if (designItem) designItem->setVisible(true);
    if (cityItem) cityItem->setVisible(true);
    setQuestColumnVisible(true);
}

// Shows the bottom menu without its design and city items. showUIItems() brings them back.
void UILayer::showShopIcon() {
    shopIconMenu = true;
    setBottomMenuVisible(true);
    if (designItem) designItem->setVisible(false);
    if (cityItem) cityItem->setVisible(false);
}

void UILayer::hideUIItems() {
    uiItemsShown = false;
    // The settings panel is removed, not hidden, so showUIItems() does not bring it back.
    removeSettingsPanel();
    if (topBar) topBar->setVisible(false);
    setBottomMenuVisible(false);
    setQuestColumnVisible(false);
}

void UILayer::setQuestColumnVisible(bool visible) {
    questColumnVisible = visible;
    if (questColumn) questColumn->setVisible(visible);
}

void UILayer::setBottomMenuVisible(bool visible) {
    bottomMenuVisible = visible;
    if (bottomMenu) bottomMenu->setVisible(visible);
}

void UILayer::removeSettingsPanel() {
    settingsOpen = false;
    if (!settingsPanel) return;
    settingsPanel->removeFromParentAndCleanup(true);
    settingsPanel = nullptr;
    // A fold cut short never reaches its last step, which would have cleared the flag.
    settingsPanelClosing = false;
}

// Slides the bottom menu right and the quest column left by relative moves. If the leftmost button
// starts 280 from the right edge and the Shop is 120 wide, the menu moves 280.
void UILayer::moveControlButtonsOutOfTheScreen(float seconds) {
    if (bottomMenu) {
        // The Shop's width clears the menu where the buttons sit flush with the right edge; at 1280
        // they stand further in, so the menu moves at least far enough to clear its leftmost button.
        float shift = shopItem ? shopItem->getContentSize().width * shopItem->getScaleX() : 0;
        const float width = engine::Director::getInstance()->getWinSize().width;
        for (engine::Node* item : bottomMenu->getChildren())
            shift = std::max(shift, width - bottomMenu->getPositionX() - item->getBoundingBox().getMinX());
        bottomMenu->runAction(engine::MoveBy::create(seconds, engine::Point(shift, 0)));
    }
    if (questColumn) questColumn->runAction(engine::MoveBy::create(seconds, engine::Point(-200, 0)));
}

// Uses absolute targets, so both return to the origin whatever distance the outward move worked
// out.
void UILayer::moveControlButtonsInTheScreen(float seconds) {
    if (bottomMenu) bottomMenu->runAction(engine::MoveTo::create(seconds, engine::Point(0, 0)));
    if (questColumn) questColumn->runAction(engine::MoveTo::create(seconds, engine::Point(0, 0)));
}

// Judged by the quest column alone: true from the moment it starts sliding left until it is back
// at 0.
bool UILayer::checkIfMenuIsOutOfTheScreen() const { return questColumn && questColumn->getPositionX() < 0; }

// ---- nothing in the game's flow calls these

void UILayer::resetHudBaseLayer() {
    if (!topBar) return;
    topBar->removeFromParentAndCleanup(true);
    topBar = nullptr;
    // The pointers are cleared along with the bar so that refreshScoreLabels() skips these widgets
    // instead of writing to removed ones.
    xpBar = nullptr;
    pointsLabel = levelLabel = ticketsLabel = bananasLabel = cityPlateLabel = nullptr;
}

void UILayer::addLayerToScene(engine::Scene* scene) {
    if (scene) scene->addChild(this, 1, 1);
}

int UILayer::getCurrentTimeinMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // The 32-bit game clock wraps; the sum is taken in unsigned arithmetic.
    const uint32_t millis = static_cast<uint32_t>(now.tv_sec) * 1000u + static_cast<uint32_t>(now.tv_usec / 1000);
    return static_cast<int>(millis);
}

void UILayer::animatedBubbleDidAnimation(engine::Sprite*) {}

// ---- the object panel slot

void UILayer::setObjectPanel(engine::Node* panel, bool isStockPanel) {
    removeObjectPanel();
    objectPanel = panel;
    stockPanel = isStockPanel;
    // A panel that already has a parent stays where it is; the slot then only keeps track of it.
    if (panel && !panel->getParent()) addChild(panel, 5);
}

void UILayer::removeObjectPanel() {
    if (!objectPanel) return;
    // The stock bar has its own removal. The slot is tested again afterwards in case that call has
    // already emptied it.
    if (objectPanel == stockBar) removeStockBar();
    if (objectPanel) objectPanel->removeFromParentAndCleanup(true);
    objectPanel = nullptr;
    // Dropped together with the panel so that no countdown text is written to a label that went
    // with it.
    countdownLabel = nullptr;
    stockPanel = false;
}
