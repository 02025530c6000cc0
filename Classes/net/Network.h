#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
class String;
}  // namespace engine

class ZipArchive;

// The game's client of its game server. Every request is one blocking HTTP GET whose answer goes
// to a file in the cache folder: a property list with a "status", or a zip that is unpacked and
// deleted. Query values are percent-encoded; names that become part of a file name are checked
// first. Every request is bounded, since it holds the engine thread: it gives up when the server
// cannot be reached within the connect time-out, sends nothing for the stall time-out, has not
// finished by the overall deadline, or answers more than the answer cap; archives are unpacked
// within caps on their unpacked size and entry count.
class Network {
public:
    static constexpr const char* kApiPath = "/api/v1/tembolaria-dev-sandbox";
    static constexpr const char* kDefaultServerAddress = "http://127.0.0.1:8080";
    // Defaults for a phone on a poor network: slow, but never a frozen game.
    static constexpr long kDefaultConnectTimeoutMs = 15000;
    static constexpr long kDefaultStallTimeoutMs = 20000;
    static constexpr long kDefaultRequestTimeoutMs = 120000;
    // A property-list answer is a few hundred bytes: one that takes longer than this is not coming.
    static constexpr long kDefaultSmallAnswerTimeoutMs = 10000;
    // Below 64 bytes a second over 6 s a transfer is given up (a phone on a poor network moves
    // kilobytes a second).
    static constexpr long kDefaultMinBytesPerSecond = 64;
    static constexpr long kDefaultSlowWindowMs = 6000;
    static constexpr std::int64_t kDefaultMaxAnswerBytes = 64ll << 20;
    static constexpr std::int64_t kDefaultMaxUnpackedBytes = 256ll << 20;
    static constexpr long kDefaultMaxArchiveEntries = 10000;

    static Network* sharedInstance();
    // The root scene's destructor ends the client.
    static void destroyInstance();

    virtual ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Settings. The server address is scheme and host (and port), e.g. "http://127.0.0.1:8080".
    void setServerAddress(const std::string& address);
    const std::string& getServerAddress() const { return serverAddress_; }
    // A host name (optionally with port) without scheme; empty means the server's own host, so a
    // game pointed at a local server never probes elsewhere.
    void setProbeAddress(const std::string& address) { probeAddress_ = address; }
    std::string getProbeAddress() const;
    // Request limits in milliseconds and bytes; 0 lifts a limit.
    void setConnectTimeoutMs(long ms) { connectTimeoutMs_ = ms; }
    // Nothing sent or received for this long ends the request.
    void setStallTimeoutMs(long ms) { stallTimeoutMs_ = ms; }
    // The whole request, however steadily the answer arrives.
    void setRequestTimeoutMs(long ms) { requestTimeoutMs_ = ms; }
    void setMaxAnswerBytes(std::int64_t bytes) { maxAnswerBytes_ = bytes; }
    // The deadline of requests answered by a property list (and of the network probe).
    void setSmallAnswerTimeoutMs(long ms) { smallAnswerTimeoutMs_ = ms; }
    // The minimum rate, averaged over the window; 0 for either lifts it.
    void setMinTransferRate(long bytesPerSecond, long windowMs) {
        minBytesPerSecond_ = bytesPerSecond;
        slowWindowMs_ = windowMs;
    }
    long getSmallAnswerTimeoutMs() const { return smallAnswerTimeoutMs_; }
    long getConnectTimeoutMs() const { return connectTimeoutMs_; }
    long getStallTimeoutMs() const { return stallTimeoutMs_; }
    long getRequestTimeoutMs() const { return requestTimeoutMs_; }
    std::int64_t getMaxAnswerBytes() const { return maxAnswerBytes_; }
    // Archive caps: the sum of the entries' sizes, and their number.
    void setMaxUnpackedBytes(std::int64_t bytes) { maxUnpackedBytes_ = bytes; }
    void setMaxArchiveEntries(long entries) { maxArchiveEntries_ = entries; }
    std::int64_t getMaxUnpackedBytes() const { return maxUnpackedBytes_; }
    long getMaxArchiveEntries() const { return maxArchiveEntries_; }
    // True when the last request failed by a time-out or a lost or refused connection, so the
    // server cannot be reached now and further requests would only wait for the same limit.
    bool isServerUnreachable() const { return serverUnreachable_; }
    // The cache folder, ending in "/": the device's (DeviceHandler) unless set here.
    void setCachePath(const std::string& path);
    std::string getCachePath() const;

    virtual std::string getCurrentPlayerId();
    virtual void setCurrentPlayerId(std::string id);
    // The device identity set here, else the device's own.
    virtual std::string getDeviceID();
    virtual void setDeviceID(std::string id);
    virtual std::string getFacebookID();
    virtual void setFacebookID(std::string id);

    // The requests of the start-up loader and of the object pictures.
    bool isNetworkConnected();
    bool isExistedUser(const std::string& user);
    bool loginUser(const std::string& user, const std::string& displayName, const std::string& platform,
                   const std::string& deviceId);
    bool downloadGameInfo(const std::string& user);
    bool downloadGameObject(const std::string& user, const std::string& code, const std::string& quality);
    void downloadImageVersions(const std::string& user);
    void sendSupportMailJNICall(const std::string& name, const std::string& email, const std::string& text,
                                int level, int points, int tickets, int bananas);

    // Transport. With no file the answer goes to "DownloadedFiles/ResponceFile.plist" and the
    // result is its "status"; given a file, true when the transfer completed. The file is closed.
    bool sendGetRequestAndStoreResponceToFile(const std::string& url, FILE* file);
    // Writes the answer whole to the path (through a temporary file) or leaves it untouched.
    bool sendGetRequestAndStoreResponceToFile(const std::string& url, const std::string& path);
    // Unpacks into the folder and deletes the zip in every case.
    bool unZipFile(const std::string& zipPath, const std::string& folder);

    // Requests the game's flow does not send.
    bool sendCrashLogToServer(const std::string& user, const std::string& deviceId, int level, int cash,
                              const std::string& appVersion, const std::string& deviceType,
                              const std::string& deviceOs, const std::string& reason,
                              const std::string& description, const std::string& displayName, int score,
                              int coins);
    bool sendSupportMail(const std::string& user, const std::string& udid, const std::string& name,
                         const std::string& email, const std::string& phone, const std::string& description,
                         const std::string& appVersion, const std::string& deviceOS, const std::string& deviceType,
                         const std::string& displayName, int score, int coins, int cash, int level);
    bool updateScoreInfo(const std::string& user, engine::Dictionary* info);
    bool updateScoreInfo(const std::string& user, const std::string& name, const std::string& facebookId,
                         const std::string& version, int score, int level, int ticketStubs, int gems,
                         int experience);
    // The server's clock in seconds ("cts"), or -1.
    int getTimeStamp();
    bool endSessionWithServer(const std::string& user);
    bool updateDeviceTokenToServer(const std::string& user, const std::string& deviceId,
                                   const std::string& deviceToken, const std::string& appVersion);
    engine::Dictionary* getGameImageVersionsForUserName(const std::string& user);
    bool downloadGameImageVersion(const std::string& user, const std::string& version, const std::string& quality);
    bool downloadServerSession(const std::string& user, bool owner, const std::string& deviceId);
    bool sendServerSessionRequset(const std::string& url, const std::string& path);
    bool uploadSessionFiles(const std::string& user, const std::string& folder);
    engine::Dictionary* getNeighboursList(const std::string& user, const std::string& deviceId);
    engine::Dictionary* getShowcaseUsersList(const std::string& user, const std::string& deviceId);
    engine::Dictionary* getRandomUsersList(const std::string& user, int limit, const std::string& deviceId);
    bool addNeighbour(const std::string& user, const std::string& neighbourName, const std::string& deviceId);
    bool addFriendsList(const std::string& user, const std::vector<std::string>& friends);
    engine::Dictionary* getFriendsList(const std::string& user);
    engine::Dictionary* getFacebookFriends(const std::string& user, const std::vector<std::string>& friends);
    engine::Dictionary* getDetailedInfoOfFriends(const std::string& user, const std::vector<std::string>& friends);
    engine::Dictionary* getInappPurchasesCash(const std::string& user, int level);
    bool addInappPurchase(const std::string& user, const std::string& deviceID, int amount,
                          const std::string& purchaseType, const std::string& sandbox, int level, int cash,
                          const std::string& appVersion, const std::string& deviceType,
                          const std::string& countryName);
    engine::Dictionary* receivedMessages(const std::string& user, const std::string& sync,
                                         const std::string& messageType, const std::string& status,
                                         const std::string& senderUsername);
    engine::Dictionary* getOfferDetails(const std::string& user, const std::string& offers, const std::string& ack);
    void downloadAllRequiredImagesForTheSessionWithFlag(bool owner);

    // Server clock, in seconds.
    void initiateServerTime(int serverSeconds);
    int currentServerTime() const;
    bool isForceUpdateRequired() const { return false; }
    engine::Dictionary* truncateImageVersions(engine::Dictionary* versions) { return versions; }
    int getResponceResultCode() const { return lastResultCode_; }

    // True when the condition is false: the builders refuse an argument with it.
    bool Assert(bool condition, const char* message) const;
    static std::string intToString(int value);
    static std::string floatToString(float value);
    static engine::String* stringToCCString(const std::string& text);
    static engine::String* intToCCString(int value);
    static engine::String* floatToCCString(float value);
    static size_t writerHeader(char* data, size_t size, size_t count, void* stream);
    // Packs every file below the folder into the archive being written, under paths relative to it.
    bool addFilesToZip(const std::string& folder, const std::string& prefixInZip);

private:
    Network();

    struct Param {
        const char* key;  // written as given
        std::string value;  // percent-encoded
    };
    std::string buildUrl(const std::string& path, const std::vector<Param>& params) const;
    // A GET whose answer replaces the file at path only when the transfer completes.
    // `small`: the answer is a property list and has the short deadline.
    bool fetchToFile(const std::string& url, const std::string& path, bool small = false);
    // The GET into an open file, which it closes.
    bool getInto(const std::string& url, FILE* file, bool small);
    // A GET into the named file of a cache sub-folder, answered by its property list when the
    // status is "success" (null otherwise); the file is kept.
    engine::Dictionary* fetchDictionary(const std::string& url, const std::string& folder, const std::string& file);
    // The transport without a file: "DownloadedFiles/ResponceFile.plist", true on "success".
    bool fetchStatus(const std::string& url);
    bool fetchAndUnzip(const std::string& url, const std::string& zipPath, const std::string& folder);
    // Runs a prepared handle within the limits, the body into the file (or dropped); notes
    // whether the server was unreachable. libcurl's result goes to resultCode when given. The
    // network probe logs its failures its own way.
    bool transfer(void* curl, FILE* body, int* resultCode = nullptr, bool probe = false, bool small = false);
    std::string cacheFile(const std::string& folder, const std::string& file) const;

    // Fields of the multipart upload.
    void* easyHandle_ = nullptr;
    int lastResultCode_ = 0;
    std::ostringstream headerStream_;
    ZipArchive* zipPacker_ = nullptr;

    std::string currentPlayerId_;
    std::string deviceId_;
    std::string facebookId_;
    int localClockAtSync_ = 0;
    int serverClockAtSync_ = 0;
    bool serverClockSynced_ = false;

    std::string serverAddress_ = kDefaultServerAddress;
    std::string probeAddress_;
    std::string cachePath_;
    long connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    long stallTimeoutMs_ = kDefaultStallTimeoutMs;
    long requestTimeoutMs_ = kDefaultRequestTimeoutMs;
    long smallAnswerTimeoutMs_ = kDefaultSmallAnswerTimeoutMs;
    long minBytesPerSecond_ = kDefaultMinBytesPerSecond;
    long slowWindowMs_ = kDefaultSlowWindowMs;
    std::int64_t maxAnswerBytes_ = kDefaultMaxAnswerBytes;
    std::int64_t maxUnpackedBytes_ = kDefaultMaxUnpackedBytes;
    long maxArchiveEntries_ = kDefaultMaxArchiveEntries;
    bool serverUnreachable_ = false;
};
