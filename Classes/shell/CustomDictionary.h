#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Dictionary.h"

namespace Json {
class Value;
}

namespace engine {
class Array;
}

// The root of a data tree read from a JSON data file, and the reader and writer of those files.
// A data tree holds only engine dictionaries, arrays and string leaves: numbers and booleans are
// kept as their text and the game converts on use.
class CustomDictionary : public engine::Dictionary {
public:
    static constexpr std::size_t kDefaultMostFileSize = 32u << 20;

    ~CustomDictionary() override;

    // A new tree with one reference owned by the caller; the autorelease pool is not touched.
    // Null when the file cannot be read, does not parse, or its root is neither an object nor null.
    static CustomDictionary* dictionaryWithContentsOfJsonFileThreadSafe(const std::string& path);
    // Files above this size are refused unread, as text that does not parse (a setting; the default
    // is far above any catalogue).
    static void setMostFileSize(std::size_t bytes);
    static std::size_t getMostFileSize();
    // The same tree, autoreleased; on failure nothing reaches the pool.
    static CustomDictionary* dictionaryWithContentsOfJsonFile(const std::string& path);

    // Fill a target container from a JsonCpp value (an object or an array respectively): the way
    // data files were read before the reader built the tree itself, kept as what it is checked against.
    void parseDictionary(const Json::Value& value, engine::Dictionary* target);
    void parseArray(const Json::Value& value, engine::Array* target);

    // Writes the tree in the game's data-file text form. The file is replaced whole or left as it was;
    // false when any step of the write fails.
    static bool writeDictionaryToFile(const engine::Dictionary* dictionary, const std::string& path);
    // Append a dictionary's or array's body to the text buffer; `isLast` is 1 for the root and for
    // the last member or element of its parent, which decides how the body closes.
    static void evaluateDictionary(const engine::Dictionary* dictionary, int isLast);
    static void evaluateArray(const engine::Array* array, int isLast);
    // Replaces the file with the text: a temporary file beside it, every write checked, then a rename.
    static bool writeToFile(const std::string& text, const std::string& path);

private:
    CustomDictionary() = default;
};
