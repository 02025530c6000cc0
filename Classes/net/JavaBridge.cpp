/*
 * Turns plain C++ calls into static Java method calls through JNI. Most functions name the main
 * class, a method and a signature and let JavaCall do the lookup and the call. The wall posts, the
 * friend list request and the two activity calls look the method up themselves, because they must
 * tell a missing method from its answer or need another class. No results are kept here between
 * calls.
 */
#include "net/JavaBridge.h"

#include "engine/base/Log.h"
#include "net/JavaCall.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

namespace {

// Class searched by the one-line wrappers below; the lookups through getMainClassMethodInfo do not
// take it as an argument.
constexpr const char* kMain = kMainClassPath;

}  // namespace

// Codes outside 0 to 2, negative ones included, are reported as "coins", so a new currency needs
// its own case to be told apart in the analytics.
std::string currencyNameForAnalytics(int currencyType) {
    switch (currencyType) {
        case 0: return "tickets";
        case 1: return "bananas";
        case 2: return "points";
        default: return "coins";
    }
}

void showTapjoyFeaturedOffer() { JavaCall::voidMethod(kMain, "showTapJoyFeaturedOffer", "()V"); }

void showTapjoyOffersHome() { JavaCall::voidMethod(kMain, "showTapjoyHome", "()V"); }

void showTapJoyOfferWall() { JavaCall::voidMethod(kMain, "showTapJoyOfferWall", "()V"); }

void setTapjoyDisplayTimer(int seconds) { JavaCall::voidMethod(kMain, "setTapjoyDisplayTimer", "(I)V", seconds); }

void setTapjoyRefreshTimer(int seconds) { JavaCall::voidMethod(kMain, "setTapjoyRefreshTimer", "(I)V", seconds); }

// A result of 0 can mean no points or no Java method. Reading and resetting are separate calls, so
// the caller decides when the amount counts as taken.
int getTapRedeemPoints() { return JavaCall::intMethod(kMain, "getRedeemPoints", "()I"); }

void resetTapRedeemPoints() { JavaCall::voidMethod(kMain, "resetRedeemPoints", "()V"); }

// The Java method's spelling differs from this function's name; the string is what the lookup
// uses, so renaming one side does not rename the other.
void showChartBoostAdds(const std::string& location) {
    JavaCall::voidMethod(kMain, "showChartBoosterAdds", "(Ljava/lang/String;)V", location);
}

void handleAddBanner(int show) { JavaCall::voidMethod(kMain, "handleAddsBanner", "(I)V", show); }

int getAdColonyRewards() { return JavaCall::intMethod(kMain, "getAdColonyTickets", "()I"); }

void resetAdColonyRewards() { JavaCall::voidMethod(kMain, "resetAdColonyTickets", "()V"); }

void openSeeTheMovieInBrowser() { JavaCall::voidMethod(kMain, "openSeeTheMovieInBrowser", "()V"); }

void validateGameInfoFile() { JavaCall::voidMethod(kMain, "validateGameInfoFileJNI", "()V"); }

void setResetObjectsFlag() { JavaCall::voidMethod(kMain, "setResetGameObjectsFlag", "()V"); }

bool getResetObjectsFlag() {
    // Without the Java side the saved objects are reset rather than trusted.
    return JavaCall::booleanMethod(true, kMain, "getResetGameObjectsFlag", "()Z");
}

void setFirstLaunchFlag() { JavaCall::voidMethod(kMain, "setFirstLaunchFlag", "()V"); }

// The first argument is the answer given when the method is missing. False therefore does not tell
// a refusal by Java from a missing method; the same holds for the other boolean wrappers that pass
// false.
bool forceDownloadUserSession() {
    return JavaCall::booleanMethod(false, kMain, "forceDownloadUserSessionJNI", "()Z");
}

bool downloadUserSession() { return JavaCall::booleanMethod(false, kMain, "downloadUserSessionJNI", "()Z"); }

// The four numbers share one type, so the signature cannot catch a swapped pair; their order must
// follow the Java parameters.
bool uploadUserSession(int level, int points, int tickets, int bananas) {
    return JavaCall::booleanMethod(false, kMain, "uploadUserSessionJNI", "(IIII)Z", level, points, tickets,
                                   bananas);
}

bool downloadImageVersionsJNI(const std::string& userName) {
    return JavaCall::booleanMethod(false, kMain, "downloadImageVersions", "(Ljava/lang/String;)Z", userName);
}

// Despite the name, this also shows the spinner: loadFriendListFromUserFB() passes 1 to make it
// appear.
void dismissSpinningWheel(int show) { JavaCall::voidMethod(kMain, "handleProgressBar", "(I)V", show); }

bool forceCloseProcess() { return JavaCall::booleanMethod(false, kMain, "forceStopProcessJNI", "()Z"); }

bool enableExitFlag() { return JavaCall::booleanMethod(false, kMain, "enableExitFlagJNI", "()Z"); }

bool showForceUpdateAlert() { return JavaCall::booleanMethod(false, kMain, "showForceUpdateAlertJNI", "()Z"); }

bool checkForceUpdate(const std::string& version) {
    return JavaCall::booleanMethod(false, kMain, "checkForceUpdateJNI", "(Ljava/lang/String;)Z", version);
}

bool showSimpleAlertMessage(const std::string& text) {
    return JavaCall::booleanMethod(false, kMain, "showSimpleAlertJNI", "(Ljava/lang/String;)Z", text);
}

bool showToastMessage(const std::string& text) {
    return JavaCall::booleanMethod(false, kMain, "showToastMessageJNI", "(Ljava/lang/String;)Z", text);
}

bool showDeviceAlert(const std::string& text) {
    return JavaCall::booleanMethod(false, kMain, "showAlert", "(Ljava/lang/String;)Z", text);
}

// Three texts and then four ints, in the same order as the signature; a change to the parameters
// has to be made in both places.
void sendSupportMailJNI(const std::string& name, const std::string& email, const std::string& text, int level,
                        int points, int tickets, int bananas) {
    JavaCall::voidMethod(kMain, "sendSupportMailJNI",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIII)V", name, email, text,
                         level, points, tickets, bananas);
}

bool getTransactionStatus() { return JavaCall::booleanMethod(false, kMain, "getTransactionStatusJNI", "()Z"); }

std::string getInAppStatus() { return JavaCall::stringMethod(kMain, "getInAppStatusJNI", "()Ljava/lang/String;"); }

bool resetInAppDetails() { return JavaCall::booleanMethod(false, kMain, "resetInAppStatusJNI", "()Z"); }

// The HUD is restored before Java is asked, so it is back even when the request fails or the
// method is missing.
bool sendRequestForInApp(const std::string& productId) {
    UILayer::getLayer()->showUIItems();
    return JavaCall::booleanMethod(false, kMain, "sendRequestForInAppJNI", "(Ljava/lang/String;)Z", productId);
}

void facebookLoggedEvent(int level) { JavaCall::voidMethod(kMain, "apsalarFacebookLoggedEvent", "(I)V", level); }

void shareEvent(const std::string& network, const std::string& what) {
    JavaCall::voidMethod(kMain, "apsalarShareEvent", "(Ljava/lang/String;Ljava/lang/String;)V", network, what);
}

void miniGameLevelUpEvent(const std::string& name, int number, const std::string& text, int level) {
    JavaCall::voidMethod(kMain, "apsalarMiniGameLevelEvent", "(Ljava/lang/String;ILjava/lang/String;I)V", name,
                         number, text, level);
}

void miniGameStartEvent(const std::string& name, int level) {
    JavaCall::voidMethod(kMain, "apsalarMiniGameStartEvent", "(Ljava/lang/String;I)V", name, level);
}

// Level and value are both ints, so swapping them would still match the signature and would only
// show up as wrong analytics data.
void miniGameEndEvent(const std::string& name, int level, int value) {
    JavaCall::voidMethod(kMain, "apsalarMiniGameEndEvent", "(Ljava/lang/String;II)V", name, level, value);
}

void QuestCompletedEvent(const std::string& label, int level) {
    JavaCall::voidMethod(kMain, "apsalarQuestsCompletedEvent", "(Ljava/lang/String;I)V", label, level);
}

// The currency name is sent twice, before and after the amount, as the six-part signature
// requires. For currency type 1 and amount 5 the last three arguments are "bananas", 5, "bananas".
void purchaseEvent(const std::string& label, const std::string& kind, int level, int currencyType, int amount) {
    std::string currency = currencyNameForAnalytics(currencyType);
    JavaCall::voidMethod(kMain, "apsalarPurchaseEvent",
                         "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;ILjava/lang/String;)V", label,
                         kind, level, currency, amount, currency);
}

// Takes the same arguments as purchaseEvent() but sends the currency name once, so the two
// signatures are not interchangeable.
void SpeedUpEvent(const std::string& label, const std::string& kind, int level, int currencyType, int amount) {
    JavaCall::voidMethod(kMain, "apsalarSpeedUpEvent",
                         "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;I)V", label, kind, level,
                         currencyNameForAnalytics(currencyType), amount);
}

bool isUserLogin() { return JavaCall::booleanMethod(false, kMain, "isUserLogin", "()Z"); }

// Reads the level itself, so callers need not pass it. The login analytics event is not sent from
// here; FacebookHandler::login() adds it.
void loginUser() {
    int level = GameScoreDetails::getInstance()->getCurrentLevel();
    JavaCall::voidMethod(kMain, "loginUser", "(I)V", level);
}

void logoutUser() { JavaCall::voidMethod(kMain, "logoutUser", "()V"); }

bool postImageOnFBWall(const std::string& file) {
    JavaMethodInfo info;
    if (!JavaLookup::getMainClassMethodInfo(info, "postImageOnFBWall", "(Ljava/lang/String;)Z")) return false;
    // Java's own answer is dropped on purpose: the result tells only whether the request could be
    // handed over. The other two wall posts work the same way.
    JavaCall::callBoolean(info, file);
    return true;
}

bool postMessageOnFBWall(const std::string& text) {
    JavaMethodInfo info;
    if (!JavaLookup::getMainClassMethodInfo(info, "postMessageOnFBWall", "(Ljava/lang/String;)Z")) return false;
    JavaCall::callBoolean(info, text);
    return true;
}

bool postInviteMessageOnFBWall(const std::string& text, const std::string& friendId) {
    engine::logDebug("inside post invite message");
    JavaMethodInfo info;
    // The signature lists two texts, so the message must come first and the friend's id second in
    // the call below.
    if (!JavaLookup::getMainClassMethodInfo(info, "postInviteMessageOnFBWall",
                                            "(Ljava/lang/String;Ljava/lang/String;)Z")) {
        return false;
    }
    JavaCall::callBoolean(info, text, friendId);
    engine::logDebug("after post invite call");
    return true;
}

// Unlike the wall posts, this returns Java's own answer, so false covers both a missing method and
// a request that Java turned down.
bool loadFriendListFromUserFB() {
    engine::logDebug("inside loadFriendListFromUserFB xcode");
    JavaMethodInfo info;
    bool found = JavaLookup::getMainClassMethodInfo(info, "loadFriendListFromUserFB", "()Z");
    // The spinner shows whatever the lookup found; the caller hides it when the request fails.
    dismissSpinningWheel(1);
    bool result = false;
    // The method info is filled in only by a successful lookup, so the call must stay behind this
    // test.
    if (found) {
        engine::logDebug("before method call");
        result = JavaCall::callBoolean(info);
        engine::logDebug("after method call");
    }
    engine::logDebug("after friends request %d", result ? 1 : 0);
    return result;
}

std::string getDeviceIDJNI() { return JavaCall::stringMethod(kMain, "getDeviceIDJNI", "()Ljava/lang/String;"); }

std::string getDeviceNameJNI() {
    return JavaCall::stringMethod(kMain, "getDeviceNameJNI", "()Ljava/lang/String;");
}

// Looked up through the activity helper instead of the main class. An empty text means the method
// was not found, or that Java returned one.
std::string getExternalPathJNI() {
    JavaMethodInfo info;
    if (!JavaLookup::getActivityMethodInfo(info, "getExternalPath", "()Ljava/lang/String;")) return {};
    return JavaCall::callString(info);
}

// Hands both paths to Java, which does the copying; the text that comes back is Java's answer,
// passed on unchanged.
std::string copyFilesToSdCardJNI(const std::string& from, const std::string& to) {
    JavaMethodInfo info;
    if (!JavaLookup::getActivityMethodInfo(info, "copyFilesToSdCard",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")) {
        return {};
    }
    return JavaCall::callString(info, from, to);
}
