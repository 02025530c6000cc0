#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The vocabulary of the JNI-shaped layer: references, method ids, values and status codes.
namespace jni {

class JavaObject;
// A local reference handed out by an environment; null means "none", as in JNI.
using ObjectRef = JavaObject*;
using ClassRef = ObjectRef;
using StringRef = ObjectRef;

// A static method is known by its class path, name and signature.
struct MethodKey {
    std::string classPath;
    std::string name;
    std::string signature;
    auto operator<=>(const MethodKey&) const = default;
};
// Method ids stay valid for the whole run; null when the method is missing.
using MethodId = const MethodKey*;

using JavaBoolean = std::uint8_t;

constexpr int kJavaOk = 0;
constexpr int kJavaError = -1;
constexpr int kJavaDetached = -2;
constexpr int kJavaVersionUnsupported = -3;

constexpr int kJavaVersion1_1 = 0x00010001;
constexpr int kJavaVersion1_2 = 0x00010002;
constexpr int kJavaVersion1_4 = 0x00010004;
constexpr int kJavaVersion1_6 = 0x00010006;
constexpr int kJavaVersion1_8 = 0x00010008;

// What a Java-side function receives and answers. Strings travel as UTF-8; a null reference and a
// void result are both monostate.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
using JavaArgs = std::vector<JavaValue>;
using JavaFunction = std::function<JavaValue(const JavaArgs&)>;

}  // namespace jni
