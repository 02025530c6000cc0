#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "host/jni/JavaEnv.h"

namespace jni {

class JavaRegistry;

// The process's VM: hands each attached thread its environment. The thread that creates the VM
// starts attached, as the thread that creates a Java VM is; other threads attach themselves.
class JavaVm {
public:
    static JavaVm& shared();
    explicit JavaVm(JavaRegistry& registry);
    JavaVm(const JavaVm&) = delete;
    JavaVm& operator=(const JavaVm&) = delete;

    // kJavaOk with the thread's environment; kJavaDetached for a thread that is not attached;
    // kJavaVersionUnsupported for a version this VM does not speak.
    int getEnv(JavaEnv** env, int version);
    // Attaches the calling thread (a no-op when it already is); args are ignored.
    int attachCurrentThread(JavaEnv** env, void* args);
    int detachCurrentThread();

    // For tests of the bridge's failure paths: attaching answers kJavaError while refused.
    void setAttachRefused(bool refused);

private:
    JavaRegistry& registry_;
    std::mutex mutex_;
    std::map<std::thread::id, std::unique_ptr<JavaEnv>> envs_;
    bool attachRefused_ = false;
};

}  // namespace jni
