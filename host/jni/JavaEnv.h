#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/jni/JavaArg.h"
#include "host/jni/JavaObject.h"
#include "host/jni/JavaTypes.h"

namespace jni {

class JavaRegistry;

// A thread's environment: finds classes and static methods, makes the calls, and owns the local
// references it hands out. The native side deletes what it no longer needs, as a thread attached
// to the VM for good must: nothing here is freed behind its back.
class JavaEnv {
public:
    explicit JavaEnv(JavaRegistry& registry);
    JavaEnv(const JavaEnv&) = delete;
    JavaEnv& operator=(const JavaEnv&) = delete;
    ~JavaEnv();

    int getVersion() const { return kJavaVersion1_6; }

    // Null when no such class or method exists; neither leaves an exception pending.
    ClassRef findClass(const char* classPath);
    MethodId getStaticMethodId(ClassRef classRef, const char* name, const char* signature);

    // Static calls by return type; the arguments must match the method's signature.
    template <class... A>
    void callStaticVoidMethod(ClassRef c, MethodId m, A... args) {
        callStaticVoidMethodList(c, m, {JavaArg(args)...});
    }
    template <class... A>
    JavaBoolean callStaticBooleanMethod(ClassRef c, MethodId m, A... args) {
        return callStaticBooleanMethodList(c, m, {JavaArg(args)...});
    }
    template <class... A>
    std::int32_t callStaticIntMethod(ClassRef c, MethodId m, A... args) {
        return callStaticIntMethodList(c, m, {JavaArg(args)...});
    }
    template <class... A>
    std::int64_t callStaticLongMethod(ClassRef c, MethodId m, A... args) {
        return callStaticLongMethodList(c, m, {JavaArg(args)...});
    }
    template <class... A>
    ObjectRef callStaticObjectMethod(ClassRef c, MethodId m, A... args) {
        return callStaticObjectMethodList(c, m, {JavaArg(args)...});
    }

    void callStaticVoidMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args);
    JavaBoolean callStaticBooleanMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args);
    std::int32_t callStaticIntMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args);
    std::int64_t callStaticLongMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args);
    ObjectRef callStaticObjectMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args);

    // Strings: made from UTF-8, read back as UTF-8 (pinned until released), measured in UTF-16 units.
    StringRef newStringUtf(const char* utf8);
    std::int32_t getStringLength(StringRef string);
    std::int32_t getStringUtfLength(StringRef string);
    const char* getStringUtfChars(StringRef string, JavaBoolean* isCopy);
    void releaseStringUtfChars(StringRef string, const char* chars);

    ObjectRef newLocalRef(ObjectRef object);
    void deleteLocalRef(ObjectRef object);

    // Set when a call was refused (bad reference, arguments not matching the signature).
    bool exceptionCheck() const { return pendingException_.has_value(); }
    void exceptionClear() { pendingException_.reset(); }
    void exceptionDescribe() const;

    // Bookkeeping that tests check for leaks.
    std::size_t localRefCount() const { return locals_.size(); }
    std::size_t pinnedCharsCount() const { return pinned_.size(); }

private:
    std::optional<JavaValue> invoke(ClassRef classRef, MethodId method, char callForm,
                                    const std::vector<JavaArg>& args);
    ObjectRef addLocal(JavaObject object);
    const JavaObject* resolve(ObjectRef object, const char* what);
    void fail(const std::string& message);

    JavaRegistry& registry_;
    std::unordered_map<const JavaObject*, std::unique_ptr<JavaObject>> locals_;
    std::unordered_map<const char*, std::unique_ptr<char[]>> pinned_;
    std::optional<std::string> pendingException_;
};

}  // namespace jni
