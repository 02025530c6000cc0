// The server-communication class's bridge functions. The game talks to its server itself, so
// nothing in its flow calls these; they keep the bridge's conventions all the same.
#include "net/JavaBridge.h"
#include "net/JavaCall.h"

namespace {
// Every function below looks its method up in this one class, so a change here moves them all at
// once.
constexpr const char* kComm = kServerCommClassPath;
}

// A missing method is only logged by the lookup: the call is skipped and the caller gets no sign
// of it.
void uploadSessionFilesJNI(const std::string& text) {
    // The descriptor has to agree with the arguments in number, order and type, because JavaCall
    // packs them by their C++ types and never compares the two. Here it is one string in, nothing
    // back.
    JavaCall::voidMethod(kComm, "uploadSessionFilesJNI", "(Ljava/lang/String;)V", text);
}

// False has two meanings here: Java answered false, or the class or method could not be found. The
// same holds for the other boolean functions.
bool updateDeviceTokenToServerJNI(const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d) {
    return JavaCall::booleanMethod(
        false, kComm, "updateDeviceTokenToServerJNI",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", a, b, c, d);
}

bool updateScoreInfoJNI(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        int e, int f, int g, int h, int i) {
    return JavaCall::booleanMethod(
        false, kComm, "updateScoreInfoJNI",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIII)Z", a, b, c, d, e, f, g, h,
        i);
}

bool downloadGameImageVersionJNI(const std::string& a, int b, const std::string& c) {
    return JavaCall::booleanMethod(false, kComm, "downloadGameImageVersionJNI",
                                   "(Ljava/lang/String;ILjava/lang/String;)Z", a, b, c);
}

bool downloadGameObjectJNI(const std::string& a, const std::string& b, const std::string& c) {
    return JavaCall::booleanMethod(false, kComm, "downloadGameObjectJNI",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", a, b, c);
}

bool downloadServerSessionJNI(const std::string& a, bool b, const std::string& c) {
    // b has to stay a bool: its type picks the boolean overload when the arguments are packed,
    // which is what Z calls for.
    return JavaCall::booleanMethod(false, kComm, "downloadServerSessionJNI",
                                   "(Ljava/lang/String;ZLjava/lang/String;)Z", a, b, c);
}

bool downloadGameInfoJNI(const std::string& a) {
    return JavaCall::booleanMethod(false, kComm, "downloadGameInfoJNI", "(Ljava/lang/String;)Z", a);
}

bool loginUserJNI(const std::string& a, const std::string& b, const std::string& c) {
    return JavaCall::booleanMethod(false, kComm, "loginUserJNI",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", a, b, c);
}

bool isExistedUserJNI(const std::string& a) {
    return JavaCall::booleanMethod(false, kComm, "isExistedUserJNI", "(Ljava/lang/String;)Z", a);
}

bool isNetworkConnectedJNI() { return JavaCall::booleanMethod(false, kComm, "isNetworkConnectedJNI", "()Z"); }

// J is Java's 64-bit long, hence the separate long call. A missing method gives 0, so 0 cannot be
// told from a failed lookup.
std::int64_t getTimeStampJNI() { return JavaCall::longMethod(kComm, "getTimeStampJNI", "()J"); }

bool addInappPurchaseJNI(const std::string& a, const std::string& b, float c, const std::string& d, int e, int f,
                         int g, const std::string& h, const std::string& i, const std::string& j,
                         const std::string& k) {
    // Eleven arguments: two strings, the float c, a string, three ints, then four strings. The
    // adjacent string literals join into one descriptor, so they must not gain separators.
    return JavaCall::booleanMethod(false, kComm, "addInappPurchaseJNI",
                                   "(Ljava/lang/String;Ljava/lang/String;FLjava/lang/String;IIILjava/lang/String;"
                                   "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                                   a, b, c, d, e, f, g, h, i, j, k);
}

bool sendCrashLogToServerJNI(const std::string& a, const std::string& b, const std::string& c,
                             const std::string& d, const std::string& e, const std::string& f,
                             const std::string& g, int h, const std::string& i, int j, int k, int l) {
    // Twelve arguments: seven strings, the int h, the string i, then j, k and l as III.
    return JavaCall::booleanMethod(false, kComm, "sendCrashLogToServerJNI",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                   "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;III)Z",
                                   a, b, c, d, e, f, g, h, i, j, k, l);
}
