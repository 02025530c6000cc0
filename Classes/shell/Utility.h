#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace engine {
class Array;
class Dictionary;
class String;
}  // namespace engine

// The kind of value handed to Utility::stringFromPrimitiveDataType by address.
enum PrimitiveDataType : int {
    kPrimitiveFlag = 0,    // one-byte bool
    kPrimitiveInt = 1,     // 32-bit int
    kPrimitiveFloat = 2,   // float
    kPrimitiveDouble = 3,  // double
    kPrimitiveLong = 4,    // long
};

// Shared helpers: decimal texts, splitting, files. Static only.
class Utility {
public:
    Utility() = delete;

    // Decimal text of the int at the address.
    static std::string stringFromInteger(const void* value);
    // Text of the value at the address as a new string the caller releases. Reals use the shortest
    // form of up to six significant digits ("2.5", "3", "1.2e+06"); an unknown type gives "".
    static engine::String* stringFromPrimitiveDataType(const void* value, PrimitiveDataType type);
    // The pieces between occurrences of the separator, empty ends included, as a new array the
    // caller releases. Empty when the separator is empty or does not occur.
    static engine::Array* componentSeparedByString(const std::string& text, const std::string& separator);
    // Reads "(x,y)" (text before the parenthesis ignored, blanks before a number skipped). A piece
    // that is missing or not a number reads as 0.
    static engine::Point pointFromString(const engine::String* text);
    static engine::Point pointFromString(const std::string& text);
    // "(x,y)" as a new string the caller releases.
    static engine::String* stringFromPoint(const engine::Point& point);
    // True when the file opens for reading.
    static bool doesFileExist(const std::string& path);
    // Writes a data tree as property-list XML, replacing the file whole; false on any failure.
    static bool writeDictToFile(const engine::Dictionary* dictionary, const std::string& path);
    // The font size at which the text, wrapped to the box width, fits the box: tries the size, then
    // two less while above 13; the first value of 13 or less is returned without measuring.
    static int sizelabel(int fontSize, const char* fontName, const char* text, engine::Size box);
    // The size of the text on one line in that font; the box plays no part.
    static engine::Size getLabelSize(int fontSize, const char* fontName, const char* text,
                                     engine::Size box = engine::Size());
    static engine::Array* printArray(engine::Array* array) { return array; }
};
