/*
 * Turns values, points and data trees into text and back, and measures text for labels. Splitting
 * is the base of point parsing: pointFromString cuts its text through piece, which wraps
 * componentSeparedByString and takes over releasing the array. Writing a tree goes through
 * toPlist, then libplist's XML, then CustomDictionary for the file itself. The helpers keep no
 * state between calls, and strings and arrays returned by pointer belong to the caller.
 */
#include "shell/Utility.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/text/TextRasterizer.h"
#include "shell/CustomDictionary.h"

namespace {

std::string formatted(const char* format, double value) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format, value);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Builds the property-list form of a data tree node; null for anything that is not a tree node.
plist_t toPlist(const engine::Ref* node) {
    // Leaves become plist strings whatever they stand for, so numbers and flags must already be
    // text in the tree.
    if (auto* s = dynamic_cast<const engine::String*>(node)) return plist_new_string(s->getCString());
    if (auto* d = dynamic_cast<const engine::Dictionary*>(node)) {
        plist_t dict = plist_new_dict();
        // A child that gives null is left out with its key. The dictionary takes ownership of each
        // item it is given, so freeing the root frees the whole tree.
        for (const std::string& key : d->allKeys())
            if (plist_t item = toPlist(d->objectForKey(key))) plist_dict_set_item(dict, key.c_str(), item);
        return dict;
    }
    if (auto* a = dynamic_cast<const engine::Array*>(node)) {
        plist_t array = plist_new_array();
        for (const engine::Ref* element : *a)
            if (plist_t item = toPlist(element)) plist_array_append_item(array, item);
        return array;
    }
    return nullptr;
}

// Piece `index` of the text split at the separator, or "" when there is no such piece.
std::string piece(const std::string& text, const std::string& separator, std::size_t index) {
    engine::Array* pieces = Utility::componentSeparedByString(text, separator);
    auto* s = pieces->objectAtIndexAs<engine::String>(index);
    // The text is copied before the array is released, because the piece belongs to the array.
    std::string out = s ? s->getString() : std::string();
    pieces->release();
    return out;
}

engine::TextImage measure(int fontSize, const char* fontName, const char* text, float boxWidth) {
    engine::TextRequest request;
    request.text = text ? text : "";
    request.fontName = fontName ? fontName : "";
    request.fontSize = static_cast<float>(fontSize);
    request.boxWidth = boxWidth;
    request.hAlignment = engine::TextHAlignment::Center;
    return engine::TextRasterizer::measure(request);
}

}  // namespace

std::string Utility::stringFromInteger(const void* value) {
    return value ? std::to_string(*static_cast<const int*>(value)) : std::string();
}

// A null address gives an empty string, just as an unknown type does. The type must match what the
// address points at, since the bytes are read as that type.
engine::String* Utility::stringFromPrimitiveDataType(const void* value, PrimitiveDataType type) {
    std::string text;
    if (value) {
        switch (type) {
            case kPrimitiveFlag: text.assign(1, *static_cast<const bool*>(value) ? '1' : '0'); break;
            case kPrimitiveInt: text = std::to_string(*static_cast<const int*>(value)); break;
            case kPrimitiveLong: text = std::to_string(*static_cast<const long*>(value)); break;
            case kPrimitiveFloat:
                text = formatted("%g", static_cast<double>(*static_cast<const float*>(value)));
                break;
            case kPrimitiveDouble: text = formatted("%g", *static_cast<const double*>(value)); break;
        }
    }
    return engine::String::createRetained(text);
}

engine::Array* Utility::componentSeparedByString(const std::string& text, const std::string& separator) {
    engine::Array* pieces = engine::Array::createRetained();
    // Text without the separator gives no pieces at all, not one whole piece, so callers can't
    // read the text back as piece 0.
    if (separator.empty() || text.find(separator) == std::string::npos) return pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        // The last piece runs to the end of the text: "a,,b," split at "," gives "a", "", "b" and
        // "".
        std::size_t end = at == std::string::npos ? text.size() : at;
        engine::String* piece = engine::String::createRetained(text.substr(start, end - start));
        pieces->addObject(piece);
        // Drops the reference from creation, so the piece lives as long as the array holds it.
        piece->release();
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

engine::Point Utility::pointFromString(const engine::String* text) {
    return pointFromString(text ? text->getString() : std::string());
}

engine::Point Utility::pointFromString(const std::string& text) {
    // For "(12.5,-3)" the inside is "12.5,-3)", x is "12.5", and y is cut from "-3)" to "-3". In
    // "(5)" there is no comma, so both pieces are empty and the point is (0,0).
    const std::string inside = piece(text, "(", 1);
    const std::string x = piece(inside, ",", 0);
    const std::string y = piece(piece(inside, ",", 1), ")", 0);
    return engine::Point(std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr));
}

engine::String* Utility::stringFromPoint(const engine::Point& point) {
    std::string text("(");
    text.append(formatted("%g", point.x)).append(",").append(formatted("%g", point.y)).append(")");
    return engine::String::createRetained(text);
}

// The starting size is measured even when it is 13 or less. From 20 the sizes measured are 20, 18,
// 16 and 14, and then 12 is returned whether it fits or not.
int Utility::sizelabel(int fontSize, const char* fontName, const char* text, engine::Size box) {
    int n = fontSize;
    while (true) {
        engine::TextImage fit = measure(n, fontName, text, box.width);
        if (fit.height <= box.height && fit.width <= box.width) return n;
        n -= 2;
        if (n <= 13) return n;
    }
}

engine::Size Utility::getLabelSize(int fontSize, const char* fontName, const char* text, engine::Size) {
    engine::TextImage size = measure(fontSize, fontName, text, 0.0f);
    return engine::Size(size.width, size.height);
}

bool Utility::doesFileExist(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

bool Utility::writeDictToFile(const engine::Dictionary* dictionary, const std::string& path) {
    plist_t root = dictionary ? toPlist(dictionary) : nullptr;
    if (!root) return false;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    if (!xml) return false;
    // Copied by length into a string of our own, so libplist's buffer can be freed before the file
    // is written.
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return CustomDictionary::writeToFile(text, path);
}
