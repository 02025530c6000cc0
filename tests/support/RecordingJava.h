#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/jni/JavaCatchAll.h"
#include "host/jni/JavaTypes.h"

// A Java side for tests: every class and static method exists unless a test removes it, every call
// is noted with its class path, name, signature and arguments, and answers are set per method name.
// Unset answers are the type's zero: false, 0, "" (as a non-null string) or nothing.
class RecordingJava : public jni::JavaCatchAll {
public:
    struct Call {
        std::string classPath;
        std::string name;
        std::string signature;
        jni::JavaArgs args;

        std::string text(std::size_t i) const;
        int integer(std::size_t i) const;
        bool flag(std::size_t i) const;
        bool isNull(std::size_t i) const;
    };
    using Handler = std::function<jni::JavaValue(const Call& call)>;

    // Makes a recorder the registry's catch-all; methods registered one by one still answer first.
    static std::shared_ptr<RecordingJava> install();
    void uninstall();

    void setAnswer(const std::string& name, jni::JavaValue value);
    void setHandler(const std::string& name, Handler handler);
    // The class, or one of its methods (any signature), is missing from now on.
    void removeClass(const std::string& classPath);
    void removeMethod(const std::string& classPath, const std::string& name);
    void restoreAll();

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(const std::string& name) const;
    int countOf(const std::string& name) const;
    // The last call of that name, or null.
    const Call* lastCall(const std::string& name) const;
    void clearCalls() { calls_.clear(); }

    bool hasClass(const std::string& classPath) const override;
    bool hasMethod(const jni::MethodKey& key) const override;
    jni::JavaValue call(const jni::MethodKey& key, const jni::JavaArgs& args) override;

private:
    std::vector<Call> calls_;
    std::map<std::string, jni::JavaValue> answers_;
    std::map<std::string, Handler> handlers_;
    std::set<std::string> missingClasses_;
    std::set<std::pair<std::string, std::string>> missingMethods_;
};
