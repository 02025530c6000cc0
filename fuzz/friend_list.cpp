// The friend list the Java side writes into the cache folder. Every friend kept must have a text id
// fit for a picture's file name and a text name.

#include <cstdint>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "net/FacebookHandler.h"
#include "net/SafeName.h"
#include "shell/CustomDictionary.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::cacheDir() + "FbFriendList.json";
    fuzz::writeFile(path, data, size);
    if (CustomDictionary* list = FacebookHandler::readFriendList(path)) {
        auto* friends = list->objectForKeyAs<engine::Array>("data");
        fuzz::check(friends != nullptr, "a read list always has its friends");
        for (engine::Ref* item : *friends) {
            auto* entry = dynamic_cast<engine::Dictionary*>(item);
            fuzz::check(entry != nullptr, "every friend is a dictionary");
            auto* id = entry->objectForKeyAs<engine::String>("id");
            fuzz::check(id && SafeName::isFileName(id->getString()), "every id can name a file");
            fuzz::check(entry->objectForKeyAs<engine::String>("name") != nullptr, "every friend has a name");
        }
        list->release();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
