/*
 * Builds a saved game as two JSON trees and writes them to disk, without creating any map objects.
 * The tent goes first into the object list, then one walk over the grid picks a catalogue entity
 * for each free cell and record() turns it into an entry. The catalogue arrays are read from the
 * game, so they must be filled before write() is called; the player's scores are fixed values.
 */
#include "FullCircusSave.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>

#include "catalogue/BaseEntity.h"
#include "engine/base/Array.h"
#include "engine/data/FileUtils.h"
#include "shell/GameController.h"

namespace {

constexpr int kGrid = 40;
constexpr int kTentSize = 8;
constexpr int kTentFirst = 16;  // the tent covers tiles 16 to 23 both ways

// Numbers and flags are stored as text like the other fields. row and col must already be the
// anchor tile, as nothing is adjusted here.
Json::Value record(const BaseEntity& entity, int category, int row, int col, bool mirrored,
                   const std::string& stamp) {
    Json::Value r(Json::objectValue);
    r["objId"] = entity.getCode();
    r["objRowId"] = std::to_string(row);
    r["objColId"] = std::to_string(col);
    r["objCatCode"] = std::to_string(category);
    r["linkid"] = entity.getLinkId();
    r["objState"] = "2";
    r["isRotated"] = mirrored ? "1" : "0";
    r["objTimeStamp"] = stamp;
    return r;
}

}  // namespace

int FullCircusSave::write(GameController& game, const std::string& cacheFolder, int64_t clockMillis) {
    // Keeps the low 32 bits of the clock, read as signed: 3000000000 becomes "-1294967296".
    const std::string stamp = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(clockMillis)));
    Json::Value objects(Json::arrayValue);
    Json::Value tent(Json::objectValue);
    tent["objId"] = "o225";
    tent["objRowId"] = std::to_string(kTentFirst + kTentSize - 1);
    tent["objColId"] = std::to_string(kTentFirst + kTentSize - 1);
    tent["objCatCode"] = "1";
    tent["linkid"] = "";
    tent["objState"] = "1";
    tent["isRotated"] = "0";
    objects.append(tent);

    // Category codes of the saved game, in the order the cells take them.
    struct Kind {
        engine::Array* list;
        int category;
    };
    const Kind kinds[] = {{game.getDecorEntityArray(), 2}, {game.getFunEntityArray(), 3},
                          {game.getActsEntityArray(), 4}, {game.getFoodEntityArray(), 6},
                          {game.getStoresEntityArray(), 5}};
    int n = 0;
    // Cells start at 0, 3, up to 36, so the last row and column of tiles (39) stay empty.
    for (int row = 0; row + 3 <= kGrid; row += 3) {
        for (int col = 0; col + 3 <= kGrid; col += 3) {
            // Skips a cell that overlaps the tent even partly: row 15 covers 15 to 17 and counts,
            // row 12 ends at 14 and does not. Both directions must overlap.
            if (row + 3 > kTentFirst && row < kTentFirst + kTentSize && col + 3 > kTentFirst &&
                col < kTentFirst + kTentSize)
                continue;
            const Kind& kind = kinds[n % 5];
            // Advanced before the entity is picked, so kind uses the old n while the index and
            // mirroring use the new one. Cells left empty below still count, which keeps the
            // rotation of kinds steady.
            ++n;
            if (!kind.list || kind.list->count() == 0) continue;
            const auto* entity = kind.list->objectAtIndexAs<BaseEntity>(static_cast<std::size_t>(n) % kind.list->count());
            if (!entity || entity->getHeight() > 3 || entity->getWidth() > 3) continue;
            // Rows from the height, columns from the width; the anchor is the far corner.
            const int rows = std::max(1, static_cast<int>(entity->getHeight()));
            // A 2 high, 3 wide entity in the cell at row 3, column 6 is anchored at 4, 8. The
            // minimum of 1 keeps a zero size from moving the anchor out of its cell.
            const int cols = std::max(1, static_cast<int>(entity->getWidth()));
            objects.append(record(*entity, kind.category, row + rows - 1, col + cols - 1, n % 3 == 0, stamp));
        }
    }

    Json::Value info(Json::objectValue);
    Json::Value& scores = info["gameScores"];
    scores["points"] = "40000";
    scores["ticketStubs"] = "250000";
    scores["gems"] = "500";
    scores["bolts"] = "50";
    scores["level_id"] = "12";
    scores["currentCity"] = "1";
    scores["currentVersion"] = "2.0.0";
    info["rewardsData"]["rewarded_day"] = "1";
    info["rewardsData"]["reward_timestamp"] = stamp;
    info["completedQuests"] = Json::Value(Json::arrayValue);

    Json::Value city(Json::objectValue);
    city["gameObjects"] = objects;
    city["expansionData"]["currentExpansion"] = "39";
    city["expansionData"]["expansionBitValue"] = "0";
    city["otherData"]["timeStamp"] = stamp;

    const std::filesystem::path folder = std::filesystem::path(cacheFolder) / "OwnerSession";
    // ec is never read: only the two writes below decide the result.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::remove(folder / "TutorialQuest_Rome.json", ec);  // as a finished tutorial leaves it
    Json::StreamWriterBuilder builder;
    // If the first write fails, the city file is not attempted.
    const bool written =
        engine::FileUtils::writeFileWhole((folder / "SessionInfo.json").string(), Json::writeString(builder, info)) &&
        engine::FileUtils::writeFileWhole((folder / "romeSession.json").string(), Json::writeString(builder, city));
    // The count includes the tent.
    return written ? static_cast<int>(objects.size()) : -1;
}
