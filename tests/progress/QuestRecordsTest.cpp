/*
 * Checks how a Quest and its Task records are read from a JSON entry and how they count progress.
 * The tests build the entry as text, write it to the scratch directory, load it back as a
 * dictionary and hand it to Quest, so parsing is exercised together with the records' own logic.
 * Progress is then driven by calling setCompletedActions on single tasks. The tests call
 * checkForQuestCompletion before they read how many tasks are finished.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "progress/Quest.h"
#include "progress/Task.h"
#include "shell/CustomDictionary.h"
#include "support/EngineFixture.h"

namespace {

class QuestRecords : public EngineFixture {
  protected:
    // A quest entry with the given tasks (JSON objects) and extra keys.
    Quest* makeQuest(const std::string& tasks, const std::string& city = "Rome",
                     const std::string& parent = "") {
        // Numbers are written as JSON strings, so the record has to convert them: the level "3" is
        // expected back as 3. Callers put the commas between tasks themselves, and an empty string
        // gives an empty entities array.
        const std::string json =
            "{\"code\": \"q\", \"label\": \"Q\", \"status\": \"1\", \"level_id\": \"3\", "
            "\"max_level\": \"9\", \"queststory_cstm\": \"s\", \"questreward_cstm\": \"r\", "
            "\"cost\": {\"income\": {\"ticketStubs\": \"100\"}, \"penalty\": {\"gems\": \"4\"}}, "
            "\"entities\": [" +
            tasks + "], \"questcity\": \"" + city + "\", \"parentCode\": \"" + parent + "\"}";
        const std::string path = scratchDir() + "quest.json";
        // The temporary stream is closed at the end of this statement, so the text is flushed
        // before the file is read back.
        std::ofstream(path) << json;
        engine::Dictionary* entry = CustomDictionary::dictionaryWithContentsOfJsonFile(path);
        EXPECT_NE(entry, nullptr);
        auto* quest = new Quest(entry);
        // The pool takes over the reference from new, so tests use the pointer without releasing
        // it.
        quest->autorelease();
        return quest;
    }
    // The count is passed as text, which lets a test give extremes such as 2147483647.
    static std::string task(const std::string& code, const std::string& type, const std::string& count) {
        return "{\"code\": \"" + code +
               "\", \"label\": \"L\", \"description\": \"D\", \"catCode\": \"oc2\", "
               "\"count\": \"" +
               count + "\", \"actionType\": \"" + type + "\"}";
    }
    static Task* taskAt(Quest* quest, std::size_t i) { return quest->getTasks()->objectAtIndexAs<Task>(i); }
};

}  // namespace

// The match is exact: a lower-case first letter, a trailing space or an empty text gives -1 and
// not the nearest action.
TEST_F(QuestRecords, ActionTextsMapInTheirOrderAndAnythingElseIsNone) {
    const struct {
        const char* text;
        int type;
    } cases[] = {{"Purchase", 1}, {"Stock", 2}, {"Collect", 0}, {"Make", 4}, {"Build", 3},
                 {"Upgrade", 5},  {"make", -1}, {"Make ", -1},  {"", -1}};
    for (const auto& c : cases) {
        Quest* quest = makeQuest(task("o1", c.text, "1"));
        EXPECT_EQ(taskAt(quest, 0)->getTaskType(), c.type) << c.text;
    }
}

// A text outside the table leaves the city name empty as well as giving code -1; the unknown
// spelling is not kept.
TEST_F(QuestRecords, CityTableIsCaseSensitive) {
    const struct {
        const char* text;
        const char* city;
        int code;
    } cases[] = {{"Paris", "Paris", 2}, {"Rome", "Rome", 1}, {"Moscow", "Moscow", 3}, {"London", "London", 4},
                 {"NYC", "NYC", 5},     {"All", "All", 6},   {"paris", "", -1},       {"", "", -1}};
    for (const auto& c : cases) {
        Quest* quest = makeQuest("", c.text);
        EXPECT_EQ(quest->getQuestCity(), c.city) << c.text;
        EXPECT_EQ(quest->getQuestCityCode(), c.code) << c.text;
    }
}

TEST_F(QuestRecords, FieldsOfTheEntry) {
    Quest* quest = makeQuest(task("o1", "Make", "2") + "," + task("o2", "Stock", "3"), "Rome", "p7");
    EXPECT_EQ(quest->getRequiredLevel(), 3);
    EXPECT_EQ(quest->getMaxLevel(), 9);
    EXPECT_EQ(quest->getHarryUpCost(), 4);
    EXPECT_EQ(quest->getIncome()->stringForKey("ticketStubs"), "100");
    EXPECT_TRUE(quest->getIsHavingParentQuest());
    EXPECT_EQ(quest->getParentQuestCode(), "p7");
    // The total adds up the tasks' counts, 2 + 3, and is not the number of tasks.
    EXPECT_EQ(quest->getTotalNumberOfActions(), 5);
    // A product code no product has keeps itself as the picture's name.
    EXPECT_EQ(taskAt(quest, 1)->getIconName(), "o2");
    // An empty parentCode means that the quest has no parent.
    EXPECT_FALSE(makeQuest("")->getIsHavingParentQuest());
}

TEST_F(QuestRecords, QuestWithoutTasksIsCompleteAtOnce) {
    Quest* quest = makeQuest("");
    EXPECT_EQ(quest->getTotalNumberOfActions(), 0);
    // Having nothing to do does not set the flag by itself; the check on the next line does.
    EXPECT_FALSE(quest->getIsQuestCompleted());
    EXPECT_TRUE(quest->checkForQuestCompletion());
    EXPECT_TRUE(quest->getIsQuestCompleted());
}

TEST_F(QuestRecords, TaskFlagIsSetByReachingTheTotalAndNeverCleared) {
    Quest* quest = makeQuest(task("o1", "Make", "0") + "," + task("o2", "Make", "3"));
    Task* zero = taskAt(quest, 0);
    EXPECT_FALSE(zero->getIsTaskCompleted());  // asks for nothing, but open until an action counts
    // Completion is judged when a count is set: 1 reaches the total of 0 here.
    zero->setCompletedActions(1);
    EXPECT_TRUE(zero->getIsTaskCompleted());

    Task* three = taskAt(quest, 1);
    three->setCompletedActions(2);
    EXPECT_FALSE(three->getIsTaskCompleted());
    three->setCompletedActions(3);
    EXPECT_TRUE(three->getIsTaskCompleted());
    // Lowering the count from 3 to 1 changes the number but leaves the flag, so the quest check
    // below still passes with 1 of 3.
    three->setCompletedActions(1);
    EXPECT_EQ(three->getCompletedActions(), 1);
    EXPECT_TRUE(three->getIsTaskCompleted());
    EXPECT_TRUE(quest->checkForQuestCompletion());
    EXPECT_EQ(quest->getTotalNumberOfActionsCompleted(), 2);  // the plain sum, 1 + 1
}

// Lookup compares whole codes and respects case, so "o1" finds neither o10 nor o100. The second
// o100 can only be reached by its index.
TEST_F(QuestRecords, DuplicateTaskCodesFindTheFirstAndCountSeparately) {
    Quest* quest = makeQuest(task("o10", "Make", "1") + "," + task("o100", "Make", "2") + "," +
                             task("o100", "Stock", "1"));
    EXPECT_EQ(quest->getTask("o100"), taskAt(quest, 1));
    EXPECT_EQ(quest->getTask("O100"), nullptr);
    EXPECT_EQ(quest->getTask("o1"), nullptr);
    taskAt(quest, 1)->setCompletedActions(2);
    // The first o100 is done with 2 of 2, but its namesake and o10 are still open.
    EXPECT_FALSE(quest->checkForQuestCompletion());
    EXPECT_EQ(quest->getNumberOfTasksCompleted(), 1);
    EXPECT_EQ(quest->getTotalNumberOfActionsCompleted(), 2);
    taskAt(quest, 0)->setCompletedActions(1);
    taskAt(quest, 2)->setCompletedActions(1);
    EXPECT_TRUE(quest->checkForQuestCompletion());
    EXPECT_EQ(quest->getNumberOfTasksCompleted(), 3);
    EXPECT_EQ(quest->getTotalNumberOfActionsCompleted(), 4);
}

// Counts from a broken catalogue or save never overflow the quest's sums.
TEST_F(QuestRecords, SumsOfHugeCountsStayAtTheLargestInt) {
    // 2147483647 + 5 does not fit in an int, so a plain sum would overflow, which is undefined for
    // signed numbers.
    Quest* quest = makeQuest(task("o1", "Make", "2147483647") + "," + task("o2", "Make", "5"));
    EXPECT_EQ(quest->getTotalNumberOfActions(), INT_MAX);
    taskAt(quest, 0)->setCompletedActions(INT_MAX);
    taskAt(quest, 1)->setCompletedActions(INT_MAX);
    EXPECT_TRUE(quest->checkForQuestCompletion());
    EXPECT_EQ(quest->getTotalNumberOfActionsCompleted(), INT_MAX);
}
