// The local-notifications file the game leaves in the cache folder for the desktop Java side.

#include <cstdint>
#include <string>

#include "host/java/LocalNotifications.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    fuzz::writeFile(fuzz::cacheDir() + LocalNotifications::kFileName, data, size);
    fuzz::check(LocalNotifications::schedule(fuzz::cacheDir()) >= 0, "a count of notifications");
    return 0;
}
