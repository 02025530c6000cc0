/*
 * Keeps C++ functions that stand for static Java methods and finds them by class path, name and
 * signature. Lookups try the registered methods first and then the catch-all. One mutex guards the
 * shared state, but it is released before a function or the catch-all runs, so both may come back
 * into the registry.
 */
#include "host/jni/JavaRegistry.h"

namespace jni {

JavaRegistry& JavaRegistry::shared() {
    static JavaRegistry registry;
    return registry;
}

void JavaRegistry::registerMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature, JavaFunction function) {
    std::lock_guard lock(mutex_);
    // Registering the same key again replaces the function; a call already running keeps the old
    // one alive through its own shared pointer.
    methods_[MethodKey{classPath, name, signature}] = std::make_shared<JavaFunction>(std::move(function));
}

bool JavaRegistry::unregisterMethod(const std::string& classPath, const std::string& name,
                                    const std::string& signature) {
    std::lock_guard lock(mutex_);
    return methods_.erase(MethodKey{classPath, name, signature}) > 0;
}

void JavaRegistry::unregisterClass(const std::string& classPath) {
    std::lock_guard lock(mutex_);
    std::erase_if(methods_, [&](const auto& entry) { return entry.first.classPath == classPath; });
}

void JavaRegistry::clear() {
    std::lock_guard lock(mutex_);
    methods_.clear();
    // The interned keys stay, because callers may still hold MethodIds that point into them.
    catchAll_.reset();
}

void JavaRegistry::setCatchAll(std::shared_ptr<JavaCatchAll> catchAll) {
    std::lock_guard lock(mutex_);
    catchAll_ = std::move(catchAll);
}

std::shared_ptr<JavaCatchAll> JavaRegistry::getCatchAll() const {
    std::lock_guard lock(mutex_);
    return catchAll_;
}

bool JavaRegistry::hasClass(const std::string& classPath) const {
    std::shared_ptr<JavaCatchAll> catchAll;
    {
        std::lock_guard lock(mutex_);
        // Keys sort by class path first, and empty strings sort before all others, so this lands
        // on the class's first method if it has one.
        auto it = methods_.lower_bound(MethodKey{classPath, {}, {}});
        if (it != methods_.end() && it->first.classPath == classPath) return true;
        catchAll = catchAll_;
    }
    return catchAll && catchAll->hasClass(classPath);
}

bool JavaRegistry::hasMethod(const MethodKey& key) const {
    std::shared_ptr<JavaCatchAll> catchAll;
    {
        std::lock_guard lock(mutex_);
        if (methods_.count(key)) return true;
        catchAll = catchAll_;
    }
    return catchAll && catchAll->hasMethod(key);
}

std::optional<JavaValue> JavaRegistry::call(const MethodKey& key, const JavaArgs& args) const {
    std::shared_ptr<JavaFunction> function;
    std::shared_ptr<JavaCatchAll> catchAll;
    {
        std::lock_guard lock(mutex_);
        auto it = methods_.find(key);
        // Sharing ownership keeps the function alive even if it unregisters itself while it runs.
        if (it != methods_.end()) function = it->second;
        catchAll = catchAll_;
    }
    // Called outside the lock: a Java method may register or unregister others.
    if (function) return (*function)(args);
    if (catchAll && catchAll->hasMethod(key)) return catchAll->call(key, args);
    return std::nullopt;
}

std::vector<MethodKey> JavaRegistry::registeredMethods() const {
    std::lock_guard lock(mutex_);
    std::vector<MethodKey> keys;
    keys.reserve(methods_.size());
    for (const auto& entry : methods_) keys.push_back(entry.first);
    return keys;
}

MethodId JavaRegistry::intern(const MethodKey& key) {
    std::lock_guard lock(mutex_);
    // Set nodes do not move on insertion and nothing erases them, so the address stays good. An
    // equal key gets the same pointer back.
    return &*interned_.insert(key).first;
}

}  // namespace jni
