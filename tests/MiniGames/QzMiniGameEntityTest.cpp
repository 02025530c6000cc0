/*
 * Checks how a level list written with commas becomes an array of strings, and that a fresh record
 * answers with empty lists and a zero cost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

namespace {

TEST(QzMiniGameEntity, LevelListsSplitAtCommas) {
    // A comma closes a piece, so an empty piece before one counts, while an empty rest after the
    // last does not: "," gives one empty string, "3,5," two pieces.
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1,2,3", {"1", "2", "3"}}, {"1,,2", {"1", "", "2"}}, {"3,5,", {"3", "5"}}, {"", {}}, {"7", {"7"}},
        {",", {""}},
    };
    for (const auto& c : cases) {
        engine::Array* pieces = QzMiniGameEntity::csvStringToArrayThreadSafe(c.text);
        std::vector<std::string> got;
        for (engine::Ref* piece : *pieces) got.push_back(static_cast<engine::String*>(piece)->getString());
        EXPECT_EQ(got, c.pieces) << c.text;
        pieces->release();
    }
}

TEST(QzMiniGameEntity, EmptyRecordHasEmptyLists) {
    QzMiniGameEntity* record = new QzMiniGameEntity();
    EXPECT_TRUE(record->getPerformanceLevels()->empty());
    EXPECT_TRUE(record->getCostTables()->empty());
    EXPECT_EQ(record->getPerformanceCost(), 0);
    record->release();
}

}  // namespace
