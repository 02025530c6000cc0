/*
 * Checks the catalogue records that are not placed on the map as stalls or rides: currency packs,
 * characters, expansions, hints, ship parts and cities. Each test spells an entry as JSON text,
 * turns it into a record through the fixture and compares the getters with values worked out by
 * hand. The fixture frees the parsed tree as soon as the record exists, so the tests own just the
 * record and release it themselves. The tables of cases concentrate on derived values: unlock
 * levels, codes split at a dash and points read from text.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatalogueJson.h"
#include "catalogue/BananasEntity.h"
#include "catalogue/CharactersEntity.h"
#include "catalogue/CityEntity.h"
#include "catalogue/CurrencyConversionEntity.h"
#include "catalogue/ExpansionEntity.h"
#include "catalogue/HintLoopsEntity.h"
#include "catalogue/ShipItemEntity.h"
#include "catalogue/SpecialCharactersEntity.h"

namespace {

class OtherRecords : public ::testing::Test {
protected:
    // Parses, validates and constructs in that order, and gives the caller the one reference it
    // must release. The checks are EXPECT rather than ASSERT because a function that returns a
    // value cannot use ASSERT, so construction goes ahead even after a failed check.
    template <class Record>
    Record* make(const std::string& json) {
        engine::Dictionary* entry = json_.tree(json);
        EXPECT_TRUE(Record::isValidEntry(entry)) << json;
        Record* record = new Record(entry);
        // The record has to keep what it needs by itself, since the test's reference to the tree
        // ends here, before any getter is called.
        entry->release();
        return record;
    }
    // Asks for the verdict alone and builds no record. Text that does not parse reaches
    // isValidEntry as null, which is why the release below is guarded.
    template <class Record>
    bool valid(const std::string& json) {
        engine::Dictionary* entry = json_.tree(json);
        const bool ok = Record::isValidEntry(entry);
        if (entry) entry->release();
        return ok;
    }
    // googletest builds a new fixture for each test, so the folder is not shared between tests.
    // Within one test each tree() call writes the same entry.json again.
    CatalogueJson json_;
};

// Varies the city and the position only. The amounts 15 and 2 differ so that a test can tell which
// currency the part's cost is read from.
std::string shipPart(const std::string& cityId, const std::string& position) {
    return "{\"code\": \"o400\", \"label\": \"Hull\", \"description\": \"d\", \"status\": \"1\", \"level_id\": \"3\", "
           "\"cityId\": \"" + cityId + "\", \"position\": \"" + position +
           "\", \"cost\": [{\"cost\": {\"ticketStubs\": \"15\", \"gems\": \"2\"}}], \"layerIndex\": \"4\"}";
}

// The levels text is the inside of the array, so several entries are passed joined by commas and
// without brackets.
std::string city(const std::string& code, const std::string& levels) {
    return "{\"code\": \"" + code + "\", \"label\": \"Name\", \"status\": \"1\", \"levels\": [" + levels +
           "], \"cost\": [{\"cost\": {\"gems\": \"10\", \"ticketStubs\": \"2000\"}}]}";
}

TEST_F(OtherRecords, BananaPackNameIsItsText) {
    auto* pack = make<BananasEntity>(
        "{\"code\": \"o300\", \"label\": \"Handful\", \"text\": \"20 Bananas\", \"level_id\": \"2\", \"status\": \"1\", "
        "\"quantity\": \"20\", \"price\": \"0.99\", \"order\": \"3\", \"inAppIdentifier\": \"pack.20\"}");
    // The label is "Handful", so this passes only if the name is taken from the "text" key.
    EXPECT_EQ(pack->getName(), "20 Bananas");
    EXPECT_EQ(pack->getText(), "20 Bananas");
    EXPECT_EQ(pack->getLabel(), "Handful");
    EXPECT_EQ(pack->getRequiredLevel(), 2);
    EXPECT_EQ(pack->getQuantity(), 20);
    EXPECT_DOUBLE_EQ(pack->getPrice(), 0.99);
    EXPECT_EQ(pack->getOrder(), 3);
    EXPECT_EQ(pack->getInAppIdentifier(), "pack.20");
    EXPECT_EQ(pack->getCategoryCode(), "oc29");
    EXPECT_EQ(pack->getCategoryType(), 7);
    pack->release();
    // Code and label alone are not enough; the other keys are left out here.
    EXPECT_FALSE(valid<BananasEntity>("{\"code\": \"o300\", \"label\": \"Handful\"}"));
}

TEST_F(OtherRecords, CurrencyConversion) {
    auto* conversion = make<CurrencyConversionEntity>(
        "{\"code\": \"o310\", \"label\": \"Roll\", \"status\": \"1\", \"name\": \"Ticket Roll\", \"text\": \"t\", "
        "\"level_id\": \"5\", \"costvalue\": \"5\", \"quantity\": \"500\"}");
    EXPECT_EQ(conversion->getCostvalue(), 5);
    EXPECT_EQ(conversion->getQuantity(), 500);
    EXPECT_EQ(conversion->getUnlockedAtLevel(), 5);
    // Here the name has its own key, unlike the banana pack, and differs from both label and text.
    EXPECT_EQ(conversion->getName(), "Ticket Roll");
    EXPECT_EQ(conversion->getCategoryType(), 8);
    conversion->release();
}

TEST_F(OtherRecords, CharactersUnlockAtLevelOneAndSpecialOnesByTheirCounts) {
    auto* walker = make<CharactersEntity>(
        "{\"code\": \"o250\", \"status\": \"1\", \"levels\": [{\"level_id\": \"7\", \"count\": \"1\"}]}");
    // The table says level 7, yet the result is 1: the levels table does not decide when an
    // ordinary character unlocks.
    EXPECT_EQ(walker->getUnlockedAtLevel(), 1);
    EXPECT_TRUE(walker->getIsActive());
    EXPECT_EQ(walker->getCategoryCode(), "oc35");
    EXPECT_EQ(walker->getCategoryType(), 9);
    walker->release();

    // The first entry whose count is not zero decides. Counts 0, 0, 2 at levels 1, 3, 5 give 5;
    // all zeros give 1; and -1 at level 4 is already non-zero, so it wins over level 6.
    const struct {
        const char* levels;
        int unlock;
    } cases[] = {
        {"{\"level_id\": \"1\", \"count\": \"0\"}, {\"level_id\": \"3\", \"count\": \"0\"}, "
         "{\"level_id\": \"5\", \"count\": \"2\"}",
         5},
        {"{\"level_id\": \"1\", \"count\": \"0\"}, {\"level_id\": \"3\", \"count\": \"0\"}", 1},
        {"{\"level_id\": \"4\", \"count\": \"-1\"}, {\"level_id\": \"6\", \"count\": \"1\"}", 4},
    };
    for (const auto& c : cases) {
        auto* special = make<SpecialCharactersEntity>(std::string("{\"code\": \"o254\", \"status\": \"0\", "
                                                                  "\"sideshow\": \"oc6-o27\", \"levels\": [") +
                                                      c.levels + "]}");
        EXPECT_EQ(special->getUnlockedAtLevel(), c.unlock) << c.levels;
        // "oc6-o27" is split at the dash: the category code stands before it and the object code
        // after it.
        EXPECT_EQ(special->getActsObjectCode(), "o27");
        EXPECT_EQ(special->getActsCategoryCode(), "oc6");
        EXPECT_EQ(special->getCategoryCode(), "oc36");
        EXPECT_EQ(special->getCategoryType(), 10);
        EXPECT_FALSE(special->getIsActive());
        special->release();
    }
}

TEST_F(OtherRecords, ExpansionPrices) {
    auto* patch = make<ExpansionEntity>(
        "{\"code\": \"o361\", \"label\": \"Patch 2\", \"status\": \"1\", \"level_id\": \"3\", \"expansionLevel\": \"2\", "
        "\"blockId\": \"1\", \"cost\": [{\"cost\": {\"gems\": \"15\", \"ticketStubs\": \"3500\"}}, "
        "{\"cost\": {\"gems\": \"99\", \"ticketStubs\": \"99\"}}]}");
    // The list holds two prices; the first supplies 15 and 3500, and the 99s of the second are
    // ignored.
    EXPECT_EQ(patch->getCostInBananas(), 15);
    EXPECT_EQ(patch->getCostInTickets(), 3500);
    EXPECT_EQ(patch->getExpansionLevel(), 2);
    EXPECT_EQ(patch->getBlockId(), 1);
    EXPECT_EQ(patch->getUnlockedAtLevel(), 3);
    EXPECT_EQ(patch->getCategoryType(), 11);
    patch->release();
    // No price: the record cannot be built.
    EXPECT_FALSE(valid<ExpansionEntity>(
        "{\"code\": \"o361\", \"label\": \"P\", \"status\": \"1\", \"level_id\": \"3\", \"expansionLevel\": \"2\", "
        "\"blockId\": \"1\", \"cost\": []}"));
}

TEST_F(OtherRecords, Hint) {
    auto* hint = make<HintLoopsEntity>(
        "{\"code\": \"o320\", \"label\": \"Title\", \"status\": \"1\", \"description\": \"Text\", \"level_id\": \"2\"}");
    EXPECT_EQ(hint->getLabel(), "Title");
    EXPECT_EQ(hint->getDescription(), "Text");
    EXPECT_EQ(hint->getLevelID(), 2);
    EXPECT_EQ(hint->getCategoryCode(), "oc38");
    EXPECT_EQ(hint->getCategoryType(), 13);
    hint->release();
}

TEST_F(OtherRecords, ShipPartCityFromTheCodeAfterTheDash) {
    // The code after the dash is looked up, so "oc27-o87" becomes "o87", Moscow, 3. A code without
    // a dash is used whole. An unknown or empty remainder gives an empty name and -1 while the
    // record is still built.
    const struct {
        const char* cityId;
        const char* name;
        int id;
    } cases[] = {{"oc27-o87", "Moscow", 3}, {"o85", "Rome", 1}, {"oc27-o526", "All", 6},
                 {"oc27-o99", "", -1},      {"oc27-", "", -1}};
    for (const auto& c : cases) {
        auto* part = make<ShipItemEntity>(shipPart(c.cityId, "{120,340}"));
        EXPECT_EQ(part->getCityName(), c.name) << c.cityId;
        EXPECT_EQ(part->getCityID(), c.id) << c.cityId;
        part->release();
    }
    auto* part = make<ShipItemEntity>(shipPart("oc27-o85", "{1,2}"));
    EXPECT_EQ(part->getCityCode(), "o85");
    // Taken from ticketStubs, 15, and not from the 2 gems beside it.
    EXPECT_EQ(part->getCost(), 15);
    EXPECT_EQ(part->getObjectOrder(), 3);
    EXPECT_EQ(part->getItemZOrder(), 4);
    EXPECT_EQ(part->getCategoryCode(), "oc42");
    part->release();
}

TEST_F(OtherRecords, ShipPartPositionBetweenBrackets) {
    // Round and curly brackets both work, with or without a space after the comma. A missing
    // number reads as zero, so "{7}" is (7, 0) and a lone "{" is (0, 0).
    const struct {
        const char* text;
        float x, y;
    } cases[] = {{"(120, 340)", 120, 340}, {"(120,340)", 120, 340}, {"{12.5,-3}", 12.5f, -3},
                 {"{7}", 7, 0},            {"{", 0, 0}};
    for (const auto& c : cases) {
        const engine::Point p = ShipItemEntity::pointFromText(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    // Broken brackets still give a point, but an empty position is refused earlier, when the entry
    // is validated.
    EXPECT_FALSE(valid<ShipItemEntity>(shipPart("oc27-o85", "")));
}

TEST_F(OtherRecords, CityUnlockLevelAndCodes) {
    // A count must be above zero to open a city, so the -2 for "o89" is passed over and level 16
    // decides, whereas a special character would accept it. With no such count the result is
    // kNeverUnlocked. An unknown code such as "x12" gets id -1 but still takes its unlock level
    // from the table.
    const struct {
        const char* code;
        const char* levels;
        int id;
        int unlock;
    } cases[] = {
        {"o85", "{\"level_id\": \"7\", \"count\": \"1\"}", 1, 1},  // Rome is always open
        {"o86", "{\"level_id\": \"1\", \"count\": \"0\"}, {\"level_id\": \"4\", \"count\": \"1\"}", 2, 4},
        {"o89", "{\"level_id\": \"1\", \"count\": \"-2\"}, {\"level_id\": \"16\", \"count\": \"3\"}", 5, 16},
        {"o526", "{\"level_id\": \"1\", \"count\": \"1\"}", 6, 1},
        {"o88", "{\"level_id\": \"1\", \"count\": \"0\"}", 4, CityEntity::kNeverUnlocked},
        {"x12", "{\"level_id\": \"2\", \"count\": \"1\"}", -1, 2},
    };
    for (const auto& c : cases) {
        auto* record = make<CityEntity>(city(c.code, c.levels));
        EXPECT_EQ(record->getCityID(), c.id) << c.code;
        EXPECT_EQ(record->getCityCode(), c.code);
        EXPECT_EQ(record->getUnlockedAtLevel(), c.unlock) << c.code;
        EXPECT_EQ(record->getCostInBananas(), 10);
        EXPECT_EQ(record->getCostInTickets(), 2000);
        record->release();
    }
}

}  // namespace
