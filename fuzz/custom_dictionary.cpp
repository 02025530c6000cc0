// Data files (JSON) read by CustomDictionary: the catalogue, session files, notifications. They read
// as JsonCpp read them; a tree that reads must write back and read again to the same text.

#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "shell/CustomDictionary.h"
#include "support/FuzzSupport.h"
#include "support/JsonCppReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::root() + "data.json";
    fuzz::writeFile(path, data, size);
    fuzz::checkReadsAsJsonCpp(std::string(reinterpret_cast<const char*>(data), size));
    if (CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path)) {
        const std::string copy = fuzz::root() + "copy.json";
        fuzz::check(CustomDictionary::writeDictionaryToFile(tree, copy), "a tree that reads can be written");
        CustomDictionary* again = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(copy);
        fuzz::check(again != nullptr, "what the writer wrote reads back");
        const std::string second = fuzz::root() + "second.json";
        fuzz::check(CustomDictionary::writeDictionaryToFile(again, second), "the copy can be written");
        fuzz::check(fuzz::readFile(copy) == fuzz::readFile(second), "writing is stable");
        again->release();
        tree->release();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
