#pragma once

#include <string>

#include "host/jni/JavaTypes.h"

namespace jni {

class JavaEnv;
class JavaVm;

// What native code takes from the engine's side of the Java glue: the VM, and Java strings as text.
class JavaHelper {
public:
    // The process's VM, or null once cleared (tests of "no VM").
    static JavaVm* getJavaVm();
    static void setJavaVm(JavaVm* vm);

    // UTF-8 text of a Java string; empty for null.
    static std::string toStdString(JavaEnv* env, StringRef string);
};

// The engine's own Java activity, which the game extends with two methods.
inline constexpr const char* kEngineActivityClassPath = "org/lanternbay/engine/EngineActivity";

}  // namespace jni
