#pragma once

#include <memory>
#include <string>
#include <vector>

#include "alerts/AlertViewController.h"
#include "catalogue/CatalogueValues.h"
#include "catalogue/ProductsController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "progress/LevelsController.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/Task.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"
#include "support/RecordingSound.h"

// The game's own root scene, HUD and dialog queue on an offscreen window, a recording Java side,
// and the quests of tests/data/QuestsSmall.json (in catalogue order):
//   m1 Make o100 x2 | m2 Make o100 x1, Collect o251 x3 | p1 Purchase o4 x3 | c1 (level 2, max 2)
//   Collect o13 x1 | e1 Make o110 x3 | x1 Make o120 x1 | y1 Make o130 x1 | k1 (parent c1) Stock
//   o100 x1 | f4 (level 4) Collect o13 x1. All but c1 close at level 10.
class QuestFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useRecordingSound();
        java = RecordingJava::install();
        java->setAnswer("getExternalPath", cacheDir());
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(width(), height()));
        game = GameController::getInstance();
        game->state = GameStateCircus;
        // The HUD on the running scene, so the arrow's actions run.
        if (!game->hud->getParent()) game->addChild(game->hud, 1000);
        GameScoreDetails::getInstance()->setCurrentLevel(1);
    }
    void TearDown() override {
        AlertViewController::clearQueue();
        GameController::destroyInstance();
        MapLayer::destroyInstance();
        // The catalogue's level table and products live for the process.
        LevelsController::destroyInstance();
        ProductsController::getInstance()->getProductsArray()->removeAllObjects();
        java->uninstall();
        EngineFixture::TearDown();
    }
    virtual int width() const { return 960; }
    virtual int height() const { return 640; }

    // The fixture's quests into the inactive list and the catalogue's level pass.
    void loadQuests() {
        engine::Dictionary* tree =
            CustomDictionary::dictionaryWithContentsOfJsonFile(TEMBOLARIA_TEST_DATA "/QuestsSmall.json");
        ASSERT_NE(tree, nullptr);
        game->refineQuests(CatalogueValues::array(tree, "quests"));
    }
    void levelPass(int level) {
        GameScoreDetails::getInstance()->setCurrentLevel(level);
        quests()->updateQuests();
    }

    static QuestsController* quests() { return QuestsController::getInstance(); }
    static std::vector<std::string> codes(const engine::Array* list) {
        std::vector<std::string> out;
        for (engine::Ref* object : *list) out.push_back(static_cast<Quest*>(object)->getCode());
        return out;
    }
    static std::vector<std::string> inProgress() { return codes(quests()->getInPrograssQuests()); }
    static std::vector<std::string> active() { return codes(quests()->getActiveQuests()); }
    static std::vector<std::string> inactive() { return codes(quests()->getInActiveQuests()); }
    static std::vector<std::string> completed() { return codes(quests()->getCompletedQuests()); }
    // The quest of that code in whichever list holds it.
    static Quest* quest(const std::string& code) {
        QuestsController* q = quests();
        for (engine::Array* list : {q->getInActiveQuests(), q->getActiveQuests(), q->getInPrograssQuests(),
                                    q->getCompletedQuests()}) {
            for (engine::Ref* object : *list) {
                auto* found = static_cast<Quest*>(object);
                if (found->getCode() == code) return found;
            }
        }
        return nullptr;
    }

    static engine::Sprite* arrow() { return UILayer::getLayer()->getQuestArrow(); }
    static std::vector<std::string> arrowTexts() {
        std::vector<std::string> texts;
        if (engine::Sprite* a = arrow()) {
            for (engine::Node* child : a->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
            }
        }
        return texts;
    }
    // A placed object of any category as the quest counter sees it: a code and a category.
    class CountedObject : public GameObject {
    public:
        CountedObject(const std::string& code, int category) : GameObject(1, 1, code, ""), category(category) {}
        void render() override {}
        void touchUpdate() override {}
        void update() override {}
        int getCatogeryCode() override { return category; }

    private:
        int category;
    };
    static void placeObject(const std::string& code, int category) {
        auto* object = new CountedObject(code, category);
        MapLayer::getInstance()->objectList->addObject(object);
        object->release();
    }
    int saves() const {
        int n = 0;
        for (const auto& line : logLines()) n += line.find("session saved") != std::string::npos;
        return n;
    }
    // The dialog on screen, or null.
    AlertViewController* shownDialog() const {
        for (engine::Node* child : game->hud->getChildren()) {
            auto* dialog = dynamic_cast<AlertViewController*>(child);
            if (dialog && dialog->getShownType() >= 0) return dialog;
        }
        return nullptr;
    }
    // "type:quest" of the dialog on screen, "" when none.
    std::string shownQuestDialog() const {
        AlertViewController* dialog = shownDialog();
        if (!dialog) return "";
        auto* shown = dynamic_cast<Quest*>(dialog->getShownData());
        return std::to_string(dialog->getShownType()) + ":" + (shown ? shown->getCode() : "-");
    }

    std::shared_ptr<RecordingJava> java;
    GameController* game = nullptr;
};
