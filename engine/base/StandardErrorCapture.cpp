/*
 * Points the standard error descriptor at a temporary file for the object's lifetime, then
 * restores it and logs what was collected. If setup fails, held_ stays null and the destructor
 * does nothing.
 */
#include "engine/base/StandardErrorCapture.h"

#include <unistd.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

StandardErrorCapture::StandardErrorCapture() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (!held_) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
        std::fclose(held_);
        held_ = nullptr;
    }
}

StandardErrorCapture::~StandardErrorCapture() {
    if (!held_) return;
    // Pushes buffered text into the temporary file before the descriptor is restored, and logging
    // starts only after that.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::rewind(held_);
    std::string line;
    for (int c; (c = std::fgetc(held_)) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        if (!line.empty()) logDebug("%s", line.c_str());
        line.clear();
    }
    if (!line.empty()) logDebug("%s", line.c_str());
    std::fclose(held_);
}

}  // namespace engine
