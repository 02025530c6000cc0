/*
 * Converts nodes of the catalogue tree into plain C++ values for the entity constructors, and
 * gives their isValidEntry checks one shared key test. The scalar readers guard against a null
 * entry, look the key up as a String and convert it, so a failed lookup ends in the neutral value.
 * The container readers take null and pass null on, which lets callers nest them without a check
 * between steps. No state is kept here.
 */
#include "catalogue/CatalogueValues.h"

#include <climits>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

using engine::Array;
using engine::Dictionary;
using engine::String;

std::string CatalogueValues::text(const Dictionary* entry, const std::string& key) {
    if (!entry) return std::string();
    const String* leaf = entry->objectForKeyAs<String>(key);
    return leaf ? leaf->getString() : std::string();
}

int CatalogueValues::integer(const Dictionary* entry, const std::string& key) {
    if (!entry) return 0;
    const String* leaf = entry->objectForKeyAs<String>(key);
    return leaf ? leaf->intValue() : 0;
}

double CatalogueValues::real(const Dictionary* entry, const std::string& key) {
    if (!entry) return 0;
    const String* leaf = entry->objectForKeyAs<String>(key);
    return leaf ? leaf->doubleValue() : 0;
}

bool CatalogueValues::boolean(const Dictionary* entry, const std::string& key) {
    if (!entry) return false;
    const String* leaf = entry->objectForKeyAs<String>(key);
    return leaf ? leaf->boolValue() : false;
}

Dictionary* CatalogueValues::dictionary(const Dictionary* entry, const std::string& key) {
    return entry ? entry->objectForKeyAs<Dictionary>(key) : nullptr;
}

Array* CatalogueValues::array(const Dictionary* entry, const std::string& key) {
    return entry ? entry->objectForKeyAs<Array>(key) : nullptr;
}

Dictionary* CatalogueValues::dictionaryAt(const Array* array, std::size_t index) {
    return array ? array->objectAtIndexAs<Dictionary>(index) : nullptr;
}

// A break anywhere in the chain gives null, which integer then reads as a price of 0. Later
// elements of the array are ignored.
Dictionary* CatalogueValues::firstCost(const Dictionary* entry) {
    return dictionary(dictionaryAt(array(entry, "cost"), 0), "cost");
}

int CatalogueValues::saturatingAdd(int a, int b) {
    // Widening one operand first makes the sum a long long: INT_MAX + 1 is then held at INT_MAX,
    // where int arithmetic would overflow, which is undefined.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

int CatalogueValues::saturatingSubtract(int a, int b) {
    // Subtracting directly also covers b = INT_MIN, which has no positive int counterpart: 0 -
    // INT_MIN is held at INT_MAX.
    const long long difference = static_cast<long long>(a) - b;
    if (difference > INT_MAX) return INT_MAX;
    if (difference < INT_MIN) return INT_MIN;
    return static_cast<int>(difference);
}

std::string CatalogueValues::afterLastDash(const std::string& text) {
    const std::size_t dash = text.rfind('-');
    // A trailing dash gives empty text, since substr may start exactly at the end.
    return dash == std::string::npos ? text : text.substr(dash + 1);
}

bool CatalogueValues::hasKeys(const Dictionary* entry, std::initializer_list<const char*> keys,
                              const char* owner) {
    if (!entry) {
        engine::log("%s: entry is not a dictionary, skipped", owner);
        return false;
    }
    // Only presence is tested, so a key holding the wrong kind of node passes and later reads as
    // neutral.
    for (const char* key : keys) {
        if (!entry->hasKey(key)) {
            engine::log("%s %s: missing \"%s\", skipped", owner, text(entry, "code").c_str(), key);
            return false;
        }
    }
    return true;
}
