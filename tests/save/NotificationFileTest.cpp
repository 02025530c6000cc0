// The notifications file the exit writes for the Java side: one record per construction or
// cooking that finishes while the game is closed, by kind of object and by the two settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameReset.h"
#include "catalogue/ActsEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/UserDefault.h"
#include "map/ActsGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/DecorGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapLayer.h"
#include "map/TentGameObject.h"
#include "root/RootSceneFixture.h"
#include "save/SessionData.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"

namespace {

// Food and Business make stalls, which can be listed for a cooking product as well as for their
// construction. The tent is there as the kind that is not listed even in state 1.
enum Kind { Decor, Fun, Act, Food, Business, Tent };

// One entry of the file in the form the tests compare. The flag is "2" for a construction and "1"
// for a product, and msLeft comes from the field timeStamp, which holds the time remaining, not a
// date.
struct Record {
    std::string label;
    std::string flag;
    int msLeft;
};

class NotificationFile : public RootSceneFixture {
  protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        // The reset comes before makeGame, so the new game isn't built on singletons left by an
        // earlier test.
        resetSavedGameSingletons();
        makeGame(false);
        // The catalogue is the real content file, so labels such as "Strongman Bell" in the
        // expectations have to change along with it. It must be read before place() looks up an
        // entity.
        game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
        std::filesystem::create_directories(cacheDir() + "OwnerSession");
        BaseGameLayer::getLayer();
    }
    // The layer and the map go while the fixture still stands, and the full reset follows its
    // teardown. That calls destroyInstance a second time on these three, so it has to accept that
    // there is no instance.
    void TearDown() override {
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
        DeviceHandler::destroyInstance();
        RootSceneFixture::TearDown();
        resetSavedGameSingletons();
    }
    static int now() { return BaseGameLayer::getCurrentTimeinMillis(); }

    // One object of the kind on the map, in the state, started `ago` ms before now with a
    // construction of `build` ms; a stall's first product cooking with `cookLeft` ms to go.
    GameObject* place(Kind kind, int state, int ago, long build, int cookLeft) {
        GameObject* object = nullptr;
        // A second pointer to the same object, set for the two stall kinds only. Below, it decides
        // whether products are loaded at all.
        StallGameObject* stall = nullptr;
        switch (kind) {
            case Decor: {
                auto* o = new DecorGameObject(2, 2, "o20", "");
                o->setStoreObject(dynamic_cast<DecorEntity*>(game->getDecorObject("o20")));
                o->setStartTime(now() - ago);
                object = o;
                break;
            }
            case Fun: {
                auto* o = new FunGameObject(2, 2, "o13", "");
                o->setStoreObject(dynamic_cast<FunEntity*>(game->getFunObject("o13")));
                o->setStartTime(now() - ago);
                object = o;
                break;
            }
            case Act: {
                auto* o = new ActsGameObject(2, 2, "o27", "");
                o->setStoreObject(dynamic_cast<ActsEntity*>(game->getActsObject("o27")));
                o->setStartTime(now() - ago);
                object = o;
                break;
            }
            case Food: {
                auto* o = new FoodGameObject(2, 2, "o9", "");
                o->setStoreObject(dynamic_cast<FoodEntity*>(game->getFoodObject("o9")));
                object = stall = o;
                break;
            }
            case Business: {
                auto* o = new BusinessGameObject(2, 2, "o4", "");
                o->setStoreObject(dynamic_cast<StoresEntity*>(game->getStoreObject("o4")));
                object = stall = o;
                break;
            }
            case Tent:
                object = new TentGameObject(2, 2, "o225", "");
                break;
        }
        object->SetconstructionDuration(build);
        object->setObjectState(state);
        // loadProducts has to run first, because the first product is taken from the list right
        // after it.
        if (stall) {
            stall->loadProducts();
            stall->setStartTime(now() - ago);
            auto* first = dynamic_cast<BusinessProduct*>(stall->getProducts()->objectAtIndex(0));
            // Zero means nothing is cooking. Otherwise the start is set back so that the cooking
            // ends cookLeft ms from now: with a duration of 600000 and 240000 to go, it began
            // 360000 ms ago.
            if (cookLeft) {
                first->setProductState(BusinessProduct::kCooking);
                first->setStartTime(now() - first->getCookingDuration() + cookLeft);
            }
            // Kept for the caller, which puts it in place of an empty label in the expected
            // records. It is the first product's label whether or not that product is cooking.
            cookedLabel = first->getStoreObject()->getLabel();
        }
        MapLayer::getInstance()->objectList->addObject(object);
        // Gives up the reference from new, so the map's list keeps the object alive. The returned
        // pointer is good only until the list is emptied.
        object->release();
        return object;
    }
    std::vector<Record> write(bool constructions, bool products) {
        engine::UserDefault::getInstance()->setBoolForKey("IsConNotOn", constructions);
        engine::UserDefault::getInstance()->setBoolForKey("IsBusNotOn", products);
        SessionData::create()->createFileForNotifications();
        CustomDictionary* file = CustomDictionary::dictionaryWithContentsOfJsonFile(cacheDir() + "tmbNotifications.json");
        std::vector<Record> out;
        EXPECT_NE(file, nullptr);
        // EXPECT_NE records the failure but goes on, and the ASSERT forms can't be used in a
        // function that returns a value. So a null file, and a null list in the loop below, are
        // caught by hand.
        if (!file) return out;
        auto* list = dynamic_cast<engine::Array*>(file->objectForKey("notificationObjects"));
        EXPECT_NE(list, nullptr);
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            auto* r = dynamic_cast<engine::Dictionary*>(list->objectAtIndex(i));
            // The time is stored as text in the file. Text that is not a number would make
            // std::stoi throw and fail the test.
            out.push_back({r->stringForKey("label"), r->stringForKey("flag"), std::stoi(r->stringForKey("timeStamp"))});
        }
        return out;
    }
    std::string cookedLabel;
};

// Doesn't use write(), which would set both settings. The attraction has 170 s of building left
// and the stall a product with 4 minutes to go, so both kinds of record would be due and the empty
// list is down to the settings.
TEST_F(NotificationFile, SettingsNeverSetListNothing) {
    place(Fun, 1, 10000, 3 * 60000, 0);
    place(Food, 3, 10000, 3 * 60000, 4 * 60000);
    SessionData::create()->createFileForNotifications();
    CustomDictionary* file = CustomDictionary::dictionaryWithContentsOfJsonFile(cacheDir() + "tmbNotifications.json");
    ASSERT_NE(file, nullptr);
    auto* list = dynamic_cast<engine::Array*>(file->objectForKey("notificationObjects"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
}

TEST_F(NotificationFile, RecordsByKindStateAndSetting) {
    constexpr int kMinute = 60000;
    // The stall rows pair a cooking product with states 2, 3 and 4 and expect the same record, so
    // the product's own state decides and not the stall's. An act doesn't follow the build time
    // given to place(): it expects 300000 - 10000 = 290000 ms, where the other kinds expect 190000
    // - 10000 = 180000.
    struct Case {
        const char* what;
        Kind kind;
        int state;
        bool cooking;  // a stall's first product cooking, 4 minutes to go
        bool constructions, products;
        std::vector<Record> expected;  // a "" label stands for the cooking product's
    } cases[] = {
        {"decoration building", Decor, 1, false, true, false, {{"Flower Pot", "2", 3 * kMinute}}},
        {"fun attraction building", Fun, 1, false, true, true, {{"Strongman Bell", "2", 3 * kMinute}}},
        {"construction notices off", Fun, 1, false, false, true, {}},
        {"act: five minutes from its start", Act, 1, false, true, false, {{"Juggling Clown", "2", 5 * kMinute - 10000}}},
        {"food stall building", Food, 1, false, true, true, {{"Popcorn Cart", "2", 3 * kMinute}}},
        {"business stall building, notices off", Business, 1, false, false, true, {}},
        {"business stall building", Business, 1, false, true, false, {{"Souvenir Booth", "2", 3 * kMinute}}},
        {"food stall cooking", Food, 3, true, false, true, {{"", "1", 4 * kMinute}}},
        {"business stall cooking", Business, 3, true, false, true, {{"", "1", 4 * kMinute}}},
        {"open, another product cooking", Food, 2, true, false, true, {{"", "1", 4 * kMinute}}},
        {"one ready, another cooking", Business, 4, true, false, true, {{"", "1", 4 * kMinute}}},
        {"cooking, product notices off", Food, 3, true, true, false, {}},
        {"open, nothing cooking", Food, 2, false, true, true, {}},
        {"attraction built", Fun, 2, false, true, true, {}},
        {"tent", Tent, 1, false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has the map to itself, or the objects of earlier rows would add their records
        // to the count.
        MapLayer::getInstance()->objectList->removeAllObjects();
        // Started 10 s ago, building for 3 min 10 s: 3 min left.
        place(c.kind, c.state, 10000, 3 * kMinute + 10000, c.cooking ? 4 * kMinute : 0);
        const std::vector<Record> records = write(c.constructions, c.products);
        // An ASSERT, because the loop below uses one index for both lists and would run past the
        // end of a shorter expected list.
        ASSERT_EQ(records.size(), c.expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& want = c.expected[i];
            EXPECT_EQ(records[i].label, want.label.empty() ? cookedLabel : want.label);
            EXPECT_EQ(records[i].flag, want.flag);
            // Compared to the exact millisecond, so the clock must not move between place() and
            // write().
            EXPECT_EQ(records[i].msLeft, want.msLeft);
        }
    }
}

}  // namespace
