// The saved game's commit note (".save-commit" in the save folder, one file name a line), read at
// start to finish a save the game was stopped in. Only the pending save files the note names become
// the save; every other pending file goes, and nothing outside the save folder changes.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "save/SessionFiles.h"
#include "shell/DeviceHandler.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    DeviceHandler::destroyInstance();
    const std::string folder = SessionFiles::folderPath();
    fuzz::removeTree(folder);
    fuzz::makeFolder(folder);
    const std::string note(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(folder + ".save-commit", note);
    std::set<std::string> saveNames{SessionFiles::kSessionInfo};
    for (int city = 1; city <= 5; ++city) saveNames.insert(SessionFiles::cityFileName(city));
    for (const std::string& name : {std::string(SessionFiles::kSessionInfo), SessionFiles::cityFileName(1)}) {
        fuzz::writeFile(folder + ".pending-" + name, "new " + name);
    }
    fuzz::writeFile(folder + ".pending-stray", "stray");
    fuzz::writeFile(folder + SessionFiles::cityFileName(2), "old city 2");
    fuzz::writeFile(fuzz::cacheDir() + "outside.txt", "outside");
    const auto before = fuzz::snapshot(fuzz::cacheDir());

    SessionFiles::finishInterruptedSave();

    std::set<std::string> named;
    for (std::size_t start = 0; start < note.size();) {
        std::size_t end = std::min(note.find('\n', start), note.size());
        named.insert(note.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& entry : fuzz::listTree(folder)) {
        fuzz::check(saveNames.count(entry) != 0, "only save files stay in the save folder");
        const std::string content = fuzz::readFile(folder + entry);
        if (content == "new " + entry) {
            fuzz::check(named.count(entry) != 0, "a pending file becomes the save only when the note names it");
        } else {
            fuzz::check(entry == SessionFiles::cityFileName(2) && content == "old city 2", "an older save file stays");
        }
    }
    // Outside the save folder nothing changed.
    auto after = fuzz::snapshot(fuzz::cacheDir());
    auto outside = [&](auto list) {
        const std::string prefix = folder.substr(fuzz::cacheDir().size());
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& f) { return f.first.rfind(prefix, 0) == 0; }),
                   list.end());
        return list;
    };
    fuzz::check(outside(before) == outside(after), "nothing outside the save folder changes");
    fuzz::removeTree(folder);
    DeviceHandler::destroyInstance();
    return 0;
}
