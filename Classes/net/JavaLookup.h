#pragma once

#include "host/jni/JavaTypes.h"

namespace jni {
class JavaEnv;
}

// What a successful lookup hands the caller: the thread's environment, a local reference to the
// class (the caller deletes it after the call) and the static method's id.
struct JavaMethodInfo {
    jni::JavaEnv* env = nullptr;
    jni::ClassRef classRef = nullptr;
    jni::MethodId methodId = nullptr;
};

// Finds a static Java method at every call, the way an attached native thread must: environment at
// version 1.4, attach, class by path, method by name and signature. Any step failing fails the lookup.
class JavaLookup {
public:
    static bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature);
    // The engine activity's twin.
    static bool getActivityMethodInfo(JavaMethodInfo& info, const char* name, const char* signature);
    // The twin with the main class fixed, for the social-network calls.
    static bool getMainClassMethodInfo(JavaMethodInfo& info, const char* name, const char* signature);
};
