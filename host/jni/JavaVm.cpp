/*
 * Maps each attached thread to an environment that the VM owns. A mutex guards the map and the
 * refusal flag, so threads may attach and detach concurrently.
 */
#include "host/jni/JavaVm.h"

#include "host/jni/JavaRegistry.h"

namespace jni {

JavaVm& JavaVm::shared() {
    static JavaVm vm(JavaRegistry::shared());
    return vm;
}

JavaVm::JavaVm(JavaRegistry& registry) : registry_(registry) {
    envs_.emplace(std::this_thread::get_id(), std::make_unique<JavaEnv>(registry_));
}

int JavaVm::getEnv(JavaEnv** env, int version) {
    // Cleared first, so the caller sees null on each failing path.
    if (env) *env = nullptr;
    switch (version) {
        case kJavaVersion1_1: case kJavaVersion1_2: case kJavaVersion1_4: case kJavaVersion1_6:
        case kJavaVersion1_8:
            break;
        default:
            return kJavaVersionUnsupported;
    }
    std::lock_guard lock(mutex_);
    auto it = envs_.find(std::this_thread::get_id());
    if (it == envs_.end()) return kJavaDetached;
    if (env) *env = it->second.get();
    return kJavaOk;
}

int JavaVm::attachCurrentThread(JavaEnv** env, void*) {
    if (env) *env = nullptr;
    std::lock_guard lock(mutex_);
    // Refusal comes before the lookup, so it also applies to a thread that is already attached.
    if (attachRefused_) return kJavaError;
    auto& slot = envs_[std::this_thread::get_id()];
    if (!slot) slot = std::make_unique<JavaEnv>(registry_);
    if (env) *env = slot.get();
    return kJavaOk;
}

int JavaVm::detachCurrentThread() {
    std::lock_guard lock(mutex_);
    // Erasing destroys the environment, so a pointer the thread got earlier must not be used after
    // this.
    return envs_.erase(std::this_thread::get_id()) ? kJavaOk : kJavaDetached;
}

void JavaVm::setAttachRefused(bool refused) {
    std::lock_guard lock(mutex_);
    attachRefused_ = refused;
}

}  // namespace jni
