/*
 * Checks that quest progress survives being written to a session dictionary and read back.
 * Progress is made through updateQuests, saved with writeQuestsToSession, and restored into a
 * controller rebuilt from the catalogue. The order matters: the old controller is destroyed and
 * the catalogue loaded before restoreQuestsFromSession runs, because the restore moves quests that
 * are already loaded. Other tests feed hand-written JSON to the restore to cover unknown, repeated
 * and malformed entries.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/base/String.h"

using Codes = std::vector<std::string>;

namespace {

class QuestSession : public QuestFixture {
  protected:
    // A fresh run: the catalogue's quests and its level pass, during loading as at start-up.
    void restart() {
        // Dropping the instance discards the groups and counts made so far, so what a test reads
        // after a restore comes from the catalogue or the session alone.
        QuestsController::destroyInstance();
        game->state = GameStateLoading;
        loadQuests();
    }
    engine::Dictionary* readJson(const std::string& text) {
        const std::string path = scratchDir() + "session.json";
        std::ofstream(path) << text;
        return CustomDictionary::dictionaryWithContentsOfJsonFile(path);
    }
    // The task code must exist in the quest: getTask gives null for an unknown one, and the result
    // is used unchecked.
    static int savedCount(const Quest* quest, const std::string& task) {
        return const_cast<Quest*>(quest)->getTask(task)->getCompletedActions();
    }
};

}  // namespace

TEST_F(QuestSession, GroupsSurviveTheSessionFile) {
    loadQuests();
    // Both m1 and m2 want this action, but m1 stands first and takes both events, which is why
    // m2's o100 is still 0 after the restore.
    quests()->updateQuests(4, "o100");
    quests()->updateQuests(4, "o100");  // m1 done
    quests()->updateQuests(4, "o110");
    quests()->updateQuests(4, "o110");  // e1 2 of 3
    quests()->updateQuests(0, "o251");  // m2's second task

    engine::Dictionary* session = engine::Dictionary::create();
    quests()->writeQuestsToSession(session);
    const engine::Array* done = CatalogueValues::array(session, "completedQuests");
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(done->count(), 1u);
    // Finished quests are saved as bare codes, while unfinished ones are dictionaries with their
    // tasks.
    EXPECT_EQ(done->objectAtIndexAs<engine::String>(0)->getString(), "m1");
    const engine::Array* saved = CatalogueValues::array(session, "inPrograssQuests");
    ASSERT_NE(saved, nullptr);
    Codes savedCodes;
    for (std::size_t i = 0; i < saved->count(); ++i) {
        savedCodes.push_back(CatalogueValues::text(CatalogueValues::dictionaryAt(saved, i), "code"));
    }
    EXPECT_EQ(savedCodes, (Codes{"m2", "p1", "c1", "e1", "x1", "y1"}));  // in progress, then active
    const engine::Dictionary* m2 = CatalogueValues::dictionaryAt(saved, 0);
    const engine::Dictionary* second =
        CatalogueValues::dictionaryAt(CatalogueValues::array(m2, "entities"), 1);
    EXPECT_EQ(CatalogueValues::text(second, "code"), "o251");
    // Inside a task this key holds the number of actions done, as text; at the top level the same
    // key holds the list of finished quests.
    EXPECT_EQ(CatalogueValues::text(second, "completedQuests"), "1");

    const std::string path = scratchDir() + "SessionInfo.json";
    ASSERT_TRUE(CustomDictionary::writeDictionaryToFile(session, path));
    restart();
    quests()->restoreQuestsFromSession(CustomDictionary::dictionaryWithContentsOfJsonFile(path));
    EXPECT_EQ(completed(), (Codes{"m1"}));
    // Only four quests were in progress when saved, since m1 had left; x1, saved as active, now
    // fills the fifth place.
    EXPECT_EQ(inProgress(), (Codes{"m2", "p1", "c1", "e1", "x1"}));
    EXPECT_EQ(active(), (Codes{"y1"}));
    EXPECT_EQ(savedCount(quest("e1"), "o110"), 2);
    EXPECT_EQ(savedCount(quest("m2"), "o251"), 1);
    EXPECT_EQ(savedCount(quest("m2"), "o100"), 0);
    EXPECT_EQ(quest("e1")->getTotalNumberOfActionsCompleted(), 2);  // the HUD reads it at once
}

// A completed quest is found wherever it waits; the level pass then releases what it unlocks.
TEST_F(QuestSession, SavedCompletionsUnlockTheirChildren) {
    restart();
    // c1 was in progress and k1 still waited for its parent; both are found. The unknown code and
    // the repeated c1 add nothing.
    quests()->restoreQuestsFromSession(readJson("{\"completedQuests\": [\"c1\", \"k1\", \"nope\", \"c1\"]}"));
    EXPECT_EQ(completed(), (Codes{"c1", "k1"}));
    EXPECT_EQ(inProgress(), (Codes{"m1", "m2", "p1", "e1", "x1"}));
    EXPECT_EQ(inactive(), (Codes{"f4"}));
}

TEST_F(QuestSession, MalformedGroupsAreSkipped) {
    // These texts are valid JSON with the wrong shape: groups missing or of the wrong type, list
    // items of the wrong type, then unknown quest and task codes, a missing count and a negative
    // one.
    const char* texts[] = {
        "{}",
        "{\"completedQuests\": \"m1\", \"inPrograssQuests\": {\"code\": \"m1\"}}",
        "{\"completedQuests\": [[\"m1\"], {\"code\": \"m1\"}], \"inPrograssQuests\": [\"m1\", 3, []]}",
        "{\"inPrograssQuests\": [{\"code\": \"m1\", \"entities\": \"o100\"}, {\"code\": \"zz\", "
        "\"entities\": []},"
        " {\"code\": \"m1\", \"entities\": [{\"code\": \"o999\", \"completedQuests\": \"1\"}, {\"code\": "
        "\"o100\"},"
        " {\"code\": \"o100\", \"completedQuests\": \"-5\"}]}]}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A new start for each text keeps one text's effects from hiding another's.
        restart();
        engine::Dictionary* session = readJson(text);
        ASSERT_NE(session, nullptr);
        quests()->restoreQuestsFromSession(session);
        EXPECT_TRUE(completed().empty());
        EXPECT_EQ(inProgress(), (Codes{"m1", "m2", "p1", "c1", "e1"}));
        // The saved "-5" must leave the count at 0.
        EXPECT_EQ(savedCount(quest("m1"), "o100"), 0);
        EXPECT_FALSE(quest("m1")->getTask("o100")->getIsTaskCompleted());
    }
    // A null session changes nothing; the groups are still those of the last round.
    quests()->restoreQuestsFromSession(nullptr);
    EXPECT_EQ(inProgress(), (Codes{"m1", "m2", "p1", "c1", "e1"}));
}
