/*
 * Stands in for the Java side: call() notes each call, then answers from the method's handler,
 * else its set answer, else a zero chosen by the signature's return type. Removed classes and
 * methods change only what hasClass() and hasMethod() report; call() does not look at them.
 */
#include "support/RecordingJava.h"

#include "host/jni/JavaRegistry.h"
#include "host/jni/JavaSignature.h"

namespace {

template <class T>
T valueAs(const jni::JavaArgs& args, std::size_t i) {
    // An index past the end and an argument of another type both give T{}, so text() is "" for a
    // null too; isNull() tells a null from an absent argument, for which it is false.
    if (i >= args.size()) return T{};
    if (auto* v = std::get_if<T>(&args[i])) return *v;
    return T{};
}

}  // namespace

std::string RecordingJava::Call::text(std::size_t i) const { return valueAs<std::string>(args, i); }

int RecordingJava::Call::integer(std::size_t i) const { return valueAs<std::int32_t>(args, i); }

bool RecordingJava::Call::flag(std::size_t i) const { return valueAs<bool>(args, i); }

bool RecordingJava::Call::isNull(std::size_t i) const {
    return i < args.size() && std::holds_alternative<std::monostate>(args[i]);
}

std::shared_ptr<RecordingJava> RecordingJava::install() {
    auto recorder = std::make_shared<RecordingJava>();
    jni::JavaRegistry::shared().setCatchAll(recorder);
    return recorder;
}

void RecordingJava::uninstall() {
    auto& registry = jni::JavaRegistry::shared();
    // A recorder installed later stays in place when an earlier one is uninstalled.
    if (registry.getCatchAll().get() == this) registry.setCatchAll(nullptr);
}

// Keyed by method name alone, so one answer serves that name in every class and signature.
void RecordingJava::setAnswer(const std::string& name, jni::JavaValue value) { answers_[name] = std::move(value); }

void RecordingJava::setHandler(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void RecordingJava::removeClass(const std::string& classPath) { missingClasses_.insert(classPath); }

void RecordingJava::removeMethod(const std::string& classPath, const std::string& name) {
    missingMethods_.insert({classPath, name});
}

// Noted calls, answers and handlers stay as they are.
void RecordingJava::restoreAll() {
    missingClasses_.clear();
    missingMethods_.clear();
}

std::vector<RecordingJava::Call> RecordingJava::callsTo(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& call : calls_) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

int RecordingJava::countOf(const std::string& name) const { return static_cast<int>(callsTo(name).size()); }

// The pointer leads into calls_, so the next noted call or clearCalls() can leave it dangling.
const RecordingJava::Call* RecordingJava::lastCall(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

bool RecordingJava::hasClass(const std::string& classPath) const { return !missingClasses_.count(classPath); }

bool RecordingJava::hasMethod(const jni::MethodKey& key) const {
    return hasClass(key.classPath) && !missingMethods_.count({key.classPath, key.name});
}

jni::JavaValue RecordingJava::call(const jni::MethodKey& key, const jni::JavaArgs& args) {
    calls_.push_back(Call{key.classPath, key.name, key.signature, args});
    // The handler gets a copy because it may cause another call, and growing calls_ would move the
    // element.
    Call recorded = calls_.back();
    if (auto it = handlers_.find(key.name); it != handlers_.end()) return it->second(recorded);
    if (auto it = answers_.find(key.name); it != answers_.end()) return it->second;
    auto signature = jni::JavaSignature::parse(key.signature);
    // An unreadable signature counts as void, so the 'L' case below is reached only with a parsed
    // one to dereference.
    char type = signature ? signature->returnType() : 'V';
    switch (type) {
        case 'Z': return false;
        case 'B': case 'C': case 'S': case 'I': return std::int32_t{0};
        case 'J': return std::int64_t{0};
        case 'F': return 0.0f;
        case 'D': return 0.0;
        case 'L': return signature->returnsString() ? jni::JavaValue(std::string()) : jni::JavaValue();
        default: return {};
    }
}
