#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Ref;
class Array;
class Dictionary;

// Reads XML and binary property lists (libplist) into the engine's containers: dictionaries keep
// the file's key order, arrays stay arrays, and every leaf becomes a String: integers in decimal,
// reals as "%f", booleans "1" / "0", dates as UTC "YYYY-MM-DDTHH:MM:SSZ", data as base64.
// Anything unreadable answers null: so do lists nested too deep, dictionary keys holding U+0000, and
// files above the size cap.
class PropertyList {
public:
    static constexpr std::size_t kDefaultMostFileSize = 32u << 20;


    // The root of the list, autoreleased. A relative name is a file of the package (FileUtils).
    static Ref* createWithContentsOfFile(const std::string& name);
    static Ref* createWithData(const void* data, std::size_t size);
    // The same, with one reference owned by the caller.
    static Ref* createRetainedWithData(const void* data, std::size_t size);

    // Null also when the root is not of that kind.
    static Dictionary* dictionaryWithContentsOfFile(const std::string& path);
    static Dictionary* dictionaryWithData(const void* data, std::size_t size);
    static Array* arrayWithContentsOfFile(const std::string& path);

    // Files above this size are refused unread (a setting; the default is far above any list of ours).
    static void setMostFileSize(std::size_t bytes);
    static std::size_t getMostFileSize();
};

}  // namespace engine
