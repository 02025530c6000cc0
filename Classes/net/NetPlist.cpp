/*
 * Turns a property-list file into a tree of engine objects. readDictionary loads the whole file,
 * has libplist parse it and passes the root to convert, which calls itself for each nested value.
 * convert returns an object its caller must release; only the top dictionary is autoreleased. The
 * libplist tree is freed once it has been converted.
 */
#include "net/NetPlist.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <plist/plist.h>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

// A retained container or string for the node, or null for kinds a data tree has no leaf for.
engine::Ref* convert(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            engine::Dictionary* dict = engine::Dictionary::createRetained();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                // libplist reports the end of the dictionary by leaving the key null.
                if (!key) break;
                if (engine::Ref* child = convert(value)) {
                    dict->setObject(child, key);
                    // The dictionary holds the child now, so the reference that convert returned
                    // is dropped.
                    child->release();
                }
                // libplist allocates each key for the caller, and the iterator freed below as
                // well.
                std::free(key);
            }
            std::free(it);
            return dict;
        }
        case PLIST_ARRAY: {
            engine::Array* array = engine::Array::createRetained();
            for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
                // An element of an unsupported kind is left out and the later ones move up: 1, a
                // date, 3 becomes "1", "3".
                if (engine::Ref* child = convert(plist_array_get_item(node, i))) {
                    array->addObject(child);
                    child->release();
                }
            }
            return array;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            char* text = nullptr;
            plist_get_string_val(node, &text);
            engine::String* s = engine::String::createRetained(text ? text : "");
            std::free(text);
            return s;
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // libplist keeps negative integers as their 64-bit pattern.
            return engine::String::createRetained(std::to_string(static_cast<int64_t>(v)));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            char buf[64];
            // The text has a fixed six decimals, so 2.5 becomes "2.500000".
            std::snprintf(buf, sizeof buf, "%f", v);
            return engine::String::createRetained(buf);
        }
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return engine::String::createRetained(v ? "1" : "0");
        }
        default:
            return nullptr;
    }
}

}  // namespace

engine::Dictionary* NetPlist::readDictionary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // libplist takes a 32-bit length; the check keeps the cast below from cutting a larger size
    // short.
    if (bytes.empty() || bytes.size() > UINT32_MAX) return nullptr;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return nullptr;
    engine::Dictionary* dict = nullptr;
    if (plist_get_node_type(root) == PLIST_DICT) {
        // The cast holds because convert returns a Dictionary for a PLIST_DICT node.
        dict = static_cast<engine::Dictionary*>(convert(root));
        dict->autorelease();
    }
    plist_free(root);
    return dict;
}

bool NetPlist::isSuccess(const engine::Dictionary* answer) {
    return answer && answer->stringForKey("status") == "success";
}
