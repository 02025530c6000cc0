/*
 * Records what the map asks of its host and supplies catalogue records with values a test picks.
 * SelectionFixture installs its SelectionHost during set-up, so calls the map makes through the
 * host end up as strings and counters in that object, where a test reads them back. ShopRecord
 * wraps a catalogue entity class and answers its getters from a RecordValues. The tile helpers
 * read and write session ids straight on the model's grid, past the selection code under test.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "catalogue/ActsEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/Node.h"
#include "map/Avatar.h"
#include "map/BaseGameLayer.h"
#include "map/Grid.h"

// The map host with what the selection and purchases ask recorded as well.
class SelectionHost : public RecordingMapHost {
  public:
    void dismissHint() override { ++hintDismissals; }
    engine::Node* viewForObjectCreation(bool canRemove, bool canRotate, const std::string& name) override {
        // The flags become prefixes in a fixed order: true, false and "Tent" record "remove Tent",
        // both false just "Tent".
        bars.push_back(std::string(canRemove ? "remove " : "") + (canRotate ? "rotate " : "") + name);
        engine::Node* bar = engine::Node::create();
        // The bar hangs under hud, so hud must be set before a bar is asked for; a test can count
        // hud's children to see whether the bar went away again.
        hud->addChild(bar);
        return bar;
    }
    void purchaseEvent(const std::string& label, const std::string& kind, int level, int type,
                       int cost) override {
        // The numbers run level, type, cost: level 2, type 0 and cost 300 end the entry with "2 0
        // 300".
        purchases.push_back(label + " " + kind + " " + std::to_string(level) + " " + std::to_string(type) +
                            " " + std::to_string(cost));
    }
    void setBottomMenuVisible(bool visible) override { hudCalls.push_back(visible ? "menu on" : "menu off"); }
    void setControlButtonsVisible(bool visible) override {
        hudCalls.push_back(visible ? "buttons on" : "buttons off");
    }
    void setShopNavigationPending(bool pending) override {
        shopCalls.push_back(pending ? "pending" : "clear");
    }
    void shopNavigateToObject(const std::string& code) override {
        // The state is noted as it stands during the call, so a later change doesn't alter the
        // entry.
        shopCalls.push_back("navigate " + code + " in " + std::to_string(state));
    }
    std::string specialCharacterCodeOf(Avatar* avatar) override {
        // Looked up with find, so asking about an unlisted avatar gives an empty string and adds
        // no entry to the map.
        auto it = specialCodes.find(avatar);
        return it == specialCodes.end() ? std::string() : it->second;
    }

    engine::Node* hud = nullptr;  // stands in for the HUD that holds the bars
    int hintDismissals = 0;
    // hudCalls and shopCalls each take entries from two methods, which keeps the order between
    // those calls testable.
    std::vector<std::string> bars, purchases, hudCalls, shopCalls;
    std::map<Avatar*, std::string> specialCodes;
};

// A catalogue record with the shape, prices and timings a test gives it.
struct RecordValues {
    std::string code = "o20";
    std::string label = "Flower Pot";
    float width = 1, height = 1;
    int category = 2;
    int cost = 300, costType = 0, points = 10;
    int income = 0, incomeType = 0;
    int resale = 0, resaleType = 0;
    int collectionMinutes = 5, constructionMinutes = 0;
    int cheatCost = 3, cheatType = 1;
    std::string specialCharacter;
};

// No member says override: a few of these exist only in some records.
template <class Entity>
class ShopRecord : public Entity {
  public:
    static ShopRecord* make(const RecordValues& values) {
        // The entity gets an empty dictionary; the values come from v instead. The record is
        // autoreleased, so a caller that keeps it must retain it.
        auto* record = new ShopRecord(engine::Dictionary::create());
        record->v = values;
        record->autorelease();
        return record;
    }
    std::string getCode() const { return v.code; }
    std::string getLabel() const { return v.label; }
    float getWidth() const { return v.width; }
    float getHeight() const { return v.height; }
    int getCategoryType() const { return v.category; }
    int getCost() const { return v.cost; }
    int getCostType() const { return v.costType; }
    int getIncomePoints() const { return v.points; }
    int getIncome() const { return v.income; }
    int getIncomeCostType() const { return v.incomeType; }
    int getResale() const { return v.resale; }
    int getResaleCostType() const { return v.resaleType; }
    int getCollectionTime() const { return v.collectionMinutes; }
    int getConstructionDuration() const { return v.constructionMinutes; }
    int getCheatCost() const { return v.cheatCost; }
    int getCheatCostType() const { return v.cheatType; }
    std::string getSpacialCharacterObjectCode() const { return v.specialCharacter; }

    RecordValues v;

  protected:
    explicit ShopRecord(engine::Dictionary* entry) : Entity(entry) {}
};

class SelectionFixture : public ObjectFixture {
  protected:
    void SetUp() override {
        // The base goes first, because the scene is used just below.
        ObjectFixture::SetUp();
        sel.hud = engine::Node::create();
        scene->addChild(sel.hud, 1000);
        MapHost::install(&sel);
        model()->getMapGrid().build(39, 39);  // every tile unlocked and free
    }

    int session(int row, int col) { return model()->getGrid(row, col)->getSessionID(); }
    void setSession(int row, int col, int id) { model()->getGrid(row, col)->setSessionID(id); }
    // Every tile with the given id, as (row, col) pairs.
    std::vector<std::pair<int, int>> tilesWith(int id) {
        // Scans row by row, so the pairs come sorted by row, then column, and can be compared with
        // a literal list.
        std::vector<std::pair<int, int>> found;
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c)
                if (session(r, c) == id) found.emplace_back(r, c);
        return found;
    }

    SelectionHost sel;
};
