/*
 * Reads JSON files into trees of engine containers with string leaves, and writes such trees back
 * as JSON text. A read loads the file under a size cap and hands its text to JsonTreeReader, while
 * parseDictionary and parseArray build trees from JsonCpp values by calling each other. A write
 * clears one static buffer, lets evaluateDictionary and evaluateArray append to it recursively,
 * and passes the result to writeToFile. Since that buffer is shared without a lock, two writes
 * must not overlap.
 */
#include "shell/CustomDictionary.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include <json/json.h>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/base/String.h"
#include "shell/JsonTreeReader.h"

namespace {

// The writer builds one file's text at a time here; every write starts by clearing it.
std::string& textBuffer() {
    static std::string buffer;
    return buffer;
}

std::size_t mostFileSize = CustomDictionary::kDefaultMostFileSize;

// False when the file cannot be read or holds more than the cap; at most one byte past the cap is read.
bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char chunk[65536];
    // The cap is tested between chunks: at a cap of 100000, the second chunk brings a long file to
    // 131072 bytes and ends the loop. Using <= gives a file exactly at the cap one more read,
    // which shows whether anything follows.
    while (in && text.size() <= mostFileSize) {
        in.read(chunk, sizeof chunk);
        // The last read usually comes up short and sets the fail bit, yet its bytes count; gcount
        // tells how many arrived.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail as well, so only bad marks a real read error.
    if (in.bad()) return false;
    if (text.size() > mostFileSize) {
        engine::log("data file %s is larger than %zu bytes, refused", path.c_str(), mostFileSize);
        return false;
    }
    return true;
}

// Formats twice, first only to measure, because a large double can need hundreds of characters.
// 1.5 gives 1.500000: n is 8, the buffer 9 for the closing zero byte, which the resize cuts off
// again. Anything past six decimals is lost.
std::string fixedSixDecimals(double value) {
    int n = std::snprintf(nullptr, 0, "%f", value);
    if (n <= 0) return "";
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%f", value);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// A leaf's text, or false when the value is a container.
bool leafText(const Json::Value& value, std::string& text) {
    switch (value.type()) {
        // A null becomes empty text, so in the tree it looks the same as an empty string.
        case Json::nullValue: text.clear(); return true;
        // Integers keep all 64 bits: ids and clock values may not fit in an int.
        case Json::intValue: text = std::to_string(value.asLargestInt()); return true;
        case Json::uintValue: text = std::to_string(value.asLargestUInt()); return true;
        case Json::realValue: text = fixedSixDecimals(value.asDouble()); return true;
        case Json::stringValue: text = value.asString(); return true;
        case Json::booleanValue: text.assign(1, value.asBool() ? '1' : '0'); return true;
        default: return false;
    }
}

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    // The loop variable must stay unsigned: as a signed char, UTF-8 bytes from 0x80 up would be
    // negative and fall into the control-character branch below.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Null and objects of other classes give false, and the writer leaves them out.
bool isTreeNode(const engine::Ref* node) {
    return dynamic_cast<const engine::String*>(node) || dynamic_cast<const engine::Dictionary*>(node) ||
           dynamic_cast<const engine::Array*>(node);
}

}  // namespace

CustomDictionary::~CustomDictionary() = default;

CustomDictionary* CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text)) return nullptr;  // the same as text that does not parse

    auto* tree = new CustomDictionary();
    if (!JsonTreeReader::read(text, tree)) {
        // A failed read may leave the tree partly filled; releasing its only reference discards
        // it.
        tree->release();
        return nullptr;
    }
    return tree;
}

void CustomDictionary::setMostFileSize(std::size_t bytes) { mostFileSize = bytes; }

std::size_t CustomDictionary::getMostFileSize() { return mostFileSize; }

CustomDictionary* CustomDictionary::dictionaryWithContentsOfJsonFile(const std::string& path) {
    CustomDictionary* tree = dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (tree) tree->autorelease();
    return tree;
}

// Adds to what the target already holds, and leaves it alone when the value is not an object.
void CustomDictionary::parseDictionary(const Json::Value& value, engine::Dictionary* target) {
    if (!value.isObject()) return;
    for (const std::string& name : value.getMemberNames()) {
        const Json::Value& member = value[name];
        std::string text;
        if (leafText(member, text)) {
            target->setString(text, name);
        } else if (member.isArray()) {
            engine::Array* child = engine::Array::createRetained();
            parseArray(member, child);
            target->setObject(child, name);
            // Drops the reference from createRetained, so that the child belongs to its parent
            // alone.
            child->release();
        } else {
            // Only an object can get here, since leafText takes every other kind that is not an
            // array.
            engine::Dictionary* child = engine::Dictionary::createRetained();
            parseDictionary(member, child);
            target->setObject(child, name);
            child->release();
        }
    }
}

void CustomDictionary::parseArray(const Json::Value& value, engine::Array* target) {
    if (!value.isArray()) return;
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        const Json::Value& element = value[i];
        std::string text;
        engine::Ref* child;
        if (leafText(element, text)) {
            child = engine::String::createRetained(text);
        } else if (element.isArray()) {
            auto* a = engine::Array::createRetained();
            parseArray(element, a);
            child = a;
        } else {
            auto* d = engine::Dictionary::createRetained();
            parseDictionary(element, d);
            child = d;
        }
        target->addObject(child);
        child->release();
    }
}

bool CustomDictionary::writeDictionaryToFile(const engine::Dictionary* dictionary, const std::string& path) {
    if (!dictionary) return false;
    std::string& out = textBuffer();
    out.clear();
    out += "{";
    // Only the opening brace is in the buffer so far; the call with 1 adds the members and the
    // closing brace without a comma.
    evaluateDictionary(dictionary, 1);
    bool ok = writeToFile(out, path);
    out.clear();
    return ok;
}

namespace {

// Only tree nodes are written; "last" is counted among them so the text stays valid JSON.
template <class Range>
std::size_t treeNodeCount(const Range& nodes) {
    std::size_t count = 0;
    for (const engine::Ref* node : nodes)
        if (isTreeNode(node)) ++count;
    return count;
}

// A node as an array element, or as a member after its key and colon: a string with its line
// ending, or a container's opening followed by its body.
void appendNode(std::string& out, const engine::Ref* node, bool final) {
    // The caller must have passed the node through isTreeNode, because the last branch casts to
    // Array unchecked.
    if (auto* s = dynamic_cast<const engine::String*>(node)) {
        appendQuoted(out, s->getString());
        out += final ? "\n" : ",\n";
    } else if (auto* d = dynamic_cast<const engine::Dictionary*>(node)) {
        out += " { \n";
        // The child's body writes the comma after its own closing brace, so it has to be told
        // whether it is the last.
        CustomDictionary::evaluateDictionary(d, final ? 1 : 0);
    } else {
        out += " [";
        CustomDictionary::evaluateArray(static_cast<const engine::Array*>(node), final ? 1 : 0);
    }
}

}  // namespace

// Expects the opening brace to be in the buffer already. A root with a = 1 and b = 2 gives {"a" :
// "1", then "b" : "2" on the next line without a comma, then the closing brace.
void CustomDictionary::evaluateDictionary(const engine::Dictionary* dictionary, int isLast) {
    std::string& out = textBuffer();
    const std::vector<std::string>& keys = dictionary->allKeys();
    std::vector<const engine::Ref*> nodes;
    for (const std::string& key : keys) nodes.push_back(dictionary->objectForKey(key));
    std::size_t remaining = treeNodeCount(nodes);

    for (std::size_t i = 0; i < keys.size(); ++i) {
        const engine::Ref* node = nodes[i];
        if (!isTreeNode(node)) continue;
        appendQuoted(out, keys[i]);
        // A string member has a blank on each side of its colon, a container member none before it.
        out += dynamic_cast<const engine::String*>(node) ? " : " : ":";
        // Counts written nodes, not keys: if the third of three values is skipped, the second
        // reaches zero and goes without a comma.
        appendNode(out, node, --remaining == 0);
    }
    out += isLast ? " } \n" : " }, \n";
}

void CustomDictionary::evaluateArray(const engine::Array* array, int isLast) {
    std::string& out = textBuffer();
    std::size_t remaining = treeNodeCount(*array);
    for (const engine::Ref* node : *array) {
        if (isTreeNode(node)) appendNode(out, node, --remaining == 0);
    }
    // An array with nothing to write gets just this bracket after its opening one, which is still
    // valid JSON.
    out += isLast ? "] \n" : "], \n";
}

bool CustomDictionary::writeToFile(const std::string& text, const std::string& path) {
    return engine::FileUtils::writeFileWhole(path, text);
}
