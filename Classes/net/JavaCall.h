/*
 * Turns a C++ argument list into one static Java call. The templates ending in Method look the
 * method up through JavaLookup and pass the filled JavaMethodInfo to the call template of the same
 * result type. That one packs the arguments, makes the call, and then gives up the argument
 * strings and the class reference. A JavaMethodInfo therefore serves a single call and needs a
 * fresh lookup for the next.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/jni/JavaArg.h"
#include "host/jni/JavaEnv.h"
#include "host/jni/JavaHelper.h"
#include "net/JavaLookup.h"

// A static call on a looked-up method with the bridge's conventions: text arguments become Java
// strings just before the call and are deleted right after it, as is the class reference; a
// boolean comes back as 0 or 1 and a string result as text.
class JavaCall {
public:
    // The info must come from a successful lookup: its environment is used without a null check.
    // The call uses the info up, since the class reference is deleted at the end.
    template <class... A>
    static void callVoid(const JavaMethodInfo& info, const A&... args) {
        Arguments list(info.env, args...);
        info.env->callStaticVoidMethodList(info.classRef, info.methodId, list.values());
        list.release();
        release(info);
    }

    template <class... A>
    static bool callBoolean(const JavaMethodInfo& info, const A&... args) {
        Arguments list(info.env, args...);
        // Java's boolean arrives as a number, so the comparison folds any non-zero value to true.
        bool result = info.env->callStaticBooleanMethodList(info.classRef, info.methodId, list.values()) != 0;
        list.release();
        release(info);
        return result;
    }

    template <class... A>
    static int callInt(const JavaMethodInfo& info, const A&... args) {
        Arguments list(info.env, args...);
        int result = info.env->callStaticIntMethodList(info.classRef, info.methodId, list.values());
        list.release();
        release(info);
        return result;
    }

    template <class... A>
    static std::int64_t callLong(const JavaMethodInfo& info, const A&... args) {
        Arguments list(info.env, args...);
        std::int64_t result = info.env->callStaticLongMethodList(info.classRef, info.methodId, list.values());
        list.release();
        release(info);
        return result;
    }

    // The result is itself a local reference, so its text is copied out before the reference is
    // deleted; the returned string no longer depends on Java.
    template <class... A>
    static std::string callString(const JavaMethodInfo& info, const A&... args) {
        Arguments list(info.env, args...);
        jni::ObjectRef ref = info.env->callStaticObjectMethodList(info.classRef, info.methodId, list.values());
        list.release();
        std::string text = jni::JavaHelper::toStdString(info.env, ref);
        info.env->deleteLocalRef(ref);
        release(info);
        return text;
    }

    // Lookup and call in one, answering `missing` when the method cannot be found.
    template <class... A>
    static void voidMethod(const char* classPath, const char* name, const char* signature, const A&... args) {
        JavaMethodInfo info;
        if (JavaLookup::getStaticMethodInfo(info, classPath, name, signature)) callVoid(info, args...);
    }

    // The caller picks the answer for a failed lookup, so a query can fall back to true or false
    // as suits it.
    template <class... A>
    static bool booleanMethod(bool missing, const char* classPath, const char* name, const char* signature,
                              const A&... args) {
        JavaMethodInfo info;
        if (!JavaLookup::getStaticMethodInfo(info, classPath, name, signature)) return missing;
        return callBoolean(info, args...);
    }

    template <class... A>
    static int intMethod(const char* classPath, const char* name, const char* signature, const A&... args) {
        JavaMethodInfo info;
        if (!JavaLookup::getStaticMethodInfo(info, classPath, name, signature)) return 0;
        return callInt(info, args...);
    }

    // A failed lookup answers 0, as in intMethod.
    template <class... A>
    static std::int64_t longMethod(const char* classPath, const char* name, const char* signature,
                                   const A&... args) {
        JavaMethodInfo info;
        if (!JavaLookup::getStaticMethodInfo(info, classPath, name, signature)) return 0;
        return callLong(info, args...);
    }

    // A failed lookup answers an empty string, the same as a Java method that returned empty text.
    template <class... A>
    static std::string stringMethod(const char* classPath, const char* name, const char* signature,
                                    const A&... args) {
        JavaMethodInfo info;
        if (!JavaLookup::getStaticMethodInfo(info, classPath, name, signature)) return {};
        return callString(info, args...);
    }

private:
    // The info is const, so its classRef keeps the old value after this and must not be used
    // again.
    static void release(const JavaMethodInfo& info) { info.env->deleteLocalRef(info.classRef); }

    // Owns the Java strings made for one call. Numbers and booleans sit directly in values_ and
    // need no clean-up.
    class Arguments {
    public:
        template <class... A>
        explicit Arguments(jni::JavaEnv* env, const A&... args) : env_(env) {
            // The fold below runs from left to right, so the values stand in the order of the
            // arguments, as the descriptor expects.
            values_.reserve(sizeof...(A));
            (add(args), ...);
        }
        // A copy would hold the same string references and delete them a second time.
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;
        ~Arguments() { release(); }

        const std::vector<jni::JavaArg>& values() const { return values_; }
        void release() {
            for (jni::ObjectRef ref : strings_) env_->deleteLocalRef(ref);
            // Emptying the list makes a second release harmless: the call templates release early
            // and the destructor does so again. values_ still holds the deleted references, so it
            // must not be passed to a call afterwards.
            strings_.clear();
        }

    private:
        void add(const std::string& text) { addString(text.c_str()); }
        // Without this overload a string literal would convert to bool and reach Java as true.
        void add(const char* text) { addString(text); }
        void add(int value) { values_.emplace_back(value); }
        void add(bool value) { values_.emplace_back(value); }
        void add(float value) { values_.emplace_back(value); }
        void addString(const char* text) {
            // A null pointer is sent as empty text, so Java receives a string rather than null.
            jni::ObjectRef ref = env_->newStringUtf(text ? text : "");
            strings_.push_back(ref);
            values_.emplace_back(ref);
        }

        jni::JavaEnv* env_;
        std::vector<jni::JavaArg> values_;
        std::vector<jni::ObjectRef> strings_;
    };
};
