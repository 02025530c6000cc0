// The panels a stall opens on the HUD: the cooking panel with Hurry, and the stock panel with Sell
// once the product is ready. Both act on the stall that holds the product, whatever is selected.
#include <algorithm>

#include "catalogue/ProductsEntity.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {

TutorialController* runningTutorial() {
    if (!GameController::hasInstance()) return nullptr;
    MapViewLink* link = GameController::getInstance()->getMapViewLink();
    return link ? link->getTutorialController() : nullptr;
}

// The placed stall whose product line this is; the selection may have moved on meanwhile.
StallGameObject* stallOf(const BusinessProduct* product) {
    Array* objects = MapLayer::getInstance()->objectList;
    for (std::size_t i = 0; product && objects && i < objects->count(); ++i) {
        auto* stall = dynamic_cast<StallGameObject*>(objects->objectAtIndex(i));
        Array* products = stall ? stall->getProducts() : nullptr;
        for (std::size_t k = 0; products && k < products->count(); ++k)
            if (products->objectAtIndex(k) == product) return stall;
    }
    return nullptr;
}

Label* panelText(const std::string& text, float width, float font) {
    Label* label = Label::create(text, "AboutUs/CooperBlackStd.ttf", font, Size(width, 27),
                                 TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(Color3B(255, 255, 255));
    return label;
}

}  // namespace

void UILayer::progressBarAnimation(BusinessProduct* product) {
    if (!product) return;
    stockPanel = false;
    cookingPanel = true;
    const std::string name = product->getName();
    Sprite* panel = buildSidebarPanel(kObjectPanelTag, name, name.size() > 18 ? 20 : 22, 400);
    addPanelButton(
        panel, "Hurry", 125, 27, 22, 65, [this](Ref* sender) { speedUpbuttontapped(sender); }, product);
    if (ProductsEntity* entity = product->getStoreObject()) {
        if (auto* menu = dynamic_cast<Menu*>(panel->getChildren().back());
            menu && !menu->getChildren().empty())
            addPanelCost(static_cast<MenuItem*>(menu->getChildren().front()), entity->getHurryUpCostType(),
                         entity->getHurryUpCost());
    }
    Label* caption = panelText("Makes in", 125, 20);
    caption->setPosition(Point(370, 70));
    panel->addChild(caption, 2);
    Label* countdown = panelText("", 125, 19);
    countdown->setPosition(Point(370, 34));
    panel->addChild(countdown, 3);

    const int cookingSeconds = product->getCookingDuration() / 1000;
    const int remaining = std::max(remainingSeconds, 0);
    const float elapsed = static_cast<float>(cookingSeconds - remaining);
    addPanelBar(panel, Point(370, 35), 1,
                cookingSeconds > 0 ? elapsed / static_cast<float>(cookingSeconds) * 100 : 100,
                static_cast<float>(remaining));
    panelDuration = static_cast<float>(cookingSeconds);
    panelStart = static_cast<float>(product->getStartTime() / 1000);
    panelStartMillis = static_cast<int>(static_cast<unsigned>(product->getStartTime() / 1000) * 1000u);
    panelDurationMillis = cookingSeconds * 1000;
    panelProduct = product;

    removeStockBar();
    // Entering the panel state (also from itself) closes whatever panel was open; then this one.
    GameController::getInstance()->setState(GameStateProgressPanel);
    setObjectPanel(panel, false);
    slideInPanel(panel, -(panel->getContentSize().height * panel->getScaleY() + 20), 0.1f);
    countdownLabel = countdown;
    updateLabel();
    if (!runningTutorial()) showFreeBananas();
}

void UILayer::createStockBar(BusinessProduct* product) {
    if (!product) return;
    stockPanel = true;
    cookingPanel = false;
    Sprite* panel = buildSidebarPanel(kStockPanelTag, product->getName(), 22, 300);
    addPanelButton(
        panel, "Sell", 180, 90, 30, 40, [this](Ref* sender) { speedUpbuttontapped(sender); }, product);
    Label* caption = panelText("Ready", 125, 20);
    caption->setPosition(Point(370, 70));
    panel->addChild(caption, 2);
    Sprite* background = Sprite::create("CollectionImages/speedUpBarBG.png");
    background->setPosition(Point(370, 35));
    panel->addChild(background, 1);
    Label* servings = panelText(std::to_string(product->getTotalMakes()) + " Servings", 145, 19);
    servings->setPosition(Point(370, 34));
    panel->addChild(servings, 3);

    if (runningTutorial()) {
        if (panel->getChildByTag(kTutorialArrowTag)) panel->removeChildByTag(kTutorialArrowTag, true);
        Sprite* arrow = Sprite::create("Tutorial/tutorial_a1.png");
        arrow->setPosition(Point(60, 150));
        panel->addChild(arrow, 5, kTutorialArrowTag);
        const Point offset = MapLayer::getArrowMovementPtsBasedOnAngle(0, false);
        arrow->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, offset), MoveBy::create(0.5f, Point(-offset.x, -offset.y)))));
    }

    // A new stock panel replaces the open panel and any stock panel left from before.
    removeStockBar();
    setObjectPanel(panel, true);
    panel->setPosition(Point(0, 0));
    countdownLabel = servings;
    stockBar = panel;
    product->retain();
    stockProduct = product;
}

void UILayer::removeStockBar() {
    Node* bar = stockBar;
    BusinessProduct* product = stockProduct;
    stockBar = nullptr;
    stockProduct = nullptr;
    if (bar) {
        if (objectPanel == bar) {
            objectPanel = nullptr;
            stockPanel = false;
            countdownLabel = nullptr;
        }
        bar->removeFromParentAndCleanup(true);
    }
    if (product) product->release();
}

void UILayer::speedUpbuttontapped(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    auto* product = item ? dynamic_cast<BusinessProduct*>(item->getUserObject()) : nullptr;
    const bool cooking = cookingPanel && !stockBar;
    // Only the panel's own steps end here: a Sell while the ringmaster explains the tickets
    // counter would drop that step, and the sale's collection bar the bell's after it.
    TutorialController* tutorial = runningTutorial();
    const int step = tutorial ? tutorial->getcurrentStep() : 0;
    if (step == 6 || step == 7) clearTutorialStepForPanel(cooking);
    if (!product) return;
    product->retain();
    StallGameObject* stall = stallOf(product);
    GameController* game = GameController::getInstance();

    if (cooking) {
        // Pay first: the stock panel only for a product the hurry made ready, so a shortfall never
        // leaves a Sell button over a batch still cooking.
        removeChildByTag(kObjectPanelTag, true);
        objectPanel = nullptr;
        countdownLabel = nullptr;
        if (stall) stall->hurryButtonTapped(product);
        if (product->getProductState() == BusinessProduct::kReady) {
            // The next tick finds no time left and hands the stock panel back to the circus state.
            panelStartMillis = static_cast<int>(
                static_cast<unsigned>(BaseGameLayer::getCurrentTimeinMillis() / 1000) * 1000u);
            panelDurationMillis = 0;
            createStockBar(product);
        } else if (game->getState() != GameStateAlert) {
            game->setState(GameStateCircus);
        }
    } else {
        // Its own panel only: the placement bar shares the stock panel's tag.
        removeStockBar();
        if (game->getState() != GameStateAlert) game->setState(GameStateCircus);
        if (stall && product->getProductState() == BusinessProduct::kReady) stall->sellButtonTapped(product);
    }
    product->release();
}
