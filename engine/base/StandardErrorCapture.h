#pragma once

#include <cstdio>

namespace engine {

// While alive, what is written to the process's standard error (by libraries that print their own
// complaints, such as a sound system without a device) is held back; at the end of the scope it
// goes to the debug log, line by line. Lines of our own log written meanwhile go the same way, so a
// capture spans one library call, not a frame.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

private:
    int saved_ = -1;
    std::FILE* held_ = nullptr;
};

}  // namespace engine
