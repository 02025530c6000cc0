#pragma once

#include <cstdint>
#include <string>

#include "host/jni/JavaHelper.h"

// The game's calls into the application's Java side. Each function looks its static method up at
// every call and answers the safe default when it is missing: nothing for void, false for a
// boolean (getResetObjectsFlag: true), 0 for a number and "" for text.

inline constexpr const char* kMainClassPath = "com/lanternbay/tembolaria/Tembolaria";
inline constexpr const char* kServerCommClassPath = "com/lanternbay/tembolaria/ServerComm";
inline constexpr const char* kEngineActivityClassPath = jni::kEngineActivityClassPath;

// Analytics name of a currency code: "tickets", "bananas", "points", "coins" for anything else.
std::string currencyNameForAnalytics(int currencyType);

// Offer wall, interstitials and video ads.
void showTapjoyFeaturedOffer();
void showTapjoyOffersHome();
void showTapJoyOfferWall();
void setTapjoyDisplayTimer(int seconds);
void setTapjoyRefreshTimer(int seconds);
int getTapRedeemPoints();
void resetTapRedeemPoints();
void showChartBoostAdds(const std::string& location);
void handleAddBanner(int show);
int getAdColonyRewards();
void resetAdColonyRewards();
void openSeeTheMovieInBrowser();

// Catalogue, saved objects and sessions.
void validateGameInfoFile();
void setResetObjectsFlag();
bool getResetObjectsFlag();
void setFirstLaunchFlag();
bool forceDownloadUserSession();
bool downloadUserSession();
bool uploadUserSession(int level, int points, int tickets, int bananas);
bool downloadImageVersionsJNI(const std::string& userName);

// Process, alerts, toasts and the spinner.
void dismissSpinningWheel(int show);
bool forceCloseProcess();
bool enableExitFlag();
bool showForceUpdateAlert();
bool checkForceUpdate(const std::string& version);
bool showSimpleAlertMessage(const std::string& text);
bool showToastMessage(const std::string& text);
bool showDeviceAlert(const std::string& text);
void sendSupportMailJNI(const std::string& name, const std::string& email, const std::string& text, int level,
                        int points, int tickets, int bananas);

// Store.
bool getTransactionStatus();
std::string getInAppStatus();
bool resetInAppDetails();
// Shows the HUD's items first, then starts the store purchase.
bool sendRequestForInApp(const std::string& productId);

// Analytics.
void facebookLoggedEvent(int level);
void shareEvent(const std::string& network, const std::string& what);
void miniGameLevelUpEvent(const std::string& name, int number, const std::string& text, int level);
void miniGameStartEvent(const std::string& name, int level);
void miniGameEndEvent(const std::string& name, int level, int value);
void QuestCompletedEvent(const std::string& label, int level);
void purchaseEvent(const std::string& label, const std::string& kind, int level, int currencyType, int amount);
void SpeedUpEvent(const std::string& label, const std::string& kind, int level, int currencyType, int amount);

// Social network.
bool isUserLogin();
void loginUser();
void logoutUser();
bool postImageOnFBWall(const std::string& file);
bool postMessageOnFBWall(const std::string& text);
bool postInviteMessageOnFBWall(const std::string& text, const std::string& friendId);
bool loadFriendListFromUserFB();

// Device.
std::string getDeviceIDJNI();
std::string getDeviceNameJNI();

// Engine activity.
std::string getExternalPathJNI();
std::string copyFilesToSdCardJNI(const std::string& from, const std::string& to);

// Server-communication class: present for completeness, the game's flow does not call them.
void uploadSessionFilesJNI(const std::string& text);
bool updateDeviceTokenToServerJNI(const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d);
bool updateScoreInfoJNI(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        int e, int f, int g, int h, int i);
bool downloadGameImageVersionJNI(const std::string& a, int b, const std::string& c);
bool downloadGameObjectJNI(const std::string& a, const std::string& b, const std::string& c);
bool downloadServerSessionJNI(const std::string& a, bool b, const std::string& c);
bool downloadGameInfoJNI(const std::string& a);
bool loginUserJNI(const std::string& a, const std::string& b, const std::string& c);
bool isExistedUserJNI(const std::string& a);
bool isNetworkConnectedJNI();
std::int64_t getTimeStampJNI();
bool addInappPurchaseJNI(const std::string& a, const std::string& b, float c, const std::string& d, int e, int f,
                         int g, const std::string& h, const std::string& i, const std::string& j,
                         const std::string& k);
bool sendCrashLogToServerJNI(const std::string& a, const std::string& b, const std::string& c,
                             const std::string& d, const std::string& e, const std::string& f,
                             const std::string& g, int h, const std::string& i, int j, int k, int l);

