/*
 * Answers the game's Java calls with native handlers on the desktop. install() drops its earlier
 * handlers, prepares the cache folder and registers new ones in the shared JavaRegistry;
 * uninstall() removes those same ones. The handlers read their arguments by position and work on
 * the folders, the social account, the store and the flags held by the one shared instance. What
 * the player should see goes through notify(), which logs it and then calls the listener. Folders
 * are read at each call, so a changed folder counts from the next call on.
 */
#include "host/java/DesktopJava.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/java/DeviceIdentity.h"
#include "host/java/FileTools.h"
#include "host/java/ImagePackFetcher.h"
#include "host/java/JsonLine.h"
#include "host/java/LocalNotifications.h"
#include "host/java/SessionCloud.h"
#include "host/jni/JavaHelper.h"
#include "engine/base/Log.h"
#include "host/jni/JavaRegistry.h"
#include "net/Network.h"

namespace {

using jni::JavaArgs;
using jni::JavaValue;

constexpr const char* kS = "Ljava/lang/String;";
// Handlers of methods with a V result return this, as the registry's functions have to return some
// JavaValue.
const JavaValue kVoid{};

// A missing argument or one of another type reads as an empty string, so a handler can ask for any
// position without checking the count first.
std::string text(const JavaArgs& args, std::size_t i) {
    if (i < args.size()) {
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    }
    return {};
}

// As text(), with 0 for a missing argument or one that is not a 32-bit integer.
int integer(const JavaArgs& args, std::size_t i) {
    if (i < args.size()) {
        if (auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
    }
    return 0;
}

// An empty HOME counts as unset; taken as it is, it would put the folders under "/.local/share" at
// the root of the file system.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Builds a JNI signature: sig(kS, "Z") gives "(Ljava/lang/String;)Z". The callers pass c_str() of
// the returned temporary, which is valid only until the end of the add() call it is written in.
std::string sig(const std::string& params, const std::string& result) { return "(" + params + ")" + result; }

}  // namespace

// Created on the first call and kept until the program exits. The handlers capture this pointer,
// so the object has to outlive their registration.
DesktopJava& DesktopJava::getInstance() {
    static DesktopJava instance;
    return instance;
}

DesktopJava::DesktopJava()
    : cacheFolder_(defaultCacheFolder()),
      cloudFolder_(defaultCloudFolder()),
      packageFolder_(defaultPackageFolder()),
      imagePacks_(std::make_unique<ImagePackFetcher>()) {
    analytics_.setFile(cacheFolder_ + kAnalyticsFileName);
    social_.setCacheFolder(cacheFolder_);
}

std::string DesktopJava::defaultCacheFolder() { return homeFolder() + "/.local/share/tembolaria/"; }

std::string DesktopJava::defaultCloudFolder() { return homeFolder() + "/.local/share/tembolaria-cloud/"; }

// /proc/self/exe links to the running program, so the folder is found beside it whatever the
// working directory: /opt/game/run gives /opt/game/package/. If the link cannot be read, the path
// is relative to the working directory.
std::string DesktopJava::defaultPackageFolder() {
    std::error_code ec;
    auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "package/";
    return program.parent_path().string() + "/package/";
}

// The analytics log and the social account are each told the folder, so all three have to change
// together. The trailing slash matters because file names are simply appended to the folder.
void DesktopJava::setCacheFolder(const std::string& path) {
    cacheFolder_ = FileTools::withTrailingSlash(path);
    analytics_.setFile(cacheFolder_ + kAnalyticsFileName);
    social_.setCacheFolder(cacheFolder_);
}

void DesktopJava::setCloudFolder(const std::string& path) { cloudFolder_ = FileTools::withTrailingSlash(path); }

void DesktopJava::setPackageFolder(const std::string& path) { packageFolder_ = FileTools::withTrailingSlash(path); }

// The folder comes first, as the device identity is kept in it. An identity that comes back empty
// counts as failure too.
bool DesktopJava::prepareCacheFolder() {
    if (!FileTools::makeFolders(cacheFolder_)) {
        engine::log("java: cannot create the cache folder %s", cacheFolder_.c_str());
        return false;
    }
    return !DeviceIdentity::ensure(cacheFolder_).empty();
}

// Prepares the folder first, so an identity is there to read even if install() has not run. A
// failure of that step is not reported here; the caller gets whatever the read returns.
std::string DesktopJava::getDeviceId() {
    prepareCacheFolder();
    return DeviceIdentity::read(cacheFolder_);
}

void DesktopJava::notify(Notice notice, const std::string& message) {
    switch (notice) {
        // The message is an argument to a fixed "%s" format, so a percent sign in it is printed
        // and not taken as a conversion.
        case Notice::Toast: engine::log("%s", ("toast: " + message).c_str()); break;
        case Notice::Alert: engine::log("%s", ("alert: " + message).c_str()); break;
        case Notice::SpinnerShown: engine::log("spinner: shown"); break;
        case Notice::SpinnerHidden: engine::log("spinner: hidden"); break;
        case Notice::StoreScreen: engine::log("%s", ("store: purchase screen for " + message).c_str()); break;
        case Notice::StopRequested: engine::log("java: process stop requested"); break;
    }
    // Copied first: the listener may replace itself.
    NoticeListener listener = listener_;
    if (listener) listener(notice, message);
}

// The result is dropped: an event that cannot be written is logged by AnalyticsLog and does not
// disturb the game.
void DesktopJava::analytics(const char* method, const JavaArgs& args) { analytics_.record(method, args); }

bool DesktopJava::socialPost(const char* method, const JavaArgs& args) {
    if (!social_.isLoggedIn()) {
        engine::log("social network: logged out, %s not sent", method);
        notify(Notice::Toast, DesktopSocial::kLoggedOutToast);
        return false;
    }
    return social_.post(method, args);
}

// Every registration goes through here, since uninstall() removes only the keys kept in
// registered_. A handler registered past this method would stay in the registry with its captured
// pointer.
void DesktopJava::add(const char* classPath, const char* name, const char* signature, jni::JavaFunction function) {
    jni::JavaRegistry::shared().registerMethod(classPath, name, signature, std::move(function));
    registered_.push_back(jni::MethodKey{classPath, name, signature});
}

// Starting with uninstall() keeps a second install() from listing the keys twice. The handlers are
// registered even when the cache folder cannot be prepared; the result tells the caller only about
// that folder.
bool DesktopJava::install() {
    uninstall();
    bool ready = prepareCacheFolder();
    registerServices();
    registerSessionAndStore();
    registerMessages();
    return ready;
}

void DesktopJava::uninstall() {
    // The fetcher is stopped before the handler that starts its passes is taken away.
    imagePacks_->stop();
    auto& registry = jni::JavaRegistry::shared();
    for (const jni::MethodKey& key : registered_) registry.unregisterMethod(key.classPath, key.name, key.signature);
    registered_.clear();
}

ImagePackFetcher::Settings DesktopJava::imagePackSettings(const std::string& user) const {
    Network* network = Network::sharedInstance();
    ImagePackFetcher::Settings settings;
    settings.serverAddress = network->getServerAddress();
    settings.apiPath = Network::kApiPath;
    settings.cacheFolder = cacheFolder_;
    settings.user = user;
    // One pack is small: a slow one is left for the next pass rather than holding the rest.
    auto capped = [](long limit, long cap) { return limit > 0 ? std::min(limit, cap) : cap; };
    // A limit of zero or less takes the cap. With a cap of 10000, 0 gives 10000, 4000 stays 4000
    // and 60000 becomes 10000.
    settings.connectTimeoutMs = capped(network->getConnectTimeoutMs(), 10000);
    settings.stallTimeoutMs = capped(network->getStallTimeoutMs(), 10000);
    settings.requestTimeoutMs = capped(network->getRequestTimeoutMs(), 30000);
    // The size and entry limits are passed on as the network has them, without a cap.
    settings.maxAnswerBytes = network->getMaxAnswerBytes();
    settings.maxUnpackedBytes = network->getMaxUnpackedBytes();
    settings.maxArchiveEntries = network->getMaxArchiveEntries();
    return settings;
}

// Copies a folder tree from the package into the cache; both paths are relative to those folders.
// The answer is a word, not a boolean, because the Java method returns a String. "failure" can
// still leave part of the tree copied, as one bad file or folder does not end the loop.
std::string DesktopJava::copyPackageFolder(const std::string& from, const std::string& to) {
    if (!FileTools::isSafeRelativePath(from) || !FileTools::isSafeRelativePath(to)) {
        engine::log("java: refusing to copy %s to %s", from.c_str(), to.c_str());
        return "failure";
    }
    // Breadth-first over the package folder; every name is checked before it becomes a path.
    std::vector<std::pair<std::string, std::string>> pending{
        {FileTools::withTrailingSlash(packageFolder_ + from), FileTools::withTrailingSlash(cacheFolder_ + to)}};
    if (!FileTools::isFolder(pending.front().first)) {
        engine::log("java: package folder %s is missing", pending.front().first.c_str());
        return "failure";
    }
    bool ok = true;
    int files = 0;
    while (!pending.empty()) {
        // Copied out before pop_back(), which destroys the entry, and before emplace_back() below,
        // which may move the others. The folder found last is handled first; the order does not
        // matter, since each target is made before files go into it.
        auto [source, target] = pending.back();
        pending.pop_back();
        if (!FileTools::makeFolders(target)) {
            ok = false;
            // Without its target the whole branch is passed over: neither its files nor its
            // subfolders are looked at.
            continue;
        }
        for (const std::string& name : FileTools::filesIn(source)) {
            // A name that fails the check is skipped and does not turn the result into "failure".
            if (!FileTools::isSafeName(name)) continue;
            if (FileTools::copyWhole(source + name, target + name)) {
                ++files;
            } else {
                engine::log("java: cannot copy %s", (source + name).c_str());
                ok = false;
            }
        }
        for (const std::string& name : FileTools::foldersIn(source)) {
            // The added slash keeps the rule that both paths end in one, which the plain joins
            // with a name above depend on.
            if (FileTools::isSafeName(name)) pending.emplace_back(source + name + "/", target + name + "/");
        }
    }
    engine::logDebug("java: copied %d files from %s to %s", files, from.c_str(), to.c_str());
    return ok ? "success" : "failure";
}

void DesktopJava::registerServices() {
    const char* main = kMainClassPath;
    const char* activity = jni::kEngineActivityClassPath;

    // The folder is created before its path goes out, but the path is returned even if that fails.
    add(activity, "getExternalPath", "()Ljava/lang/String;", [this](const JavaArgs&) -> JavaValue {
        prepareCacheFolder();
        return cacheFolder_;
    });
    add(activity, "copyFilesToSdCard", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
        [this](const JavaArgs& a) -> JavaValue { return copyPackageFolder(text(a, 0), text(a, 1)); });

    // Offer wall, interstitials and video ads: nothing to show, nothing earned.
    add(main, "showTapJoyFeaturedOffer", "()V", [](const JavaArgs&) {
        engine::log("offer wall: no featured offer available");
        return kVoid;
    });
    for (const char* name : {"showTapjoyHome", "showTapJoyOfferWall"}) {
        add(main, name, "()V", [this](const JavaArgs&) {
            engine::log("offer wall: no offers available");
            notify(Notice::Toast, "No offers are available right now.");
            return kVoid;
        });
    }
    add(main, "setTapjoyDisplayTimer", "(I)V", [this](const JavaArgs& a) {
        tapjoyDisplayTimer_ = integer(a, 0);
        return kVoid;
    });
    add(main, "setTapjoyRefreshTimer", "(I)V", [this](const JavaArgs& a) {
        tapjoyRefreshTimer_ = integer(a, 0);
        return kVoid;
    });
    // Points and tickets are always zero here, so the matching resets have nothing to clear. The
    // explicit std::int32_t selects the integer alternative of JavaValue, the one integer() reads.
    add(main, "getRedeemPoints", "()I", [](const JavaArgs&) -> JavaValue { return std::int32_t{0}; });
    add(main, "resetRedeemPoints", "()V", [](const JavaArgs&) { return kVoid; });
    add(main, "getAdColonyTickets", "()I", [](const JavaArgs&) -> JavaValue { return std::int32_t{0}; });
    add(main, "resetAdColonyTickets", "()V", [](const JavaArgs&) { return kVoid; });
    add(main, "showChartBoosterAdds", sig(kS, "V").c_str(), [](const JavaArgs& a) {
        engine::logDebug("ads: no interstitial available at %s", text(a, 0).c_str());
        return kVoid;
    });
    add(main, "handleAddsBanner", "(I)V", [](const JavaArgs& a) {
        engine::log("ads: no banner to %s", integer(a, 0) ? "show" : "hide");
        return kVoid;
    });
    add(main, "openSeeTheMovieInBrowser", "()V", [](const JavaArgs&) {
        engine::log("browser: the film's page is not opened on the desktop");
        return kVoid;
    });

    // Analytics: one JSON line per event in the cache folder.
    struct Event {
        const char* name;
        std::string signature;
    };
    const Event events[] = {
        {"apsalarFacebookLoggedEvent", "(I)V"},
        {"apsalarShareEvent", sig(std::string(kS) + kS, "V")},
        {"apsalarMiniGameLevelEvent", sig(std::string(kS) + "I" + kS + "I", "V")},
        {"apsalarMiniGameStartEvent", sig(std::string(kS) + "I", "V")},
        {"apsalarMiniGameEndEvent", sig(std::string(kS) + "II", "V")},
        {"apsalarQuestsCompletedEvent", sig(std::string(kS) + "I", "V")},
        {"apsalarPurchaseEvent", sig(std::string(kS) + kS + "I" + kS + "I" + kS, "V")},
        {"apsalarSpeedUpEvent", sig(std::string(kS) + kS + "I" + kS + "I", "V")},
    };
    for (const Event& event : events) {
        // The handler keeps this pointer after the array is gone. That works because it points to
        // a string literal, which lasts as long as the program; the signature is a std::string in
        // the array and is used only during add().
        const char* name = event.name;
        add(main, name, event.signature.c_str(), [this, name](const JavaArgs& a) {
            analytics(name, a);
            return kVoid;
        });
    }

    // The social network: a simulated account kept in the cache folder.
    add(main, "isUserLogin", "()Z", [this](const JavaArgs&) -> JavaValue { return social_.isLoggedIn(); });
    add(main, "loginUser", "(I)V", [this](const JavaArgs& a) {
        social_.login(integer(a, 0));
        return kVoid;
    });
    add(main, "logoutUser", "()V", [this](const JavaArgs&) {
        social_.logout();
        return kVoid;
    });
    for (const char* name : {"postImageOnFBWall", "postMessageOnFBWall"}) {
        // The result tells the game whether the post went through: logged out, it is false and a
        // toast says so.
        add(main, name, sig(kS, "Z").c_str(), [this, name](const JavaArgs& a) -> JavaValue {
            return socialPost(name, a);
        });
    }
    add(main, "postInviteMessageOnFBWall", sig(std::string(kS) + kS, "Z").c_str(),
        [this](const JavaArgs& a) -> JavaValue { return socialPost("postInviteMessageOnFBWall", a); });
    add(main, "loadFriendListFromUserFB", "()Z", [this](const JavaArgs&) -> JavaValue {
        // The same login check as in socialPost(), repeated because this call writes a file
        // instead of posting.
        if (!social_.isLoggedIn()) {
            notify(Notice::Toast, DesktopSocial::kLoggedOutToast);
            return false;
        }
        return social_.writeFriendList();
    });

    add(main, "getDeviceIDJNI", "()Ljava/lang/String;", [this](const JavaArgs&) -> JavaValue { return getDeviceId(); });
    add(main, "getDeviceNameJNI", "()Ljava/lang/String;", [](const JavaArgs&) -> JavaValue {
        return std::string("Linux desktop");
    });
}

void DesktopJava::registerSessionAndStore() {
    const char* main = kMainClassPath;

    // Only logs whether the catalogue file exists; the game gets no answer from this call.
    add(main, "validateGameInfoFileJNI", "()V", [this](const JavaArgs&) {
        std::string path = cacheFolder_ + "GameData/GameInfo.json";
        engine::log("java: catalogue %s", FileTools::isFile(path) ? "present" : "missing");
        return kVoid;
    });
    add(main, "setResetGameObjectsFlag", "()V", [this](const JavaArgs&) {
        resetObjects_ = false;
        return kVoid;
    });
    add(main, "getResetGameObjectsFlag", "()Z", [this](const JavaArgs&) -> JavaValue { return resetObjects_; });
    add(main, "setFirstLaunchFlag", "()V", [this](const JavaArgs&) {
        firstLaunchDone_ = true;
        return kVoid;
    });
    // The pictures the game only waits for arrive from a pass of the image-pack fetcher, in the
    // background: the game carries on at once.
    add(main, "downloadImageVersions", sig(kS, "Z").c_str(), [this](const JavaArgs& a) -> JavaValue {
        // The game is told true whether or not a pass starts; the fetcher's answer decides only
        // the debug line.
        if (imagePacks_->start(imagePackSettings(text(a, 0)))) engine::logDebug("image packs: a pass starts");
        return true;
    });

    add(main, "downloadUserSessionJNI", "()Z", [this](const JavaArgs&) -> JavaValue {
        // getDeviceId() is evaluated before the download begins, so the cache folder has been
        // prepared by the time files are to arrive in it.
        bool ok = SessionCloud::download(cacheFolder_, cloudFolder_, getDeviceId());
        engine::log("session: download %s", ok ? "done" : "found nothing");
        return ok;
    });
    add(main, "forceDownloadUserSessionJNI", "()Z", [this](const JavaArgs&) -> JavaValue {
        bool ok = SessionCloud::forceDownload(cacheFolder_, cloudFolder_, getDeviceId());
        engine::log("session: download %s", ok ? "done" : "found nothing");
        return ok;
    });
    add(main, "uploadUserSessionJNI", "(IIII)Z", [this](const JavaArgs& a) -> JavaValue {
        // The four numbers from the game appear only in the log line; the upload works from the
        // folders and the device identity.
        bool ok = SessionCloud::upload(cacheFolder_, cloudFolder_, getDeviceId());
        engine::log("session: upload %s (level %d, points %d, tickets %d, bananas %d)",
                            ok ? "done" : "failed", integer(a, 0), integer(a, 1), integer(a, 2), integer(a, 3));
        return ok;
    });
    add(main, "checkForceUpdateJNI", sig(kS, "Z").c_str(), [](const JavaArgs&) -> JavaValue { return false; });

    // The store: a purchase finishes while its screen is up, then waits for the game's poll.
    add(main, "sendRequestForInAppJNI", sig(kS, "Z").c_str(), [this](const JavaArgs& a) -> JavaValue {
        std::string product = text(a, 0);
        bool started = store_.requestPurchase(product);
        // The purchase screen is announced only for a request the store accepted; a refused one
        // returns false and shows nothing.
        if (started) notify(Notice::StoreScreen, product);
        return started;
    });
    add(main, "getTransactionStatusJNI", "()Z", [this](const JavaArgs&) -> JavaValue {
        return store_.isTransactionFinished();
    });
    add(main, "getInAppStatusJNI", "()Ljava/lang/String;", [this](const JavaArgs&) -> JavaValue {
        return store_.finishedProductId();
    });
    add(main, "resetInAppStatusJNI", "()Z", [this](const JavaArgs&) -> JavaValue { return store_.reset(); });
}

// These handlers pass the message to notify() and return true at once, without waiting for the
// player and even when no listener is set.
void DesktopJava::registerMessages() {
    const char* main = kMainClassPath;

    add(main, "showToastMessageJNI", sig(kS, "Z").c_str(), [this](const JavaArgs& a) -> JavaValue {
        notify(Notice::Toast, text(a, 0));
        return true;
    });
    for (const char* name : {"showSimpleAlertJNI", "showAlert"}) {
        add(main, name, sig(kS, "Z").c_str(), [this](const JavaArgs& a) -> JavaValue {
            notify(Notice::Alert, text(a, 0));
            return true;
        });
    }
    add(main, "showForceUpdateAlertJNI", "()Z", [this](const JavaArgs&) -> JavaValue {
        notify(Notice::Alert, "A new version of Tembolaria is available.");
        return true;
    });
    add(main, "handleProgressBar", "(I)V", [this](const JavaArgs& a) {
        bool show = integer(a, 0) != 0;
        // Only a change is passed on: the calls 1, 1, 0 give one shown and one hidden notice, so
        // repeated calls do not reach the listener.
        if (show != spinnerShown_) {
            spinnerShown_ = show;
            notify(show ? Notice::SpinnerShown : Notice::SpinnerHidden, {});
        }
        return kVoid;
    });
    add(main, "sendSupportMailJNI", sig(std::string(kS) + kS + kS + "IIII", "V").c_str(),
        [this](const JavaArgs& a) {
            engine::log("support mail: from %s <%s>", text(a, 0).c_str(), text(a, 1).c_str());
            // All seven arguments go into the file as one JSON line, while the log names just the
            // first two. A failed write is not reported to the game.
            FileTools::appendLine(cacheFolder_ + kSupportMailFileName, JsonLine::forCall("sendSupportMailJNI", a));
            return kVoid;
        });
    add(main, "enableExitFlagJNI", "()Z", [this](const JavaArgs&) -> JavaValue {
        exitConfirmed_ = true;
        // The game wrote what finishes while it is closed just before saying it exits.
        LocalNotifications::schedule(cacheFolder_);
        return true;
    });
    add(main, "forceStopProcessJNI", "()Z", [this](const JavaArgs&) -> JavaValue {
        // Set before the notice goes out, so the flag already holds while the listener runs. The
        // process is not ended here.
        stopRequested_ = true;
        notify(Notice::StopRequested, {});
        return true;
    });
}
