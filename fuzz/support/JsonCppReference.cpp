/*
 * Runs one text through both JsonCpp and the game's own reader and aborts when they disagree. The
 * JsonCpp side parses to a Json::Value and has the game's converter turn it into engine objects,
 * so both results have the same types and can be walked side by side. Acceptance is compared
 * first, and the trees only when both readers took the text. fuzz::setUp must have run, because
 * the converter is loaded from a file under the temporary root.
 */
#include "support/JsonCppReference.h"

#include <json/json.h>

#include <cstdio>
#include <exception>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "shell/CustomDictionary.h"
#include "shell/JsonTreeReader.h"
#include "support/FuzzSupport.h"

namespace fuzz {

namespace {

// The converter from a JsonCpp tree is a member; any tree will do to call it.
CustomDictionary* converter() {
    // Built on the first call and kept for the life of the process, so the small file is written
    // and read only once.
    static CustomDictionary* tree = [] {
        const std::string path = root() + "converter.json";
        writeFile(path, std::string("{}"));
        return CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    }();
    return tree;
}

// Returns null for a refused text, otherwise a retained tree the caller must release. A parser
// exception counts as a refusal. The top level must be an object or null: "[1]" parses but is
// refused here.
engine::Dictionary* readWithJsonCpp(const std::string& text) {
    Json::Value value;
    Json::Reader reader;
    try {
        if (!reader.parse(text, value, true)) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!value.isObject() && !value.isNull()) return nullptr;
    engine::Dictionary* tree = engine::Dictionary::createRetained();
    converter()->parseDictionary(value, tree);
    return tree;
}

// The type of the first node decides the comparison, and the second must match it. For {"a":"1"}
// and {"a":"2"} the key lists agree, then the recursion on "a" finds different strings and returns
// false. Two null pointers count as different, since no cast succeeds.
bool sameTree(const engine::Ref* a, const engine::Ref* b) {
    if (auto* sa = dynamic_cast<const engine::String*>(a)) {
        auto* sb = dynamic_cast<const engine::String*>(b);
        return sb && sa->getString() == sb->getString();
    }
    if (auto* da = dynamic_cast<const engine::Dictionary*>(a)) {
        auto* db = dynamic_cast<const engine::Dictionary*>(b);
        if (!db || da->allKeys() != db->allKeys()) return false;
        for (const std::string& key : da->allKeys())
            if (!sameTree(da->objectForKey(key), db->objectForKey(key))) return false;
        return true;
    }
    auto* aa = dynamic_cast<const engine::Array*>(a);
    auto* ab = dynamic_cast<const engine::Array*>(b);
    if (!aa || !ab || aa->count() != ab->count()) return false;
    for (std::size_t i = 0; i < aa->count(); ++i)
        if (!sameTree(aa->objectAtIndex(i), ab->objectAtIndex(i))) return false;
    return true;
}

}  // namespace

void checkReadsAsJsonCpp(const std::string& text) {
    engine::Dictionary* before = readWithJsonCpp(text);
    engine::Dictionary* now = engine::Dictionary::createRetained();
    const bool read = JsonTreeReader::read(text, now);
    check(read == (before != nullptr), "the reader takes and refuses what JsonCpp did");
    // Compared only after success; by then the check above has shown that the JsonCpp tree isn't
    // null.
    if (read) check(sameTree(before, now), "the reader gives the tree JsonCpp did");
    if (before) before->release();
    now->release();
}

}  // namespace fuzz
