/*
 * Lends native code the current VM and copies Java strings into std::string. A VM set by hand,
 * even a null one, takes the place of the shared VM.
 */
#include "host/jni/JavaHelper.h"

#include "host/jni/JavaEnv.h"
#include "host/jni/JavaVm.h"

namespace jni {

namespace {

// The flag tells "set to null" from "not set yet", which the pointer alone could not.
struct VmSlot {
    bool set = false;
    JavaVm* vm = nullptr;
};

VmSlot& slot() {
    static VmSlot s;
    return s;
}

}  // namespace

JavaVm* JavaHelper::getJavaVm() {
    VmSlot& s = slot();
    return s.set ? s.vm : &JavaVm::shared();
}

void JavaHelper::setJavaVm(JavaVm* vm) {
    slot().set = true;
    slot().vm = vm;
}

std::string JavaHelper::toStdString(JavaEnv* env, StringRef string) {
    if (!env || !string) return {};
    const char* chars = env->getStringUtfChars(string, nullptr);
    if (!chars) return {};
    std::string text(chars);
    env->releaseStringUtfChars(string, chars);
    return text;
}

}  // namespace jni
