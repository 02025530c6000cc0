#pragma once

#include <string>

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
    // True when the file opens for reading.
    static bool doesFileExist(const std::string& path);
    // Writes a data tree as property-list XML, replacing the file whole; false on any failure.
    static bool writeDictToFile(const engine::Dictionary* dictionary, const std::string& path);
    static engine::Array* printArray(engine::Array* array) { return array; }
};
