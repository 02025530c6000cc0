// The user-defaults file in the cache folder. Whatever it loaded must flush and load back the same.

#include <cstdint>
#include <string>

#include "engine/data/UserDefault.h"
#include "support/FuzzSupport.h"

// Loads the input as the settings file, adds one awkward entry, then flushes and reloads to see
// that the entry survives and that a second flush writes identical bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    fuzz::writeFile(engine::UserDefault::getFilePath(), data, size);
    // Drops any instance still in memory, so that getInstance starts from the file just written.
    engine::UserDefault::purgeSharedUserDefault();
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The results are ignored; these calls only run the typed lookups over whatever the input
    // left.
    defaults->getIntegerForKey("level");
    defaults->getStringForKey("userName");
    defaults->getDoubleForKey("lastSync");
    defaults->getBoolForKey("musicOn");
    defaults->setStringForKey("fuzz\tkey\n", "value\\with\nbreaks");
    fuzz::check(defaults->flush(), "the settings flush");
    const std::string written = fuzz::readFile(engine::UserDefault::getFilePath());
    engine::UserDefault::purgeSharedUserDefault();
    engine::UserDefault* again = engine::UserDefault::getInstance();
    fuzz::check(again->getStringForKey("fuzz\tkey\n") == "value\\with\nbreaks", "a flushed value loads back");
    fuzz::check(again->flush(), "the settings flush again");
    // Nothing was set since the reload, so any difference comes from loading and writing alone.
    fuzz::check(fuzz::readFile(engine::UserDefault::getFilePath()) == written, "flushing is stable");
    engine::UserDefault::purgeSharedUserDefault();
    return 0;
}
