/*
 * Checks a host-side JNI environment in which lambdas, registered under a class, a name and a
 * signature, play the Java side. A test looks up a class and a method id, makes the call through
 * the environment and compares the result with the arguments the lambda stored in the fixture. A
 * refused call shows as a pending exception that stays until exceptionClear, so tests clear it
 * between steps. The registry and the VM are shared objects that outlive a single test. The last
 * three tests go straight to the string codec, the signature parser and the VM's thread
 * attachment.
 */
#include <gtest/gtest.h>

#include <thread>

#include "host/jni/JavaEnv.h"
#include "host/jni/JavaHelper.h"
#include "engine/base/Log.h"
#include "host/jni/JavaRegistry.h"
#include "host/jni/JavaSignature.h"
#include "host/jni/JavaStringCodec.h"
#include "host/jni/JavaVm.h"

namespace {

using jni::JavaArgs;
using jni::JavaValue;

class JavaEnvTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});
        ASSERT_EQ(jni::JavaVm::shared().getEnv(&env, jni::kJavaVersion1_4), jni::kJavaOk);
        // The lambdas hold this, so they must not stay registered once the fixture is gone; the
        // clear in TearDown sees to that.
        registry.registerMethod("a/B", "add", "(II)I", [this](const JavaArgs& args) -> JavaValue {
            received = args;
            // std::get throws when an argument has another type, so this relies on the environment
            // having matched the arguments to (II) before the call.
            return std::get<std::int32_t>(args[0]) + std::get<std::int32_t>(args[1]);
        });
        registry.registerMethod("a/B", "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                [this](const JavaArgs& args) -> JavaValue {
                                    received = args;
                                    return args[0];
                                });
        registry.registerMethod("a/B", "flag", "(ZJF)Z", [this](const JavaArgs& args) -> JavaValue {
            received = args;
            return std::int32_t{7};  // a sloppy Java side; the caller still sees 1
        });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        registry.clear();
    }

    jni::JavaRegistry& registry = jni::JavaRegistry::shared();
    jni::JavaEnv* env = nullptr;
    // Arguments of the lambda that ran last. A new call overwrites them but nothing resets them,
    // so a test that wants to show that no lambda ran must clear them first.
    JavaArgs received;
};

TEST_F(JavaEnvTest, FindsRegisteredMethodsAndAnswersNullForMissingOnes) {
    jni::ClassRef cls = env->findClass("a/B");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(env->findClass("a/Missing"), nullptr);
    EXPECT_EQ(env->getStaticMethodId(cls, "add", "(JJ)J"), nullptr);  // same name, other signature
    EXPECT_EQ(env->getStaticMethodId(cls, "nothing", "()V"), nullptr);
    EXPECT_EQ(env->getStaticMethodId(nullptr, "add", "(II)I"), nullptr);

    jni::MethodId add = env->getStaticMethodId(cls, "add", "(II)I");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add, env->getStaticMethodId(cls, "add", "(II)I"));  // ids are stable
    EXPECT_EQ(env->callStaticIntMethod(cls, add, 40, 2), 42);
    EXPECT_FALSE(env->exceptionCheck());

    // The signature fixes the stored types: Z arrives as bool, J as int64 and F as float. The
    // lambda's 7 comes back as 1 through the boolean call form.
    jni::MethodId flag = env->getStaticMethodId(cls, "flag", "(ZJF)Z");
    EXPECT_EQ(env->callStaticBooleanMethod(cls, flag, true, 5L, 0.5f), 1);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(std::get<bool>(received[0]), true);
    EXPECT_EQ(std::get<std::int64_t>(received[1]), 5);
    EXPECT_FLOAT_EQ(std::get<float>(received[2]), 0.5f);
    env->deleteLocalRef(cls);
}

TEST_F(JavaEnvTest, CallsThatDoNotMatchTheSignatureAreRefused) {
    jni::ClassRef cls = env->findClass("a/B");
    jni::MethodId add = env->getStaticMethodId(cls, "add", "(II)I");
    struct Case {
        const char* label;
        std::function<void()> call;
    };
    Case cases[] = {
        {"too few arguments", [&] { env->callStaticIntMethod(cls, add, 1); }},
        {"long for int", [&] { env->callStaticIntMethod(cls, add, 1, 2L); }},
        {"wrong call form", [&] { env->callStaticVoidMethod(cls, add, 1, 2); }},
        {"string for int", [&] {
             jni::StringRef s = env->newStringUtf("1");
             env->callStaticIntMethod(cls, add, s, 2);
             env->deleteLocalRef(s);
         }},
        {"class that is not the method's", [&] {
             // The second class must exist for this case: findClass answers null for an
             // unregistered name, and the call would then test a null class instead of a
             // mismatched one.
             registry.registerMethod("c/D", "x", "()V", [](const JavaArgs&) { return JavaValue{}; });
             jni::ClassRef other = env->findClass("c/D");
             env->callStaticIntMethod(other, add, 1, 2);
             env->deleteLocalRef(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without both resets, the exception left by the case before would satisfy the check below
        // even if this call had gone through.
        received.clear();
        env->exceptionClear();
        c.call();
        EXPECT_TRUE(env->exceptionCheck());
        EXPECT_TRUE(received.empty()) << "the Java side must not run";
    }
    env->exceptionClear();
    env->deleteLocalRef(cls);
}

TEST_F(JavaEnvTest, LocalReferencesAreCountedAndDeadOnesRefused) {
    // The environment belongs to the shared VM and may already hold references, so the test
    // compares with this count and not with zero.
    std::size_t before = env->localRefCount();
    jni::ClassRef cls = env->findClass("a/B");
    jni::StringRef s = env->newStringUtf("hi");
    EXPECT_EQ(env->localRefCount(), before + 2);
    env->deleteLocalRef(s);
    EXPECT_FALSE(env->exceptionCheck());
    env->deleteLocalRef(s);  // twice
    EXPECT_TRUE(env->exceptionCheck());
    // Cleared here so that the exception seen after the echo call can come from that call alone.
    env->exceptionClear();

    jni::MethodId echo = env->getStaticMethodId(cls, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(env->callStaticObjectMethod(cls, echo, s), nullptr);  // use after delete
    EXPECT_TRUE(env->exceptionCheck());
    env->exceptionClear();
    env->deleteLocalRef(cls);
    // The second delete and the refused call must not change the count: two references were made
    // and two were released.
    EXPECT_EQ(env->localRefCount(), before);
}

TEST_F(JavaEnvTest, StringsRoundTripAsUtf8) {
    const std::string texts[] = {"plain", "Größe", "Цирк 马戏团", "🎪 two 🐘", "", std::string("a\0b", 3)};
    jni::ClassRef cls = env->findClass("a/B");
    jni::MethodId echo = env->getStaticMethodId(cls, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // c_str() ends at the first NUL, so the last text goes in as "a"; the expectations use
        // c_str() as well and compare with the same shortened text.
        jni::StringRef arg = env->newStringUtf(text.c_str());
        jni::StringRef back = env->callStaticObjectMethod(cls, echo, arg);
        EXPECT_EQ(std::get<std::string>(received.at(0)), text.c_str());
        EXPECT_EQ(jni::JavaHelper::toStdString(env, back), text.c_str());
        env->deleteLocalRef(arg);
        env->deleteLocalRef(back);
    }
    jni::StringRef elephant = env->newStringUtf("🐘x");
    EXPECT_EQ(env->getStringLength(elephant), 3);  // a surrogate pair and one unit
    // Four bytes for the elephant and one for the x. Modified UTF-8 would spend three bytes on
    // each surrogate and give 7.
    EXPECT_EQ(env->getStringUtfLength(elephant), 5);
    env->deleteLocalRef(elephant);
    env->deleteLocalRef(cls);
    // Reading strings through toStdString must leave no characters pinned.
    EXPECT_EQ(env->pinnedCharsCount(), 0u);
}

TEST(JavaStringCodec, AcceptsJavaFormsAndReplacesBrokenBytes) {
    using jni::JavaStringCodec;
    // Modified UTF-8: a surrogate pair written as two 3-byte sequences, and NUL as C0 80.
    EXPECT_EQ(JavaStringCodec::encodeUtf8(JavaStringCodec::decodeUtf8("\xED\xA0\xBC\xED\xBE\xAA")), "🎪");
    EXPECT_EQ(JavaStringCodec::decodeUtf8("\xC0\x80"), std::u16string(1, u'\0'));
    // FF cannot start a UTF-8 sequence. It costs one replacement character, and decoding goes on
    // at the next byte, so the z survives.
    EXPECT_EQ(JavaStringCodec::decodeUtf8("a\xFFz"), u"a\uFFFDz");
    // The three-byte sequence lacks its last byte, and the two bytes present are replaced one by
    // one.
    EXPECT_EQ(JavaStringCodec::decodeUtf8("cut \xE2\x82"), u"cut \uFFFD\uFFFD");
    // The two bytes would give 1 * 64 + 63 = 127, which fits in one byte, so the longer form is
    // rejected. C0 80 above is the accepted exception.
    EXPECT_EQ(JavaStringCodec::decodeUtf8("\xC1\xBF"), u"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(JavaStringCodec::encodeUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(JavaSignature, ParsesParametersAndReturnType) {
    auto sig = jni::JavaSignature::parse("(Ljava/lang/String;I[BLjava/util/List;Z)Ljava/lang/String;");
    ASSERT_TRUE(sig);
    // One letter per parameter: classes and arrays both become L, so [B and List look the same as
    // String here. isStringParameter tells them apart.
    EXPECT_EQ(std::string(sig->parameters().begin(), sig->parameters().end()), "LILLZ");
    EXPECT_TRUE(sig->isStringParameter(0));
    EXPECT_FALSE(sig->isStringParameter(2));
    EXPECT_FALSE(sig->isStringParameter(3));
    EXPECT_TRUE(sig->returnsString());
    EXPECT_EQ(jni::JavaSignature::parse("()V")->returnType(), 'V');
    for (const char* bad : {"", "V", "(I", "(Q)V", "(L;)V", "()", "()VV", "(I)Ljava/lang/String"}) {
        EXPECT_FALSE(jni::JavaSignature::parse(bad)) << bad;
    }
}

TEST(JavaVm, EnvironmentOnlyForAttachedThreadsAndKnownVersions) {
    jni::JavaVm& vm = jni::JavaVm::shared();
    jni::JavaEnv* env = nullptr;
    EXPECT_EQ(vm.getEnv(&env, jni::kJavaVersion1_4), jni::kJavaOk);
    // env still holds the pointer from the call above, so the null check that follows shows that a
    // failed getEnv clears the caller's pointer.
    EXPECT_EQ(vm.getEnv(&env, 0x00020000), jni::kJavaVersionUnsupported);
    EXPECT_EQ(env, nullptr);

    int before = 0, after = 0, refused = 0;
    // A new thread starts detached, which the main thread cannot show. It only stores its results;
    // the join makes them visible before they are compared.
    std::thread([&] {
        jni::JavaEnv* e = nullptr;
        before = vm.getEnv(&e, jni::kJavaVersion1_4);
        vm.setAttachRefused(true);
        refused = vm.attachCurrentThread(&e, nullptr);
        // The refusal is set on the shared VM, so it must be lifted before the real attach below
        // and before other tests run.
        vm.setAttachRefused(false);
        vm.attachCurrentThread(&e, nullptr);
        after = vm.getEnv(&e, jni::kJavaVersion1_4);
        vm.detachCurrentThread();
    }).join();
    EXPECT_EQ(before, jni::kJavaDetached);
    EXPECT_LT(refused, 0);
    EXPECT_EQ(after, jni::kJavaOk);
}

}  // namespace
