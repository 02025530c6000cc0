// The device identity file ("DeviceId.txt" in the cache folder), read by the desktop Java side and
// by the game. An identity either side keeps becomes part of file names and server requests.

#include <cstdint>
#include <string>

#include "engine/data/FileUtils.h"
#include "host/java/DeviceIdentity.h"
#include "shell/DeviceHandler.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    fuzz::writeFile(fuzz::cacheDir() + DeviceIdentity::kFileName, data, size);

    const std::string javaSide = DeviceIdentity::read(fuzz::cacheDir());
    fuzz::check(javaSide.empty() || DeviceIdentity::isValid(javaSide), "the Java side keeps only a valid identity");

    DeviceHandler::destroyInstance();
    const std::string game = DeviceHandler::getInstance()->getDeviceID();
    fuzz::check(game.size() <= DeviceHandler::kMaxDeviceIdLength, "the game's identity is short");
    fuzz::check(game.empty() || engine::FileUtils::isSafeFileName(game), "the game's identity can name a file");
    DeviceHandler::destroyInstance();
    return 0;
}
