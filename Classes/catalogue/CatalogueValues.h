#pragma once

#include <initializer_list>
#include <string>

namespace engine {
class Array;
class Dictionary;
}

// Reading the catalogue's data tree: every leaf is text, so numbers and flags are converted on
// use, and any node may be missing or of the wrong kind in a broken download. Every reader here
// answers a neutral value (empty text, 0, false, null) instead of failing.
class CatalogueValues {
public:
    static std::string text(const engine::Dictionary* entry, const std::string& key);
    static int integer(const engine::Dictionary* entry, const std::string& key);
    static double real(const engine::Dictionary* entry, const std::string& key);
    static bool boolean(const engine::Dictionary* entry, const std::string& key);
    static engine::Dictionary* dictionary(const engine::Dictionary* entry, const std::string& key);
    static engine::Array* array(const engine::Dictionary* entry, const std::string& key);
    // The dictionary at position `index` of an array, null when absent or not a dictionary.
    static engine::Dictionary* dictionaryAt(const engine::Array* array, std::size_t index);

    // entry -> key -> first element -> "cost": the one-price tables of expansions, cities and ship parts.
    static engine::Dictionary* firstCost(const engine::Dictionary* entry);

    // a + b and a - b held to the range of int: catalogue numbers are summed, and any of them may be huge.
    static int saturatingAdd(int a, int b);
    static int saturatingSubtract(int a, int b);

    // The part after the last "-", or the whole text without one ("oc27-o87" -> "o87").
    static std::string afterLastDash(const std::string& text);

    // True when every key is present; otherwise logs the first missing one with the owner's name.
    static bool hasKeys(const engine::Dictionary* entry, std::initializer_list<const char*> keys,
                        const char* owner);
};
