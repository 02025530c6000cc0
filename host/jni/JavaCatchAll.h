#pragma once

#include "host/jni/JavaTypes.h"

namespace jni {

// Answers for classes and methods that nobody registered one by one: the recording Java side of
// the tests answers every call this way and notes it.
class JavaCatchAll {
public:
    virtual ~JavaCatchAll() = default;
    virtual bool hasClass(const std::string& classPath) const = 0;
    virtual bool hasMethod(const MethodKey& key) const = 0;
    virtual JavaValue call(const MethodKey& key, const JavaArgs& args) = 0;
};

}  // namespace jni
