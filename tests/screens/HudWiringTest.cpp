// The HUD's buttons reach their own handlers through the items the player taps: the bottom menu
// (free bananas, City, Design, Shop), with and without a tutorial, the construction panel's
// Hurry and free-bananas buttons, and the object bubbles that edit mode hides.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "map/DecorGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/GameObject.h"
#include "progress/TutorialController.h"
#include "screens/HudFixture.h"
#include "support/TutorialSteps.h"

using namespace engine;

namespace {

class HudWiring : public HudFixture {
  protected:
    void runTutorialAt(int step) { runTutorialSteps(*map, {step}); }
    // Whether a sprite shows the picture file, or the sheet frame of that name.
    static bool shows(Node* node, const std::string& picture) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (!sprite) return false;
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(picture))
            return sprite->getTexture() == frame->getTexture() &&
                   sprite->getTextureRect().origin == frame->getRect().origin;
        return sprite->getTexture() && sprite->getTexture() == TextureCache::getInstance()->addImage(picture);
    }
    static MenuItem* itemShowing(Menu* menu, const std::string& picture) {
        for (Node* node : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItemSprite*>(node);
            if (item && shows(item->getNormalImage(), picture)) return item;
        }
        return nullptr;
    }
};

TEST_F(HudWiring, EachBottomMenuButtonReachesItsOwnHandler) {
    enum Effect { OfferWall, CityMap, EditMode, Shop };
    struct Case {
        const char* picture;
        Effect effect;
    } cases[] = {{"UI_Images/Free-Bananas.png", OfferWall},
                 {"UI_Images/Icon.png", CityMap},
                 {"UI_Images/Design.png", EditMode},  // a file on windows 480 high
                 {"Shop.png", Shop}};
    for (const Case& c : cases) {
        for (bool tutorial : {false, true}) {
            SCOPED_TRACE(std::string(c.picture) + (tutorial ? " during the tutorial" : ""));
            resetSingletons();
            UILayer* hud = makeHud(800, 480);
            setWallet(3, 0, 100);  // free bananas are offered from level 3
            hud->updateMenuItems();
            if (tutorial) runTutorialAt(3);
            java->clearCalls();
            ASSERT_NE(hud->getBottomMenu(), nullptr);
            MenuItem* item = itemShowing(hud->getBottomMenu(), c.picture);
            ASSERT_NE(item, nullptr);
            item->activate();
            // Every one of them waits while a tutorial runs.
            EXPECT_EQ(java->countOf("showTapjoyHome"), c.effect == OfferWall && !tutorial ? 1 : 0);
            const AlertViewController* dialog = shownDialog();
            EXPECT_EQ(dialog && dialog->getShownType() == AlertTypeCityMap,
                      c.effect == CityMap && !tutorial);
            if (c.effect == EditMode || c.effect == Shop) {
                const int wanted = c.effect == EditMode ? GameStateEditMode : GameStateShop;
                if (!tutorial) {
                    EXPECT_EQ(game->getState(), wanted);
                } else {
                    EXPECT_NE(game->getState(), wanted);
                }
            }
        }
    }
}

// The free-bananas button joins the bottom menu from level 3; a rebuilt menu keeps the place and
// the visibility of the one it replaces, and answers the player's taps.
TEST_F(HudWiring, TheBottomMenuOffersFreeBananasFromLevelThreeAndKeepsItsState) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        resetSingletons();
        UILayer* hud = makeHud(800, 480);
        setWallet(level, 0, 100);
        hud->updateMenuItems();
        EXPECT_EQ(itemShowing(hud->getBottomMenu(), "UI_Images/Free-Bananas.png") != nullptr, level > 2);
        EXPECT_NE(itemShowing(hud->getBottomMenu(), "UI_Images/Icon.png"), nullptr);
    }
    resetSingletons();
    UILayer* hud = makeHud(800, 480);
    if (!hud->getParent()) game->addChild(hud, 1000);
    hud->getBottomMenu()->setVisible(false);
    hud->updateMenuItems();
    EXPECT_FALSE(hud->getBottomMenu()->isVisible());
    hud->getBottomMenu()->setVisible(true);
    hud->updateMenuItems();
    ASSERT_TRUE(hud->getBottomMenu()->isVisible());
    // A tap on the Shop button, through the window's touches.
    stepFrames(1, 0.02f);
    MenuItem* shop = itemShowing(hud->getBottomMenu(), "Shop.png");
    ASSERT_NE(shop, nullptr);
    const Size size = shop->getContentSize();
    const Point at = Director::getInstance()->convertToUI(shop->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
    Director::getInstance()->getTouchDispatcher()->touchesBegan({0}, {at});
    Director::getInstance()->getTouchDispatcher()->touchesEnded({0}, {at});
    EXPECT_EQ(game->getState(), GameStateShop);
}

TEST_F(HudWiring, EditModeHidesEveryObjectsBubbleUntilDone) {
    UILayer* hud = makeHud(800, 480);
    Node* bubbles[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* object = new DecorGameObject(2 + 3 * i, 2, "o20", "");
        bubbles[i] = Node::create();
        object->addChild(bubbles[i], 1, GameObject::kBubbleTag);
        MapLayer::getInstance()->objectList->addObject(object);
        object->release();
    }
    Node* other = Node::create();
    dynamic_cast<Node*>(MapLayer::getInstance()->objectList->objectAtIndex(0))->addChild(other, 1, 77);

    itemShowing(hud->getBottomMenu(), "UI_Images/Design.png")->activate();
    ASSERT_EQ(game->getState(), GameStateEditMode);
    for (Node* bubble : bubbles) EXPECT_FALSE(bubble->isVisible());
    EXPECT_TRUE(other->isVisible()) << "only the bubbles";
    hud->editModeDone();
    for (Node* bubble : bubbles) EXPECT_TRUE(bubble->isVisible());
}

TEST_F(HudWiring, TheConstructionPanelHurriesTheCurrentObjectAndOffersFreeBananas) {
    // Hurry builds the map's current object, an attraction or a stall, at once for its cheat cost
    // and closes the panel; short of bananas it shows the shortfall instead and builds nothing.
    const struct {
        const char* code;
        int bananasOver;  // the wallet against the cheat cost
        bool built;
    } cases[] = {{"o13", 2, true}, {"o9", 2, true}, {"o13", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.built ? "" : " short of bananas"));
        resetSingletons();
        java->clearCalls();
        UILayer* hud = makeHud();
        game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
        BaseEntity* entity = game->getEntityObject(c.code);
        ASSERT_NE(entity, nullptr);
        ASSERT_GT(entity->getCheatCost(), 0);
        ASSERT_EQ(entity->getCheatCostType(), 1);
        auto build = [&](auto* made, auto* record) {
            made->setStoreObject(record);
            made->SetconstructionDuration(record->getConstructionDuration() * 60000L);
            made->setObjectState(1);
            made->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
            return static_cast<GameObject*>(made);
        };
        GameObject* object =
            std::string(c.code) == "o9"
                ? build(new FoodGameObject(4, 4, c.code, ""), dynamic_cast<FoodEntity*>(entity))
                : build(new FunGameObject(4, 4, c.code, ""), dynamic_cast<FunEntity*>(entity));
        MapLayer::getInstance()->objectList->addObject(object);
        MapLayer::getInstance()->setCurrentObject(object);
        object->release();
        const int bananas = entity->getCheatCost() + c.bananasOver;
        setWallet(3, 0, 100, 0, bananas);

        hud->constructionProgressTimer(60, BaseGameLayer::getCurrentTimeinMillis() / 1000, entity->getLabel(),
                                       entity->getCheatCostType(), entity->getCheatCost());
        Node* panel = hud->getObjectPanel();
        ASSERT_NE(panel, nullptr);
        auto* offers = dynamic_cast<Menu*>(panel->getChildByTag(UILayer::kFreeBananasTag));
        ASSERT_NE(offers, nullptr);
        ASSERT_EQ(offers->getChildren().size(), 1u);
        // The offer stands beside the panel's right edge, within its height (so never off the window's foot).
        auto* offer = static_cast<MenuItem*>(offers->getChildren().front());
        const Size size = offer->getContentSize();
        const Point centre =
            panel->convertToNodeSpace(offer->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
        EXPECT_GE(centre.x - size.width / 2, panel->getContentSize().width - 0.5f);
        EXPECT_GE(centre.y - size.height / 2, -0.5f);
        EXPECT_LE(centre.y + size.height / 2, panel->getContentSize().height + 0.5f);
        offer->activate();
        EXPECT_EQ(java->countOf("showTapjoyHome"), 1);

        // Hurry is the panel's first button.
        MenuItem* hurry = nullptr;
        for (Node* child : panel->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child); menu && menu != offers && !menu->getChildren().empty())
                hurry = dynamic_cast<MenuItem*>(menu->getChildren().front());
        ASSERT_NE(hurry, nullptr);
        hurry->activate();
        EXPECT_EQ(object->getObjectState(), c.built ? 2 : 1);
        EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), c.built ? c.bananasOver : bananas);
        EXPECT_EQ(hud->getObjectPanel(), nullptr);
        EXPECT_EQ(hud->getChildByTag(UILayer::kObjectPanelTag), nullptr);
        EXPECT_EQ(game->getState(), c.built ? GameStateCircus : GameStateAlert);
        const AlertViewController* dialog = shownDialog();
        EXPECT_EQ(dialog && dialog->getShownType() == AlertTypeNeedMoreCurrency, !c.built);
    }

    resetSingletons();
    UILayer* hud = makeHud();
    game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
    BaseEntity* entity = game->getEntityObject("o13");
    ASSERT_NE(entity, nullptr);
    // During a tutorial the panel leaves the offer out: the tutorial shows its next step (the
    // Hurry step clears the bottom menu away).
    runTutorialAt(16);
    ASSERT_TRUE(hud->getBottomMenu()->isVisible());
    hud->constructionProgressTimer(60, BaseGameLayer::getCurrentTimeinMillis() / 1000, entity->getLabel(),
                                   entity->getCheatCostType(), entity->getCheatCost());
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(hud->getObjectPanel()->getChildByTag(UILayer::kFreeBananasTag), nullptr);
    EXPECT_FALSE(hud->getBottomMenu()->isVisible());
}

// The tutorial's Hurry step ends with the Hurry: the step is dropped and the next one waits for
// the step delay, counted again from zero.
TEST_F(HudWiring, HurryDuringTheTutorialEndsItsStep) {
    UILayer* hud = makeHud();
    TutorialController* tutorial = runTutorialSteps(*map, {16, 17});
    hud->constructionProgressTimer(60, BaseGameLayer::getCurrentTimeinMillis() / 1000, "Tent", 1, 5);
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    ASSERT_EQ(tutorial->getcurrentStep(), 16);
    game->tutorialStepDelay = 7;
    hud->constructionSpeedUpTapped(nullptr);
    EXPECT_EQ(tutorial->getcurrentStep(), 17);
    EXPECT_EQ(game->tutorialStepDelay, 0);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
}

}  // namespace

namespace {

TEST_F(HudWiring, DesignWaitsWhileTheTrainOrTheSettingsPanelMoves) {
    for (int busy : {0, 1}) {
        SCOPED_TRACE(busy ? "settings panel busy" : "train moving");
        resetSingletons();
        UILayer* hud = makeHud(800, 480);
        (busy ? hud->settingsPanelClosing : hud->trainMoving) = true;
        itemShowing(hud->getBottomMenu(), "UI_Images/Design.png")->activate();
        EXPECT_EQ(game->getState(), GameStateCircus);
        EXPECT_EQ(hud->getEditBox(), nullptr);
    }
}

}  // namespace
