#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "host/jni/JavaCatchAll.h"
#include "host/jni/JavaTypes.h"

namespace jni {

// The Java side as the environment sees it: C++ functions keyed by class path, method name and
// signature. A class exists while it has at least one method (or the catch-all knows it).
class JavaRegistry {
public:
    static JavaRegistry& shared();

    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        JavaFunction function);
    bool unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    void unregisterClass(const std::string& classPath);
    // Drops every method and the catch-all.
    void clear();

    // Consulted after the registered methods; null removes it.
    void setCatchAll(std::shared_ptr<JavaCatchAll> catchAll);
    std::shared_ptr<JavaCatchAll> getCatchAll() const;

    bool hasClass(const std::string& classPath) const;
    bool hasMethod(const MethodKey& key) const;
    // Runs the method; nullopt when it is missing. The function may change the registry.
    std::optional<JavaValue> call(const MethodKey& key, const JavaArgs& args) const;
    std::vector<MethodKey> registeredMethods() const;

    // A stable id for a key, valid for the whole run.
    MethodId intern(const MethodKey& key);

private:
    mutable std::mutex mutex_;
    std::map<MethodKey, std::shared_ptr<JavaFunction>> methods_;
    std::shared_ptr<JavaCatchAll> catchAll_;
    std::set<MethodKey> interned_;
};

}  // namespace jni
