/*
 * Makes the screenshot folder under the build directory; one already there is kept.
 */
#include "support/DialogShots.h"

#include <filesystem>

std::string dialogShotFolder() {
    const std::string folder = std::string(TEMBOLARIA_BINARY_DIR) + "/dialog-shots/";
    std::filesystem::create_directories(folder);
    return folder;
}
