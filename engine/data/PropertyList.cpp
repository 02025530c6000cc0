/*
 * Turns binary or XML property lists into trees of Dictionary, Array and String objects. The bytes
 * are first checked for acceptable structure, then parsed by libplist, and convert() copies the
 * parsed nodes into objects of the engine, with each scalar value becoming text. File loading adds
 * a size cap and log lines, and then takes the same path as data in memory. A list that fails at
 * any stage gives null, never a partial tree.
 */
#include "engine/data/PropertyList.h"

#include <plist/plist.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyListCheck.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace engine {

namespace {

// Deeper nesting than any list of ours; a crafted file could otherwise exhaust the stack.
constexpr int kMostDepth = 256;
// The file size above which a list is refused unread; far above any list the game reads.
std::size_t mostFileSize = PropertyList::kDefaultMostFileSize;
// Seconds from the Unix epoch to the plist epoch (2001-01-01).
constexpr std::int64_t kPlistEpoch = 978307200;

// Packs three bytes into 24 bits and emits four digits of 6 bits each, with "=" where input bytes
// are missing. The single byte 0x4D gives indexes 19 and 16, so the result is "TQ==".
std::string base64(const char* data, std::uint64_t size) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(static_cast<std::size_t>((size + 2) / 3 * 4));
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (std::uint64_t i = 0; i < size; i += 3) {
        std::uint32_t n = std::uint32_t{p[i]} << 16;
        if (i + 1 < size) n |= std::uint32_t{p[i + 1]} << 8;
        if (i + 2 < size) n |= p[i + 2];
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < size ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < size ? kDigits[n & 63] : '=';
    }
    return out;
}

// Gives the text form of a scalar node, which String's conversions can read back: booleans become
// "1" or "0", and data becomes base64. Unknown node types give an empty text.
std::string leafText(plist_t node) {
    char buf[64];
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return b ? "1" : "0";
        }
        case PLIST_UINT: {
            // libplist keeps negative integers as their two's complement.
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // Read as signed, so a stored 0xFFFFFFFFFFFFFFFF prints as "-1".
            std::snprintf(buf, sizeof buf, "%" PRId64, static_cast<std::int64_t>(v));
            return buf;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            // Six decimals are kept, so 0.5 becomes "0.500000".
            std::snprintf(buf, sizeof buf, "%f", d);
            return buf;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            std::uint64_t len = 0;
            const char* s = plist_get_string_ptr(node, &len);
            // Built from the length, so a zero byte inside the text does not cut it short.
            return s ? std::string(s, static_cast<std::size_t>(len)) : std::string();
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Dates count from the plist epoch: 86400 seconds becomes "2001-01-02T00:00:00Z".
            std::time_t t = static_cast<std::time_t>(kPlistEpoch + sec);
            std::tm tm{};
            if (!gmtime_r(&t, &tm)) return {};
            std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
            return buf;
        }
        case PLIST_DATA: {
            std::uint64_t len = 0;
            const char* d = plist_get_data_ptr(node, &len);
            return d ? base64(d, len) : std::string();
        }
        case PLIST_UID: {
            std::uint64_t v = 0;
            plist_get_uid_val(node, &v);
            std::snprintf(buf, sizeof buf, "%" PRIu64, v);
            return buf;
        }
        default:
            return {};
    }
}

// A new object with one reference owned by the caller, or null past the depth limit.
Ref* convert(plist_t node, int depth) {
    // The root has depth 0, so a node at depth 256 is still converted and one at 257 gives null.
    if (!node || depth > kMostDepth) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            Dictionary* dict = Dictionary::createRetained();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            while (it) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                // The iterator reports its end by leaving the key null.
                if (!key) break;
                Ref* child = convert(value, depth + 1);
                // One failed child fails the whole list: each level frees its key and iterator,
                // releases what it has built and passes the null up.
                if (!child) {
                    std::free(key);
                    std::free(it);
                    dict->release();
                    return nullptr;
                }
                // The key becomes a temporary std::string, which selects the overload of setObject
                // that moves it into the key list. The C string can therefore be freed afterwards.
                dict->setObject(child, key);
                // The container holds its own reference by now, so the creator's is dropped.
                child->release();
                std::free(key);
            }
            std::free(it);
            return dict;
        }
        case PLIST_ARRAY: {
            Array* array = Array::createRetained();
            std::uint32_t n = plist_array_get_size(node);
            for (std::uint32_t i = 0; i < n; ++i) {
                Ref* child = convert(plist_array_get_item(node, i), depth + 1);
                if (!child) {
                    array->release();
                    return nullptr;
                }
                array->addObject(child);
                child->release();
            }
            return array;
        }
        default:
            return String::createRetained(leafText(node));
    }
}

}  // namespace

Ref* PropertyList::createRetainedWithData(const void* data, std::size_t size) {
    // libplist takes a 32-bit length, so a larger size would be cut by the cast below.
    if (!data || size == 0 || size > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    plist_t root = nullptr;
    const char* bytes = static_cast<const char*>(data);
    auto length = static_cast<std::uint32_t>(size);
    // The check allows one container more than the conversion, so the conversion's limit is the one
    // that answers; XML adds the <plist> element and a leaf's own element.
    if (plist_is_binary(bytes, length)) {
        // Has to come before parsing, so that a list nested too deeply is refused before libplist
        // builds a tree from it.
        if (!PropertyListCheck::isBinaryAcceptable(bytes, size, kMostDepth + 1)) return nullptr;
        plist_from_bin(bytes, length, &root);
    } else {
        if (!PropertyListCheck::isXmlAcceptable(bytes, size, kMostDepth + 3)) return nullptr;
        plist_from_xml(bytes, length, &root);
    }
    if (!root) return nullptr;
    Ref* object = convert(root, 0);
    // The objects hold copies of all text and data, so the parsed tree can go at once, even when
    // the conversion failed.
    plist_free(root);
    return object;
}

Ref* PropertyList::createWithData(const void* data, std::size_t size) {
    Ref* object = createRetainedWithData(data, size);
    if (object) object->autorelease();
    return object;
}

Ref* PropertyList::createWithContentsOfFile(const std::string& name) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("plist: cannot open %s", path.c_str());
        return nullptr;
    }
    // Read at most one byte past the cap, so a file that grows while read is refused as well.
    std::vector<char> bytes;
    char chunk[65536];
    while (in && bytes.size() <= mostFileSize) {
        in.read(chunk, sizeof chunk);
        // The last read is usually short and sets the fail bit, but gcount() still tells how many
        // bytes arrived.
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) {
        log("plist: cannot read %s", path.c_str());
        return nullptr;
    }
    if (bytes.size() > mostFileSize) {
        log("plist: %s is larger than %zu bytes, refused", path.c_str(), mostFileSize);
        return nullptr;
    }
    // An empty file ends up here with size 0 and is reported as not being a property list.
    Ref* object = createWithData(bytes.data(), bytes.size());
    if (!object) log("plist: %s is not a property list", path.c_str());
    return object;
}

// Affects later file loads only; data passed in memory is not held to this cap.
void PropertyList::setMostFileSize(std::size_t bytes) { mostFileSize = bytes; }

std::size_t PropertyList::getMostFileSize() { return mostFileSize; }

Dictionary* PropertyList::dictionaryWithContentsOfFile(const std::string& path) {
    // A list whose root is not a dictionary gives null. Nothing leaks then, because the object
    // already belongs to the autorelease pool.
    return dynamic_cast<Dictionary*>(createWithContentsOfFile(path));
}

Dictionary* PropertyList::dictionaryWithData(const void* data, std::size_t size) {
    return dynamic_cast<Dictionary*>(createWithData(data, size));
}

Array* PropertyList::arrayWithContentsOfFile(const std::string& path) {
    return dynamic_cast<Array*>(createWithContentsOfFile(path));
}

}  // namespace engine
