#pragma once

#include <string>

#include "host/jni/JavaTypes.h"

// Analytics events as JSON lines {"method": ..., "args": [...]} appended to a file.
class AnalyticsLog {
public:
    void setFile(const std::string& path) { path_ = path; }
    const std::string& getFile() const { return path_; }
    bool record(const std::string& method, const jni::JavaArgs& args);

private:
    std::string path_;
};
