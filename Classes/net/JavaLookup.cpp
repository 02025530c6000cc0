/*
 * Resolves a static Java method into the environment, class reference and method id that a call
 * needs. The three public functions share lookUp and differ only in where the class path comes
 * from. Classes and method ids are not kept, so each call repeats the full search.
 */
#include "net/JavaLookup.h"

#include "host/jni/JavaEnv.h"
#include "host/jni/JavaHelper.h"
#include "engine/base/Log.h"
#include "host/jni/JavaVm.h"
#include "net/JavaBridge.h"

namespace {

// The environment of the thread that made the last lookup; the bridge keeps nothing else.
jni::JavaEnv* lastEnv = nullptr;

bool lookUp(JavaMethodInfo& info, const char* classPath, const char* name, const char* signature) {
    // Cleared first, so that a failed lookup leaves nulls and no reference from an earlier use.
    info = JavaMethodInfo{};
    jni::JavaVm* vm = jni::JavaHelper::getJavaVm();
    if (!vm) return false;
    jni::JavaEnv* env = nullptr;
    if (vm->getEnv(&env, jni::kJavaVersion1_4) != jni::kJavaOk || !env) {
        engine::log("java: no environment for this thread (%s)", name);
        return false;
    }
    lastEnv = env;
    if (vm->attachCurrentThread(&env, nullptr) < 0 || !env) {
        engine::log("java: attaching the thread failed (%s)", name);
        return false;
    }
    jni::ClassRef classRef = env->findClass(classPath);
    if (!classRef) {
        engine::log("java: class %s not found (%s)", classPath, name);
        return false;
    }
    jni::MethodId methodId = env->getStaticMethodId(classRef, name, signature);
    if (!methodId) {
        engine::log("java: static method %s%s not found in %s", name, signature, classPath);
        // The class was found but the caller will not receive it, so its reference is given up
        // here.
        env->deleteLocalRef(classRef);
        return false;
    }
    // Filled only once every step has succeeded; from here the class reference belongs to the
    // caller.
    info.env = env;
    info.classRef = classRef;
    info.methodId = methodId;
    return true;
}

}  // namespace

bool JavaLookup::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* name,
                                     const char* signature) {
    return lookUp(info, classPath, name, signature);
}

bool JavaLookup::getActivityMethodInfo(JavaMethodInfo& info, const char* name, const char* signature) {
    return lookUp(info, kEngineActivityClassPath, name, signature);
}

bool JavaLookup::getMainClassMethodInfo(JavaMethodInfo& info, const char* name, const char* signature) {
    return lookUp(info, kMainClassPath, name, signature);
}
