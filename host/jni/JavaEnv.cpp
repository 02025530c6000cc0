/*
 * Stands in for the JNI environment: native code looks up a class and a static method here, calls
 * it with typed arguments and gets a plain value or a local reference back. The typed call methods
 * go through invoke, which checks the call against the method's signature, converts the arguments
 * and asks the registry for the answer. References are addresses of objects owned by locals_, and
 * handed-out characters are owned by pinned_, until the caller releases them. Refused operations
 * go through fail, which leaves a pending message; the caller sees only 0 or null and has to ask
 * exceptionCheck to tell that from a real answer.
 */
#include "host/jni/JavaEnv.h"

#include <cstring>

#include "engine/base/Log.h"
#include "host/jni/JavaRegistry.h"
#include "host/jni/JavaSignature.h"
#include "host/jni/JavaStringCodec.h"

namespace jni {

namespace {

// Used for the message about a wrong call form; 'L', the form of object calls, falls to the
// default.
const char* callFormName(char form) {
    switch (form) {
        case 'V': return "void";
        case 'Z': return "boolean";
        case 'I': return "int";
        case 'J': return "long";
        default: return "object";
    }
}

// Long is left out, so a 64-bit argument is refused for an int parameter instead of being cut.
bool isInteger(JavaArg::Kind kind) { return kind == JavaArg::Kind::Int || kind == JavaArg::Kind::Boolean; }
// Float and double arguments may stand in for each other; invoke converts to the parameter's type.
bool isReal(JavaArg::Kind kind) { return kind == JavaArg::Kind::Float || kind == JavaArg::Kind::Double; }

}  // namespace

// Only a reference is kept, so the registry must outlive this environment.
JavaEnv::JavaEnv(JavaRegistry& registry) : registry_(registry) {}

// Objects and characters still held are freed here, so no reference or pinned pointer may be used
// afterwards.
JavaEnv::~JavaEnv() = default;

// A later failure replaces the message of an earlier one. The message stays until exceptionClear,
// even when later calls succeed.
void JavaEnv::fail(const std::string& message) {
    engine::log("java: %s", message.c_str());
    pendingException_ = message;
}

void JavaEnv::exceptionDescribe() const {
    if (pendingException_) engine::log("java: pending exception: %s", pendingException_->c_str());
}

// The object sits on the heap, so its address stays valid as a reference while the map grows. That
// address is also the map key and has to be taken before ownership moves into the map.
ObjectRef JavaEnv::addLocal(JavaObject object) {
    auto owned = std::make_unique<JavaObject>(std::move(object));
    ObjectRef ref = owned.get();
    locals_.emplace(ref, std::move(owned));
    return ref;
}

// The pointer is looked up among the live references before it is followed. Null gives null
// without a pending message, while a reference not in the map is reported, with the second
// argument naming its role.
const JavaObject* JavaEnv::resolve(ObjectRef object, const char* what) {
    if (!object) return nullptr;
    auto it = locals_.find(object);
    if (it == locals_.end()) {
        fail(std::string("use of a reference that is not live (") + what + ")");
        return nullptr;
    }
    return it->second.get();
}

// Each successful call creates a new local reference, even for the same class, and the caller has
// to delete each one.
ClassRef JavaEnv::findClass(const char* classPath) {
    if (!classPath || !registry_.hasClass(classPath)) return nullptr;
    return addLocal(JavaObject::makeClass(classPath));
}

// The registry is asked before interning, so an unknown method gets no id. The id is not a local
// reference and needs no delete.
MethodId JavaEnv::getStaticMethodId(ClassRef classRef, const char* name, const char* signature) {
    const JavaObject* cls = resolve(classRef, "class");
    if (!cls || !cls->isClass() || !name || !signature) return nullptr;
    MethodKey key{cls->classPath(), name, signature};
    if (!registry_.hasMethod(key)) return nullptr;
    return registry_.intern(key);
}

// Checks run from the cheapest to the arguments: class, owner, signature, return form, count, then
// types. The registry is called only when all of them pass. An empty result means that a message
// is pending, and the typed callers turn it into 0 or null.
std::optional<JavaValue> JavaEnv::invoke(ClassRef classRef, MethodId method, char callForm,
                                         const std::vector<JavaArg>& args) {
    const JavaObject* cls = resolve(classRef, "class");
    if (!cls || !cls->isClass() || !method) {
        fail("static call without a class or a method id");
        return std::nullopt;
    }
    // An id carries its class path, so using it with another class reference is caught here.
    if (cls->classPath() != method->classPath) {
        fail("method " + method->name + " called on " + cls->classPath() + ", it belongs to " +
             method->classPath);
        return std::nullopt;
    }
    auto signature = JavaSignature::parse(method->signature);
    if (!signature) {
        fail("malformed signature " + method->signature + " of " + method->name);
        return std::nullopt;
    }
    char returnType = signature->returnType();
    if (returnType != callForm) {
        fail(std::string(callFormName(callForm)) + " call of " + method->name + method->signature);
        return std::nullopt;
    }
    const auto& params = signature->parameters();
    if (params.size() != args.size()) {
        fail(method->name + method->signature + " called with " + std::to_string(args.size()) + " arguments");
        return std::nullopt;
    }
    // A value is added even when its type is wrong; the check after the switch then drops the
    // whole call, so the Java side does not see it.
    JavaArgs values;
    values.reserve(args.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const JavaArg& arg = args[i];
        bool ok = true;
        switch (params[i]) {
            case 'Z':
                ok = isInteger(arg.kind());
                // Any non-zero integer counts as true, so an int argument of 2 arrives as true.
                values.emplace_back(arg.integer() != 0);
                break;
            // The small integer types reach the Java side as 32-bit values as well.
            case 'B': case 'C': case 'S': case 'I':
                ok = isInteger(arg.kind());
                values.emplace_back(static_cast<std::int32_t>(arg.integer()));
                break;
            case 'J':
                // An int is not widened: passing 5 for a long parameter is refused, 5LL is
                // accepted.
                ok = arg.kind() == JavaArg::Kind::Long;
                values.emplace_back(arg.integer());
                break;
            case 'F':
                ok = isReal(arg.kind());
                values.emplace_back(static_cast<float>(arg.real()));
                break;
            case 'D':
                ok = isReal(arg.kind());
                values.emplace_back(arg.real());
                break;
            default: {
                ok = arg.kind() == JavaArg::Kind::Object;
                // Null fits any object parameter and arrives as the empty value. With a wrong kind
                // the same value is only a filler, since ok is already false.
                if (!ok || !arg.object()) {
                    values.emplace_back(std::monostate{});
                    break;
                }
                const JavaObject* object = resolve(arg.object(), "argument");
                // resolve has already left its message, so nothing more is reported.
                if (!object) return std::nullopt;
                // Only strings carry their content across, converted to UTF-8. Other live objects
                // arrive as the empty value, the same as null.
                if (signature->isStringParameter(i)) {
                    ok = object->isString();
                    values.emplace_back(ok ? JavaStringCodec::encodeUtf8(object->chars()) : std::string());
                } else {
                    values.emplace_back(std::monostate{});
                }
                break;
            }
        }
        if (!ok) {
            fail("argument " + std::to_string(i + 1) + " of " + method->name + method->signature +
                 " does not match its type");
            return std::nullopt;
        }
    }
    auto result = registry_.call(*method, values);
    // The id was valid when it was handed out, so no answer here means the registry no longer has
    // the method.
    if (!result) fail("method " + method->name + method->signature + " is gone from " + method->classPath);
    return result;
}

void JavaEnv::callStaticVoidMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args) {
    invoke(c, m, 'V', args);
}

// An int answer is accepted too, non-zero meaning true. The method id can be used in the message
// below because invoke gives no result for a null one.
JavaBoolean JavaEnv::callStaticBooleanMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args) {
    auto result = invoke(c, m, 'Z', args);
    if (!result) return 0;
    if (auto* b = std::get_if<bool>(&*result)) return *b ? 1 : 0;
    if (auto* i = std::get_if<std::int32_t>(&*result)) return *i != 0 ? 1 : 0;
    fail("boolean method " + m->name + " answered another type");
    return 0;
}

std::int32_t JavaEnv::callStaticIntMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args) {
    auto result = invoke(c, m, 'I', args);
    if (!result) return 0;
    if (auto* i = std::get_if<std::int32_t>(&*result)) return *i;
    if (auto* b = std::get_if<bool>(&*result)) return *b ? 1 : 0;
    fail("int method " + m->name + " answered another type");
    return 0;
}

// A 32-bit answer is widened, but unlike in the int call a bool is refused.
std::int64_t JavaEnv::callStaticLongMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args) {
    auto result = invoke(c, m, 'J', args);
    if (!result) return 0;
    if (auto* l = std::get_if<std::int64_t>(&*result)) return *l;
    if (auto* i = std::get_if<std::int32_t>(&*result)) return *i;
    fail("long method " + m->name + " answered another type");
    return 0;
}

// An empty answer is a plain Java null and leaves no message. A text becomes a new local reference
// that the caller must delete.
ObjectRef JavaEnv::callStaticObjectMethodList(ClassRef c, MethodId m, const std::vector<JavaArg>& args) {
    auto result = invoke(c, m, 'L', args);
    if (!result || std::holds_alternative<std::monostate>(*result)) return nullptr;
    if (auto* s = std::get_if<std::string>(&*result)) return newStringUtf(s->c_str());
    fail("object method " + m->name + " answered a value that is not an object");
    return nullptr;
}

StringRef JavaEnv::newStringUtf(const char* utf8) {
    if (!utf8) return nullptr;
    return addLocal(JavaObject::makeString(JavaStringCodec::decodeUtf8(utf8)));
}

// Counts UTF-16 units, whereas getStringUtfLength counts UTF-8 bytes without a terminator: "é"
// gives 1 here and 2 there. Both give 0 for null or for an object that is not a string.
std::int32_t JavaEnv::getStringLength(StringRef string) {
    const JavaObject* object = resolve(string, "string");
    return object && object->isString() ? static_cast<std::int32_t>(object->chars().size()) : 0;
}

std::int32_t JavaEnv::getStringUtfLength(StringRef string) {
    const JavaObject* object = resolve(string, "string");
    if (!object || !object->isString()) return 0;
    return static_cast<std::int32_t>(JavaStringCodec::encodeUtf8(object->chars()).size());
}

// The characters are a separate copy, so they stay valid after the string's reference is deleted,
// until releaseStringUtfChars gets this same pointer. isCopy is written only on success.
const char* JavaEnv::getStringUtfChars(StringRef string, JavaBoolean* isCopy) {
    const JavaObject* object = resolve(string, "string");
    if (!object || !object->isString()) return nullptr;
    std::string utf8 = JavaStringCodec::encodeUtf8(object->chars());
    auto buffer = std::make_unique<char[]>(utf8.size() + 1);
    // The extra byte takes the terminator along.
    std::memcpy(buffer.get(), utf8.c_str(), utf8.size() + 1);
    const char* chars = buffer.get();
    pinned_.emplace(chars, std::move(buffer));
    if (isCopy) *isCopy = 1;
    return chars;
}

// The pointer alone identifies the buffer; the string is not looked at. Null is ignored, and a
// second release of the same pointer is reported.
void JavaEnv::releaseStringUtfChars(StringRef, const char* chars) {
    if (chars && pinned_.erase(chars) == 0) fail("release of characters that were not handed out");
}

// Copies the object, so the two references live independently: deleting one leaves the other
// usable.
ObjectRef JavaEnv::newLocalRef(ObjectRef object) {
    const JavaObject* resolved = resolve(object, "reference");
    return resolved ? addLocal(*resolved) : nullptr;
}

// Deleting null does nothing, while deleting a reference that is no longer held leaves a pending
// message.
void JavaEnv::deleteLocalRef(ObjectRef object) {
    if (!object) return;
    if (locals_.erase(object) == 0) fail("delete of a reference that is not live");
}

}  // namespace jni
