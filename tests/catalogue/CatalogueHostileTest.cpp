// Catalogues made to break the game: huge numbers, huge groups of equal keys, oversized files.

#include <gtest/gtest.h>
#include <pthread.h>

#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CatalogueReset.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "progress/Level.h"
#include "progress/LevelsController.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "catalogue/ExpansionEntity.h"
#include "catalogue/ShipItemEntity.h"
#include "shell/CustomDictionary.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Array;
using engine::Dictionary;

namespace {

// The partition scheme as the game has always run it, recursing on the left part every time.
void referenceSort(std::vector<int>& keys, std::vector<int>& indexes, int first, int last) {
    // Each swap moves a key together with its index, so afterwards indexes[k] tells where the key
    // now at k stood in the input. That is the only trace of how equal keys were ordered.
    auto swap = [&](int a, int b) {
        std::swap(keys[a], keys[b]);
        std::swap(indexes[a], indexes[b]);
    };
    while (first < last) {
        // The first key of the range is the pivot. It stays in place while i looks for a larger
        // key from the left and j for one not larger from the right; j stops at first at the
        // latest, because a key is not greater than itself.
        int i = first;
        int j = last;
        while (true) {
            while (keys[i] <= keys[first] && i < last) ++i;
            while (keys[j] > keys[first]) --j;
            if (i < j) {
                swap(i, j);
            } else {
                break;
            }
        }
        // j now marks the last key not above the pivot, so this swap puts the pivot in its final
        // place. With three equal keys X, Y, Z the pivot X goes to the end, giving Z, Y, X, and
        // the left part then becomes Y, Z.
        swap(first, j);
        referenceSort(keys, indexes, first, j - 1);
        // The right part is handled by the loop, so stack depth grows with the left parts only.
        first = j + 1;
    }
}

// Runs the work on a thread with a small stack, so that recursion once per element overflows it.
void onSmallStack(const std::function<void()>& work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // The size must be set before the thread is created. 512 KiB shared by 100000 nested calls
    // would leave about five bytes for each.
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // pthread_create takes a plain function pointer, so this lambda captures nothing and receives
    // the work through its void pointer.
    auto run = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
    // The caller's function object and the locals it refers to are used by reference on the other
    // thread; joining keeps them alive until the work ends and makes its results visible to the
    // checks that follow.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

class CatalogueHostile : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        java_ = RecordingJava::install();
        resetCatalogueSingletons();
    }
    void TearDown() override {
        resetCatalogueSingletons();
        java_->uninstall();
        EngineFixture::TearDown();
    }
    // Takes the groups as JSON objects already joined by commas. The stream is a temporary, so the
    // file is flushed and closed before the path is returned and can be loaded at once.
    std::string writeCatalogue(const std::string& groups) {
        const std::string path = scratchDir() + "GameInfo.json";
        std::ofstream(path) << "{\"levels\": [], \"entityGroups\": [" << groups
                            << "], \"masterValues\": {}, \"quests\": []}";
        return path;
    }
    // Only the level and the block vary, since they are what the sort compares. Numbers are
    // written as JSON strings.
    static std::string expansion(int level, int block) {
        return "{\"code\": \"e\", \"label\": \"P\", \"status\": \"1\", \"level_id\": \"1\", \"expansionLevel\": \"" +
               std::to_string(level) + "\", \"blockId\": \"" + std::to_string(block) +
               "\", \"cost\": [{\"cost\": {\"gems\": \"1\", \"ticketStubs\": \"1\"}}]}";
    }

    std::shared_ptr<RecordingJava> java_;
};

TEST_F(CatalogueHostile, PartitionSortKeepsTheGamesOrderExactly) {
    // The fixed seed makes a failing round repeatable, and the plain remainders avoid library
    // distributions, whose results may differ between platforms.
    std::mt19937 random(14);
    for (int round = 0; round < 3000; ++round) {
        // Sizes run from 0 to 39. With 0 the last index is -1, which must count as an empty range.
        const int n = static_cast<int>(random() % 40);
        // Every third round draws from at most three different keys, which forces many ties; the
        // others use up to fifty.
        const int range = 1 + static_cast<int>(random() % (round % 3 == 0 ? 3 : 50));
        std::vector<int> keys(n), indexes(n);
        for (int i = 0; i < n; ++i) {
            keys[i] = static_cast<int>(random() % range);
            indexes[i] = i;
        }
        // Every seventh round starts ascending, where the pivot is already in place and the left
        // part is empty. The indexes are still 0 to n - 1, and the expected copies are taken only
        // after this.
        if (round % 7 == 0) std::sort(keys.begin(), keys.end());
        std::vector<int> expectedKeys = keys, expectedIndexes = indexes;
        referenceSort(expectedKeys, expectedIndexes, 0, n - 1);
        // quicksort mirrors its swaps into the buffer this global points to. It is cleared right
        // after the call, as the vector dies with the round.
        indexesArray = indexes.data();
        quicksort(keys.data(), 0, n - 1);
        indexesArray = nullptr;
        ASSERT_EQ(keys, expectedKeys) << "round " << round;
        // Equal keys look alike in the sorted keys, so only the indexes show that ties fall
        // exactly as in the reference.
        ASSERT_EQ(indexes, expectedIndexes) << "round " << round;
    }
}

TEST_F(CatalogueHostile, HundredThousandEqualOrdersSortOnASmallStack) {
    constexpr int kParts = 100000;
    // With all keys equal, each pivot ends in the last place and leaves a left part just one
    // shorter, so recursing on the left would nest once per part.
    std::vector<int> keys(kParts, 7), indexes(kParts);
    for (int i = 0; i < kParts; ++i) indexes[i] = i;
    onSmallStack([&] {
        indexesArray = indexes.data();
        quicksort(keys.data(), 0, kParts - 1);
        indexesArray = nullptr;
    });
    // Equal orders come out rotated by one, as they always did.
    EXPECT_EQ(indexes.front(), 1);
    // Index 0 has gone to the back and the others have moved one place forward: position 99998
    // holds 99999.
    EXPECT_EQ(indexes[kParts - 2], kParts - 1);
    EXPECT_EQ(indexes.back(), 0);

    // Halves of two orders, and orders already ascending, sort on the small stack as well.
    for (int i = 0; i < kParts; ++i) keys[i] = i % 2 ? 3 : 9;
    // The global is null again by now, so here the keys are sorted without an index buffer.
    onSmallStack([&] { quicksort(keys.data(), 0, kParts - 1); });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Ascending keys are the opposite extreme: the left part is empty and the right part is one
    // shorter each time, so recursing on the right would nest just as deeply.
    for (int i = 0; i < kParts; ++i) keys[i] = i;
    onSmallStack([&] { quicksort(keys.data(), 0, kParts - 1); });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(CatalogueHostile, FortyThousandExpansionsOfOneLevel) {
    constexpr int kPatches = 40000;
    std::string entities;
    // 7919 shares no factor with 1000, so the blocks come scattered (0, 919, 838, ...) and each of
    // the 1000 values occurs 40 times. The largest product, 39999 * 7919, still fits an int.
    for (int i = 0; i < kPatches; ++i) entities += (i ? "," : "") + expansion(4, (i * 7919) % 1000);
    const std::string path = writeCatalogue("{\"code\": \"oc32\", \"entities\": [" + entities + "]}");
    // The whole load runs on the small stack, parsing as well as sorting.
    onSmallStack([&] { GameController::getInstance()->refineGameInfoFromFile(path); });
    const Array* list = GameController::getInstance()->getExpansionEntitysArray();
    ASSERT_EQ(list->count(), static_cast<std::size_t>(kPatches));
    // All levels are 4, so the block alone decides the order; equal neighbours are allowed because
    // blocks repeat.
    for (std::size_t i = 1; i < list->count(); ++i) {
        ASSERT_LE(list->objectAtIndexAs<ExpansionEntity>(i - 1)->getBlockId(),
                  list->objectAtIndexAs<ExpansionEntity>(i)->getBlockId());
    }
}

TEST_F(CatalogueHostile, QuestTotalActionsSaturate) {
    // Builds a quest whose tasks carry the given counts. Each release gives up the local reference
    // once the container or the quest has been handed the object, and the total is read before the
    // quest itself is released.
    auto questOf = [](const std::vector<std::string>& counts) {
        Dictionary* entry = Dictionary::createRetained();
        Array* tasks = Array::createRetained();
        for (const std::string& count : counts) {
            Dictionary* task = Dictionary::createRetained();
            task->setString(count, "count");
            tasks->addObject(task);
            task->release();
        }
        entry->setObject(tasks, "entities");
        tasks->release();
        Quest* quest = new Quest(entry);
        entry->release();
        const int total = quest->getTotalNumberOfActions();
        quest->release();
        return total;
    };
    EXPECT_EQ(questOf({"2147483647", "5"}), INT_MAX);
    // Here a single count is already too large for an int, so reading the text must saturate as
    // well as adding.
    EXPECT_EQ(questOf({"99999999999", "99999999999", "1"}), INT_MAX);
    // The exact sum is -2147483649, one below INT_MIN.
    EXPECT_EQ(questOf({"-2147483648", "-1"}), INT_MIN);
    EXPECT_EQ(questOf({"3", "4"}), 7);
}

TEST_F(CatalogueHostile, LevelUpIncomeAndWalletSaturate) {
    // Returns a level that the caller must release, with no points required and the same income
    // for all three keys.
    auto level = [](int id, const std::string& income) {
        Dictionary* entry = Dictionary::createRetained();
        entry->setString(std::to_string(id), "id");
        entry->setString("0", "points");
        Dictionary* pay = Dictionary::createRetained();
        for (const char* key : {"points", "gems", "ticketStubs"}) pay->setString(income, key);
        entry->setObject(pay, "income");
        pay->release();
        Level* made = new Level(entry);
        entry->release();
        return made;
    };
    LevelsController* levels = LevelsController::getInstance();
    for (int id = 2; id <= 4; ++id) {
        Level* l = level(id, "2000000000");
        levels->getLevelsArray()->addObject(l);
        l->release();
    }
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setPoints(10);
    wallet->setRequiredPoints(0);
    wallet->setBananas(2000000000);
    wallet->setTickets(5);
    levels->updateLevels(false);
    // One payment would leave 2000000010 points and 2000000005 ticket stubs, both still within an
    // int, so reaching INT_MAX takes at least two level-ups in a single call.
    EXPECT_EQ(wallet->getPoints(), INT_MAX);
    EXPECT_EQ(wallet->getBananas(), INT_MAX);
    EXPECT_EQ(wallet->getTicketStubs(), INT_MAX);

    // Points past a level whose requirement is hugely negative stay at the top, not wrapped below 0.
    Dictionary* entry = Dictionary::createRetained();
    entry->setString("5", "id");
    entry->setString("-2147483648", "points");
    Level* negative = new Level(entry);
    entry->release();
    levels->getLevelsArray()->addObject(negative);
    negative->release();
    wallet->setRequiredPoints(negative->getRequiredPointsToLevelUp());
    // The earlier checks left the points at INT_MAX, so they are set low again. Taking -2147483648
    // away from 5 gives 2147483653, six more than an int can hold.
    wallet->setPoints(5);
    levels->updateLevels(false);
    EXPECT_EQ(wallet->getPoints(), INT_MAX);
}

TEST_F(CatalogueHostile, CatalogueAboveTheCapIsNoCatalogue) {
    // The cap is static and outlives this test, so it is kept and put back below. The checks in
    // between are EXPECTs, since a failed ASSERT would return with the cap still lowered.
    const std::size_t kept = CustomDictionary::getMostFileSize();
    EXPECT_GE(kept, 100u * 173090u) << "far above the sample catalogue";
    const std::string path =
        writeCatalogue("{\"code\": \"oc32\", \"entities\": [" + expansion(1, 1) + "]}");
    // Opening at the end makes tellg return the file's length in bytes.
    const auto size = static_cast<std::size_t>(std::ifstream(path, std::ios::ate).tellg());
    CustomDictionary::setMostFileSize(size - 1);
    GameController::getInstance()->refineGameInfoFromFile(path);
    EXPECT_FALSE(GameController::getInstance()->isGameInfoLoaded());
    EXPECT_TRUE(GameController::getInstance()->getExpansionEntitysArray()->empty());
    EXPECT_TRUE(logContains("refused"));
    // A file exactly as long as the cap is accepted, while one byte less of cap refused it. The
    // same path then loads, so a refusal does not block a later attempt.
    CustomDictionary::setMostFileSize(size);
    GameController::getInstance()->refineGameInfoFromFile(path);
    CustomDictionary::setMostFileSize(kept);
    EXPECT_TRUE(GameController::getInstance()->isGameInfoLoaded());
    EXPECT_EQ(GameController::getInstance()->getExpansionEntitysArray()->count(), 1u);
}

}  // namespace
