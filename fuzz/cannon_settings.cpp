// The cannon act's settings ("CG_Settings.json" in the cache folder): whatever reads is decoded
// into the switches, changed as the screens change it, written whole and read back the same.

#include <cstdint>
#include <string>

#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "shell/CustomDictionary.h"
#include "host/java/DesktopJava.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    // The store finds the cache folder through the Java side.
    static const bool java = [] {
        DesktopJava::getInstance().setCacheFolder(fuzz::cacheDir());
        return DesktopJava::getInstance().install();
    }();
    fuzz::check(java, "the Java side answers the cache folder");
    const std::string path = fuzz::cacheDir() + "CG_Settings.json";
    fuzz::writeFile(path, data, size);
    ScoreAndLevel::destroyInstance();
    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    store->setValueForSet();
    store->formatAndWrite();
    store->completedTutorial();
    store->editLevelCompletion(3);
    if (store->getSettings()) {
        fuzz::check(store->saveSettingsOfCannonGameIntoFile(), "the settings can be written");
        CustomDictionary* back = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
        fuzz::check(back != nullptr, "what was written reads back");
        fuzz::check(back->stringForKey("Setting") == store->getSettings()->stringForKey("Setting"), "Setting kept");
        fuzz::check(back->stringForKey("Tutorial") == "0", "the tutorial is recorded");
        back->release();
    }
    ScoreAndLevel::destroyInstance();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
