#pragma once

#include <cstddef>
#include <cstdint>

#include "host/jni/JavaTypes.h"

namespace jni {

// One argument of a static call as the native caller passes it: a primitive or a reference. The
// environment checks it against the method's signature before the Java side sees it.
class JavaArg {
public:
    enum class Kind { Boolean, Int, Long, Float, Double, Object };

    JavaArg(bool value) : kind_(Kind::Boolean), integer_(value ? 1 : 0) {}
    JavaArg(int value) : kind_(Kind::Int), integer_(value) {}
    JavaArg(long value) : kind_(Kind::Long), integer_(value) {}
    JavaArg(long long value) : kind_(Kind::Long), integer_(value) {}
    JavaArg(float value) : kind_(Kind::Float), real_(value) {}
    JavaArg(double value) : kind_(Kind::Double), real_(value) {}
    JavaArg(ObjectRef object) : kind_(Kind::Object), object_(object) {}
    JavaArg(std::nullptr_t) : kind_(Kind::Object), object_(nullptr) {}

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return integer_; }
    double real() const { return real_; }
    ObjectRef object() const { return object_; }

private:
    Kind kind_;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    ObjectRef object_ = nullptr;
};

}  // namespace jni
