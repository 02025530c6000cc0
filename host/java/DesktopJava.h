#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/java/AnalyticsLog.h"
#include "host/java/DesktopSocial.h"
#include "host/java/DesktopStore.h"
#include "host/java/ImagePackFetcher.h"
#include "host/jni/JavaTypes.h"

// The application's Java side on a Linux desktop: registers every static method the game calls on
// its main class and on the engine's activity. Ads and the offer wall have nothing to show, video
// ads and the offer wall pay nothing, the social network is a simulated account, the store is simulated, and
// the saved progress goes to a local folder standing in for the cloud.
class DesktopJava {
public:
    static constexpr const char* kMainClassPath = "com/lanternbay/tembolaria/Tembolaria";
    static constexpr const char* kAnalyticsFileName = "analytics.log";
    static constexpr const char* kSupportMailFileName = "support-mail.log";

    // What the player should see over the game; the desktop program or the engine draws it.
    enum class Notice { Toast, Alert, SpinnerShown, SpinnerHidden, StoreScreen, StopRequested };
    using NoticeListener = std::function<void(Notice notice, const std::string& text)>;

    static DesktopJava& getInstance();

    // ~/.local/share/tembolaria/ and ~/.local/share/tembolaria-cloud/.
    static std::string defaultCacheFolder();
    static std::string defaultCloudFolder();
    // The "package" folder next to the running program.
    static std::string defaultPackageFolder();

    // Paths always end in "/". Set them before install(); the cache folder is what
    // getExternalPath() answers.
    void setCacheFolder(const std::string& path);
    const std::string& getCacheFolder() const { return cacheFolder_; }
    void setCloudFolder(const std::string& path);
    const std::string& getCloudFolder() const { return cloudFolder_; }
    void setPackageFolder(const std::string& path);
    const std::string& getPackageFolder() const { return packageFolder_; }

    // Creates the cache folder with its device identity and registers every method. False when the
    // cache folder cannot be prepared (the methods are registered all the same).
    bool install();
    // Removes what install() registered.
    void uninstall();

    void setNoticeListener(NoticeListener listener) { listener_ = std::move(listener); }

    // The identity in the cache folder, made on first use.
    std::string getDeviceId();
    bool isSpinnerShown() const { return spinnerShown_; }
    bool isStopRequested() const { return stopRequested_; }
    bool isExitConfirmed() const { return exitConfirmed_; }
    bool isFirstLaunchDone() const { return firstLaunchDone_; }
    // A reset of the saved objects, as the Java side may ask for; the game clears it after loading.
    void requestObjectsReset() { resetObjects_ = true; }
    DesktopStore& getStore() { return store_; }
    DesktopSocial& getSocial() { return social_; }
    // Fetches the missing image packs in the background (downloadImageVersions starts a pass).
    ImagePackFetcher& getImagePacks() { return *imagePacks_; }

    // Copies a folder of the package into the cache folder, both given relative; "success" or "failure".
    std::string copyPackageFolder(const std::string& from, const std::string& to);

private:
    DesktopJava();
    void add(const char* classPath, const char* name, const char* signature, jni::JavaFunction function);
    void registerServices();
    void registerSessionAndStore();
    void registerMessages();
    void notify(Notice notice, const std::string& text);
    void analytics(const char* method, const jni::JavaArgs& args);
    bool prepareCacheFolder();
    bool socialPost(const char* method, const jni::JavaArgs& args);
    ImagePackFetcher::Settings imagePackSettings(const std::string& user) const;

    std::string cacheFolder_;
    std::string cloudFolder_;
    std::string packageFolder_;
    std::vector<jni::MethodKey> registered_;
    NoticeListener listener_;
    AnalyticsLog analytics_;
    DesktopStore store_;
    DesktopSocial social_;
    std::unique_ptr<ImagePackFetcher> imagePacks_;
    bool spinnerShown_ = false;
    bool stopRequested_ = false;
    bool exitConfirmed_ = false;
    bool firstLaunchDone_ = false;
    bool resetObjects_ = false;
    int tapjoyDisplayTimer_ = 0;
    int tapjoyRefreshTimer_ = 0;
};
