/*
 * Checks the functions that carry calls from C++ to Java, mostly through one table: each row holds
 * a call, the class, method, descriptor and arguments that must arrive, and the answers with and
 * without the Java method. The same table is run with everything present, with each method taken
 * away and with each class taken away. Further tests cover what a row cannot show, such as a
 * thread with no environment, the order of side effects, text in several scripts and null answers.
 * A recording Java side stands in for the real one and is put in afresh for each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "support/RecordingJava.h"
#include "host/jni/JavaEnv.h"
#include "host/jni/JavaHelper.h"
#include "engine/base/Log.h"
#include "host/jni/JavaVm.h"
#include "net/JavaBridge.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

namespace {

using jni::JavaArgs;
using jni::JavaValue;

const std::string kMain = "com/lanternbay/tembolaria/Tembolaria";
const std::string kComm = "com/lanternbay/tembolaria/ServerComm";
// In the table, the external path and the copying of files go to the engine's activity class; the
// other rows use the two classes above.
const std::string kActivity = kEngineActivityClassPath;
// The JNI descriptor of a String, spliced into the signatures: "(" + kS + "I)V" is a method that
// takes a text and an int and returns nothing.
const std::string kS = "Ljava/lang/String;";

// One bridge function: how to call it, what must reach the Java side, and what it answers.
struct BridgeCase {
    // Shown when a row fails. It also tells apart rows that call the same function, such as the
    // two for purchaseEvent.
    const char* label;
    std::function<JavaValue()> call;
    std::string classPath;
    std::string method;
    // JNI finds a method by its name and descriptor together, so a changed parameter type needs a
    // changed signature here and on the Java side.
    std::string signature;
    // What arrives after the bridge has translated its parameters: purchaseEvent gets currency 1
    // and Java gets the text bananas, once before the price and once after it.
    JavaArgs args;
    JavaValue javaAnswer;      // what the Java side answers while the method exists
    // Differs from javaAnswer for the wall posts, where Java says false and the bridge answers
    // true.
    JavaValue presentResult;   // what the bridge then returns
    // No value, 0, an empty text or false, according to the type. The exception is
    // getResetObjectsFlag, which answers true.
    JavaValue missingResult;   // what it returns when the method is missing
};

// Gives functions of different return types one shape, so that they fit in one table column. The
// type is worked out at compile time from the callable itself, and the answer becomes the matching
// alternative of JavaValue.
template <class F>
std::function<JavaValue()> wrap(F f) {
    return [f]() -> JavaValue {
        using R = decltype(f());
        // A void call has no value to return, so it is made on its own and an empty JavaValue
        // stands for its answer. That compares equal to kNone in a row.
        if constexpr (std::is_void_v<R>) {
            f();
            return {};
        } else if constexpr (std::is_same_v<R, int>) {
            // Fixes the width, so the answer is held as the 32-bit alternative, the one that I()
            // builds for the expected side.
            return static_cast<std::int32_t>(f());
        } else {
            // The other return types in the table, bool, std::string and the 64-bit time stamp,
            // convert by themselves.
            return f();
        }
    };
}

JavaValue I(int v) { return static_cast<std::int32_t>(v); }
// Builds the string openly: a bare char pointer also converts to bool, and a variant may choose
// that alternative instead.
JavaValue S(const char* v) { return std::string(v); }
// The empty value, used for the answer of a void method whether or not the method exists.
const JavaValue kNone{};

// Builds the rows anew on each call, so the tests share no state through them. A new bridge
// function needs a row here to be covered by both table tests.
std::vector<BridgeCase> bridgeCases() {
    // The order within a row is that of BridgeCase: label, call, class, method, descriptor,
    // arguments, then Java's answer and the bridge's two. Labels and Java names often differ, as
    // with getAdColonyRewards and getAdColonyTickets. The row for loginUser passes nothing and yet
    // expects 0, because the bridge adds the player's level itself, and none has been set. The
    // time stamp is larger than 32 bits can hold, so an answer cut short would show.
    return {
        {"showTapjoyFeaturedOffer", wrap([] { showTapjoyFeaturedOffer(); }), kMain, "showTapJoyFeaturedOffer",
         "()V", {}, kNone, kNone, kNone},
        {"showTapjoyOffersHome", wrap([] { showTapjoyOffersHome(); }), kMain, "showTapjoyHome", "()V", {}, kNone,
         kNone, kNone},
        {"showTapJoyOfferWall", wrap([] { showTapJoyOfferWall(); }), kMain, "showTapJoyOfferWall", "()V", {},
         kNone, kNone, kNone},
        {"validateGameInfoFile", wrap([] { validateGameInfoFile(); }), kMain, "validateGameInfoFileJNI", "()V",
         {}, kNone, kNone, kNone},
        {"setResetObjectsFlag", wrap([] { setResetObjectsFlag(); }), kMain, "setResetGameObjectsFlag", "()V", {},
         kNone, kNone, kNone},
        {"getResetObjectsFlag", wrap([] { return getResetObjectsFlag(); }), kMain, "getResetGameObjectsFlag",
         "()Z", {}, false, false, true},
        {"showChartBoostAdds", wrap([] { showChartBoostAdds("levelUp"); }), kMain, "showChartBoosterAdds",
         "(" + kS + ")V", {S("levelUp")}, kNone, kNone, kNone},
        {"setTapjoyDisplayTimer", wrap([] { setTapjoyDisplayTimer(45); }), kMain, "setTapjoyDisplayTimer",
         "(I)V", {I(45)}, kNone, kNone, kNone},
        {"setTapjoyRefreshTimer", wrap([] { setTapjoyRefreshTimer(-3); }), kMain, "setTapjoyRefreshTimer",
         "(I)V", {I(-3)}, kNone, kNone, kNone},
        {"getAdColonyRewards", wrap([] { return getAdColonyRewards(); }), kMain, "getAdColonyTickets", "()I", {},
         I(35), I(35), I(0)},
        {"resetAdColonyRewards", wrap([] { resetAdColonyRewards(); }), kMain, "resetAdColonyTickets", "()V", {},
         kNone, kNone, kNone},
        {"getTapRedeemPoints", wrap([] { return getTapRedeemPoints(); }), kMain, "getRedeemPoints", "()I", {},
         I(12), I(12), I(0)},
        {"resetTapRedeemPoints", wrap([] { resetTapRedeemPoints(); }), kMain, "resetRedeemPoints", "()V", {},
         kNone, kNone, kNone},
        {"dismissSpinningWheel", wrap([] { dismissSpinningWheel(1); }), kMain, "handleProgressBar", "(I)V",
         {I(1)}, kNone, kNone, kNone},
        {"facebookLoggedEvent", wrap([] { facebookLoggedEvent(7); }), kMain, "apsalarFacebookLoggedEvent", "(I)V",
         {I(7)}, kNone, kNone, kNone},
        {"shareEvent", wrap([] { shareEvent("Facebook", "LevelUp"); }), kMain, "apsalarShareEvent",
         "(" + kS + kS + ")V", {S("Facebook"), S("LevelUp")}, kNone, kNone, kNone},
        {"miniGameLevelUpEvent", wrap([] { miniGameLevelUpEvent("CannonGame", 2, "Performance", 5); }), kMain,
         "apsalarMiniGameLevelEvent", "(" + kS + "I" + kS + "I)V",
         {S("CannonGame"), I(2), S("Performance"), I(5)}, kNone, kNone, kNone},
        {"miniGameStartEvent", wrap([] { miniGameStartEvent("CannonGame", 4); }), kMain,
         "apsalarMiniGameStartEvent", "(" + kS + "I)V", {S("CannonGame"), I(4)}, kNone, kNone, kNone},
        {"miniGameEndEvent", wrap([] { miniGameEndEvent("CannonGame", 3, 0); }), kMain, "apsalarMiniGameEndEvent",
         "(" + kS + "II)V", {S("CannonGame"), I(3), I(0)}, kNone, kNone, kNone},
        {"QuestCompletedEvent", wrap([] { QuestCompletedEvent("First show", 2); }), kMain,
         "apsalarQuestsCompletedEvent", "(" + kS + "I)V", {S("First show"), I(2)}, kNone, kNone, kNone},
        {"purchaseEvent", wrap([] { purchaseEvent("Popcorn", "FoodGameObject", 6, 1, 40); }), kMain,
         "apsalarPurchaseEvent", "(" + kS + kS + "I" + kS + "I" + kS + ")V",
         {S("Popcorn"), S("FoodGameObject"), I(6), S("bananas"), I(40), S("bananas")}, kNone, kNone, kNone},
        {"purchaseEvent bolts", wrap([] { purchaseEvent("Mast", "ShipPart", 6, 3, 9); }), kMain,
         "apsalarPurchaseEvent", "(" + kS + kS + "I" + kS + "I" + kS + ")V",
         {S("Mast"), S("ShipPart"), I(6), S("coins"), I(9), S("coins")}, kNone, kNone, kNone},
        {"SpeedUpEvent", wrap([] { SpeedUpEvent("Juggler", "ActsGameObject", 3, 0, 15); }), kMain,
         "apsalarSpeedUpEvent", "(" + kS + kS + "I" + kS + "I)V",
         {S("Juggler"), S("ActsGameObject"), I(3), S("tickets"), I(15)}, kNone, kNone, kNone},
        {"openSeeTheMovieInBrowser", wrap([] { openSeeTheMovieInBrowser(); }), kMain, "openSeeTheMovieInBrowser",
         "()V", {}, kNone, kNone, kNone},
        {"sendSupportMailJNI", wrap([] { sendSupportMailJNI("Ann", "ann@example.org", "Help", 4, 300, 900, 12); }),
         kMain, "sendSupportMailJNI", "(" + kS + kS + kS + "IIII)V",
         {S("Ann"), S("ann@example.org"), S("Help"), I(4), I(300), I(900), I(12)}, kNone, kNone, kNone},
        {"logoutUser", wrap([] { logoutUser(); }), kMain, "logoutUser", "()V", {}, kNone, kNone, kNone},
        {"setFirstLaunchFlag", wrap([] { setFirstLaunchFlag(); }), kMain, "setFirstLaunchFlag", "()V", {}, kNone,
         kNone, kNone},
        {"forceDownloadUserSession", wrap([] { return forceDownloadUserSession(); }), kMain,
         "forceDownloadUserSessionJNI", "()Z", {}, true, true, false},
        {"downloadUserSession", wrap([] { return downloadUserSession(); }), kMain, "downloadUserSessionJNI", "()Z",
         {}, true, true, false},
        {"uploadUserSession", wrap([] { return uploadUserSession(5, 1200, 3400, 56); }), kMain,
         "uploadUserSessionJNI", "(IIII)Z", {I(5), I(1200), I(3400), I(56)}, true, true, false},
        {"forceCloseProcess", wrap([] { return forceCloseProcess(); }), kMain, "forceStopProcessJNI", "()Z", {},
         true, true, false},
        {"enableExitFlag", wrap([] { return enableExitFlag(); }), kMain, "enableExitFlagJNI", "()Z", {}, true,
         true, false},
        {"showForceUpdateAlert", wrap([] { return showForceUpdateAlert(); }), kMain, "showForceUpdateAlertJNI",
         "()Z", {}, true, true, false},
        {"checkForceUpdate", wrap([] { return checkForceUpdate("1.4.2"); }), kMain, "checkForceUpdateJNI",
         "(" + kS + ")Z", {S("1.4.2")}, true, true, false},
        {"getTransactionStatus", wrap([] { return getTransactionStatus(); }), kMain, "getTransactionStatusJNI",
         "()Z", {}, true, true, false},
        {"getInAppStatus", wrap([] { return getInAppStatus(); }), kMain, "getInAppStatusJNI", "()" + kS, {},
         S("bananas_pack_2"), S("bananas_pack_2"), S("")},
        {"resetInAppDetails", wrap([] { return resetInAppDetails(); }), kMain, "resetInAppStatusJNI", "()Z", {},
         true, true, false},
        {"sendRequestForInApp", wrap([] { return sendRequestForInApp("bananas_pack_1"); }), kMain,
         "sendRequestForInAppJNI", "(" + kS + ")Z", {S("bananas_pack_1")}, true, true, false},
        {"showSimpleAlertMessage", wrap([] { return showSimpleAlertMessage("Please mail us."); }), kMain,
         "showSimpleAlertJNI", "(" + kS + ")Z", {S("Please mail us.")}, true, true, false},
        {"showToastMessage", wrap([] { return showToastMessage("Game Continuing in offline mode."); }), kMain,
         "showToastMessageJNI", "(" + kS + ")Z", {S("Game Continuing in offline mode.")}, true, true, false},
        {"showDeviceAlert", wrap([] { return showDeviceAlert("Exiting Game, poor network connection."); }),
         kMain, "showAlert", "(" + kS + ")Z", {S("Exiting Game, poor network connection.")}, true, true, false},
        {"downloadImageVersionsJNI", wrap([] { return downloadImageVersionsJNI("lin42"); }), kMain,
         "downloadImageVersions", "(" + kS + ")Z", {S("lin42")}, true, true, false},
        {"isUserLogin", wrap([] { return isUserLogin(); }), kMain, "isUserLogin", "()Z", {}, true, true, false},
        {"loginUser", wrap([] { loginUser(); }), kMain, "loginUser", "(I)V", {I(0)}, kNone, kNone, kNone},
        // The wall posts answer whether the method was there, not what Java said.
        {"postImageOnFBWall", wrap([] { return postImageOnFBWall("/cache/snap.png"); }), kMain,
         "postImageOnFBWall", "(" + kS + ")Z", {S("/cache/snap.png")}, false, true, false},
        {"postMessageOnFBWall", wrap([] { return postMessageOnFBWall("Hello"); }), kMain, "postMessageOnFBWall",
         "(" + kS + ")Z", {S("Hello")}, false, true, false},
        {"postInviteMessageOnFBWall", wrap([] { return postInviteMessageOnFBWall("Join", "1002"); }), kMain,
         "postInviteMessageOnFBWall", "(" + kS + kS + ")Z", {S("Join"), S("1002")}, false, true, false},
        {"loadFriendListFromUserFB", wrap([] { return loadFriendListFromUserFB(); }), kMain,
         "loadFriendListFromUserFB", "()Z", {}, true, true, false},
        {"handleAddBanner", wrap([] { handleAddBanner(1); }), kMain, "handleAddsBanner", "(I)V", {I(1)}, kNone,
         kNone, kNone},
        {"getDeviceIDJNI", wrap([] { return getDeviceIDJNI(); }), kMain, "getDeviceIDJNI", "()" + kS, {},
         S("lin0a1b"), S("lin0a1b"), S("")},
        {"getDeviceNameJNI", wrap([] { return getDeviceNameJNI(); }), kMain, "getDeviceNameJNI", "()" + kS, {},
         S("Linux"), S("Linux"), S("")},
        {"getExternalPathJNI", wrap([] { return getExternalPathJNI(); }), kActivity, "getExternalPath",
         "()" + kS, {}, S("/tmp/cache/"), S("/tmp/cache/"), S("")},
        {"copyFilesToSdCardJNI", wrap([] { return copyFilesToSdCardJNI("DefaultResources/Images", "Images"); }),
         kActivity, "copyFilesToSdCard", "(" + kS + kS + ")" + kS, {S("DefaultResources/Images"), S("Images")},
         S("success"), S("success"), S("")},
        {"uploadSessionFilesJNI", wrap([] { uploadSessionFilesJNI("x"); }), kComm, "uploadSessionFilesJNI",
         "(" + kS + ")V", {S("x")}, kNone, kNone, kNone},
        {"updateDeviceTokenToServerJNI", wrap([] { return updateDeviceTokenToServerJNI("a", "b", "c", "d"); }),
         kComm, "updateDeviceTokenToServerJNI", "(" + kS + kS + kS + kS + ")Z", {S("a"), S("b"), S("c"), S("d")},
         true, true, false},
        {"updateScoreInfoJNI", wrap([] { return updateScoreInfoJNI("a", "b", "c", "d", 1, 2, 3, 4, 5); }), kComm,
         "updateScoreInfoJNI", "(" + kS + kS + kS + kS + "IIIII)Z",
         {S("a"), S("b"), S("c"), S("d"), I(1), I(2), I(3), I(4), I(5)}, true, true, false},
        {"downloadGameImageVersionJNI", wrap([] { return downloadGameImageVersionJNI("a", 2, "c"); }), kComm,
         "downloadGameImageVersionJNI", "(" + kS + "I" + kS + ")Z", {S("a"), I(2), S("c")}, true, true, false},
        {"downloadGameObjectJNI", wrap([] { return downloadGameObjectJNI("a", "b", "c"); }), kComm,
         "downloadGameObjectJNI", "(" + kS + kS + kS + ")Z", {S("a"), S("b"), S("c")}, true, true, false},
        {"downloadServerSessionJNI", wrap([] { return downloadServerSessionJNI("a", true, "c"); }), kComm,
         "downloadServerSessionJNI", "(" + kS + "Z" + kS + ")Z", {S("a"), true, S("c")}, true, true, false},
        {"downloadGameInfoJNI", wrap([] { return downloadGameInfoJNI("a"); }), kComm, "downloadGameInfoJNI",
         "(" + kS + ")Z", {S("a")}, true, true, false},
        {"loginUserJNI", wrap([] { return loginUserJNI("a", "b", "c"); }), kComm, "loginUserJNI",
         "(" + kS + kS + kS + ")Z", {S("a"), S("b"), S("c")}, true, true, false},
        {"isExistedUserJNI", wrap([] { return isExistedUserJNI("a"); }), kComm, "isExistedUserJNI",
         "(" + kS + ")Z", {S("a")}, true, true, false},
        {"isNetworkConnectedJNI", wrap([] { return isNetworkConnectedJNI(); }), kComm, "isNetworkConnectedJNI",
         "()Z", {}, true, true, false},
        {"getTimeStampJNI", wrap([] { return getTimeStampJNI(); }), kComm, "getTimeStampJNI", "()J", {},
         std::int64_t{1767000000123}, std::int64_t{1767000000123}, std::int64_t{0}},
        {"addInappPurchaseJNI",
         wrap([] { return addInappPurchaseJNI("a", "b", 1.5f, "d", 1, 2, 3, "h", "i", "j", "k"); }), kComm,
         "addInappPurchaseJNI", "(" + kS + kS + "F" + kS + "III" + kS + kS + kS + kS + ")Z",
         {S("a"), S("b"), 1.5f, S("d"), I(1), I(2), I(3), S("h"), S("i"), S("j"), S("k")}, true, true, false},
        {"sendCrashLogToServerJNI",
         wrap([] { return sendCrashLogToServerJNI("a", "b", "c", "d", "e", "f", "g", 8, "i", 10, 11, 12); }),
         kComm, "sendCrashLogToServerJNI", "(" + kS + kS + kS + kS + kS + kS + kS + "I" + kS + "III)Z",
         {S("a"), S("b"), S("c"), S("d"), S("e"), S("f"), S("g"), I(8), S("i"), I(10), I(11), I(12)}, true, true,
         false},
    };
}

// Installs the recording Java side before a test and takes it out after, and keeps the JNI
// environment of the test's thread for counting references.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const std::string&) {});
        java = RecordingJava::install();
        // Comes after install and must succeed, because the table tests use env without looking at
        // it again. It also shows that this thread already has an environment, unlike the extra
        // thread used further down.
        ASSERT_EQ(jni::JavaVm::shared().getEnv(&env, jni::kJavaVersion1_4), jni::kJavaOk);
    }
    void TearDown() override {
        java->uninstall();
        engine::setLogSink(nullptr);
        // Some bridge calls read the wallet's level; a test that sets it leaves it for no other.
        GameScoreDetails::destroyInstance();
    }

    std::shared_ptr<RecordingJava> java;
    // Borrowed from the virtual machine and valid for this thread only, so it is not released
    // here.
    jni::JavaEnv* env = nullptr;
};

// Turns a value into text with its type in front, so that a comparison fails on a wrong type as
// well as a wrong value: 1 as an int is I:1 and as a long J:1. Texts get quotation marks, which
// keeps the word none apart from an empty value. A failure then prints both sides in readable
// form.
std::string describe(const JavaValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "none";
            else if constexpr (std::is_same_v<T, std::string>) return "\"" + x + "\"";
            else if constexpr (std::is_same_v<T, bool>) return x ? "Z:true" : "Z:false";
            else if constexpr (std::is_same_v<T, std::int32_t>) return "I:" + std::to_string(x);
            else if constexpr (std::is_same_v<T, std::int64_t>) return "J:" + std::to_string(x);
            else return "F:" + std::to_string(x);
        },
        v);
}

// Runs each row with its Java method present and checks the whole way: arguments and descriptor
// going out, the answer coming back, and nothing of JNI's bookkeeping left over.
TEST_F(JavaBridgeTest, EveryFunctionReachesItsJavaMethodWithItsArguments) {
    for (const BridgeCase& c : bridgeCases()) {
        SCOPED_TRACE(c.label);
        // The record is emptied first, so that the call found below can only come from this row.
        java->clearCalls();
        java->setAnswer(c.method, c.javaAnswer);
        // Taken before the call, because the count need not be 0 at the start; what matters is
        // that it is the same afterwards.
        std::size_t refsBefore = env->localRefCount();

        JavaValue result = c.call();

        EXPECT_EQ(describe(result), describe(c.presentResult));
        // Looked up by name and not by position, because one bridge function may make several Java
        // calls: the friend list request also calls handleProgressBar.
        const RecordingJava::Call* call = java->lastCall(c.method);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->classPath, c.classPath);
        EXPECT_EQ(call->signature, c.signature);
        // The sizes have to agree before the loop indexes both lists.
        ASSERT_EQ(call->args.size(), c.args.size());
        for (std::size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(describe(call->args[i]), describe(c.args[i]));
        // A native thread that stays attached does not return to Java, which is when local
        // references would be freed, so each bridge function has to delete its own.
        EXPECT_EQ(env->localRefCount(), refsBefore) << "local references left behind";
        // Characters borrowed from a Java string have to be handed back, also after they were
        // copied into a std::string.
        EXPECT_EQ(env->pinnedCharsCount(), 0u);
        // With an exception still pending, the next row's JNI calls could not be relied on.
        EXPECT_FALSE(env->exceptionCheck());
    }
}

// Goes through the table twice, since a lookup can fail in two places: at the class, or at the
// method of a class that was found. Both have to give the same answer.
TEST_F(JavaBridgeTest, MissingMethodOrClassGivesTheSafeAnswerWithoutACall) {
    for (bool wholeClass : {false, true}) {
        for (const BridgeCase& c : bridgeCases()) {
            SCOPED_TRACE(std::string(c.label) + (wholeClass ? " (class missing)" : " (method missing)"));
            // Many rows share a class, so what the row before removed has to come back first, or
            // this row would fail for the wrong reason.
            java->restoreAll();
            java->clearCalls();
            if (wholeClass) {
                java->removeClass(c.classPath);
            } else {
                java->removeMethod(c.classPath, c.method);
            }
            std::size_t refsBefore = env->localRefCount();

            EXPECT_EQ(describe(c.call()), describe(c.missingResult));
            EXPECT_EQ(java->countOf(c.method), 0);
            // When the class was found and the method was not, the class itself is a local
            // reference that still has to be given back.
            EXPECT_EQ(env->localRefCount(), refsBefore);
        }
    }
}

// Three ways of having no environment, one after the other: the attach is refused, the thread was
// never attached, and no virtual machine is set. Each gives the answers that the table lists for a
// missing method.
TEST_F(JavaBridgeTest, NoEnvironmentOrRefusedAttachFailsEveryLookup) {
    jni::JavaVm::shared().setAttachRefused(true);
    EXPECT_TRUE(getResetObjectsFlag());
    EXPECT_FALSE(showToastMessage("x"));
    // Lifted before the thread starts, so that the thread fails for its own reason and not because
    // of the refusal.
    jni::JavaVm::shared().setAttachRefused(false);

    // A thread that never attached has no environment at version 1.4.
    bool flag = false;
    // Both start with a value other than the one expected, so true and the empty text can only
    // have come from the calls.
    std::string path = "unset";
    // Joined at once: the lambda writes to locals of this test by reference, and the checks below
    // may read them only after it has ended.
    std::thread([&] {
        flag = getResetObjectsFlag();
        path = getExternalPathJNI();
    }).join();
    EXPECT_TRUE(flag);
    EXPECT_EQ(path, "");

    jni::JavaHelper::setJavaVm(nullptr);
    EXPECT_EQ(getAdColonyRewards(), 0);
    EXPECT_EQ(getInAppStatus(), "");
    // The pointer is static and outlives this test, so it has to be put back for the tests that
    // follow.
    jni::JavaHelper::setJavaVm(&jni::JavaVm::shared());
    // Covers all three ways together: not one call got through to Java.
    EXPECT_EQ(java->calls().size(), 0u);
}

// The spinner is asked for in both failures, when Java refuses and when there is no method to
// call, and both times once with the value 1 or under the same name. The bridge therefore does not
// tie it to the answer.
TEST_F(JavaBridgeTest, FriendListRequestShowsTheSpinnerEvenWhenItFails) {
    java->setAnswer("loadFriendListFromUserFB", false);
    EXPECT_FALSE(loadFriendListFromUserFB());
    ASSERT_EQ(java->countOf("handleProgressBar"), 1);
    EXPECT_EQ(java->lastCall("handleProgressBar")->integer(0), 1);

    java->clearCalls();
    java->removeMethod(kMain, "loadFriendListFromUserFB");
    EXPECT_FALSE(loadFriendListFromUserFB());
    ASSERT_EQ(java->countOf("handleProgressBar"), 1);
    // The spinner's call is the first one recorded, as the request itself had no method to reach.
    EXPECT_EQ(java->calls().front().name, "handleProgressBar");
}

TEST_F(JavaBridgeTest, StoreRequestShowsHudFirstAndLoginSendsTheLevel) {
    UILayer* hud = UILayer::getLayer();
    // Hidden first, so that finding it shown later can only be the work of the request.
    hud->hideUIItems();
    bool shownAtRequest = false;
    // The handler runs in the middle of the Java call, which makes it the one place to see whether
    // the HUD was already back by then. A check after the return could not tell the order.
    java->setHandler("sendRequestForInAppJNI", [&](const RecordingJava::Call&) -> JavaValue {
        shownAtRequest = hud->areUIItemsShown();
        return true;
    });
    EXPECT_TRUE(sendRequestForInApp("pack"));
    EXPECT_TRUE(shownAtRequest);

    // Without the Java side the HUD still comes back.
    hud->hideUIItems();
    java->removeMethod(kMain, "sendRequestForInAppJNI");
    EXPECT_FALSE(sendRequestForInApp("pack"));
    EXPECT_TRUE(hud->areUIItemsShown());
    // The HUD is a singleton that the fixture does not clear, so the test removes it itself.
    UILayer::destroyInstance();

    // loginUser has no parameter; the 14 reaches Java because the bridge reads the level from
    // GameScoreDetails.
    GameScoreDetails::getInstance()->setCurrentLevel(14);
    loginUser();
    EXPECT_EQ(java->lastCall("loginUser")->integer(0), 14);
}

// Sends each text out as an argument and takes it back as an answer, since the two directions are
// converted separately.
TEST_F(JavaBridgeTest, NonAsciiTextSurvivesBothWays) {
    // In UTF-8 these characters take two, three and four bytes. The emoji are the hard case: JNI's
    // modified form writes such a character as two halves of three bytes each, so passing the
    // bytes on unchanged would not do. The empty text has to come back empty.
    const std::string texts[] = {"Größe über alles", "Цирк • 马戏团 • サーカス", "emoji 🎪🐘 end", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        java->setAnswer("getInAppStatusJNI", text);
        showToastMessage(text);
        EXPECT_EQ(java->lastCall("showToastMessageJNI")->text(0), text);
        EXPECT_EQ(getInAppStatus(), text);
    }
}

// 0, 1 and 2 have names of their own. 3 gives coins and so does -1, so a number outside the known
// ones is reported as coins and not as an error. The purchase and speed-up rows of the table rely
// on the same names.
TEST_F(JavaBridgeTest, CurrencyNamesForAnalytics) {
    EXPECT_EQ(currencyNameForAnalytics(0), "tickets");
    EXPECT_EQ(currencyNameForAnalytics(1), "bananas");
    EXPECT_EQ(currencyNameForAnalytics(2), "points");
    EXPECT_EQ(currencyNameForAnalytics(3), "coins");
    EXPECT_EQ(currencyNameForAnalytics(-1), "coins");
}

TEST_F(JavaBridgeTest, NullStringAnswerReadsAsEmptyText) {
    // An empty value as the answer of a method that returns a String stands for Java's null. The
    // bridge then answers the same empty text as when the method does not exist, so a caller
    // cannot tell the two apart.
    java->setAnswer("getExternalPath", JavaValue{});
    std::size_t refsBefore = env->localRefCount();
    EXPECT_EQ(getExternalPathJNI(), "");
    // The path for null has to leave as few references behind as the normal one.
    EXPECT_EQ(env->localRefCount(), refsBefore);
}

}  // namespace
