#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Brings the image packs the game shows but never downloads itself (shop cards, stall products,
// ship parts, quest pictures) into the cache folder's "Images", on a thread of its own: the game
// only polls for the pictures once a second, so the engine thread never waits for the network.
// One pass fetches the pack of every catalogue object whose first picture is missing, within a
// count and a time bound; what is left is fetched by the next pass, at the next start.
class ImagePackFetcher {
public:
    struct Settings {
        std::string serverAddress;  // scheme and host, e.g. "http://127.0.0.1:8080"
        std::string apiPath;        // put between the address and the request's path
        std::string cacheFolder;    // ends in "/"
        std::string user;
        long connectTimeoutMs = 0;
        long stallTimeoutMs = 0;
        long requestTimeoutMs = 0;  // per pack
        std::int64_t maxAnswerBytes = 0;
        std::int64_t maxUnpackedBytes = 0;
        long maxArchiveEntries = 0;
        int maxPacks = 400;         // per pass
        long passTimeMs = 120000;   // per pass: no pack is started after it
    };
    struct Pass {
        int fetched = 0;
        int failed = 0;
        int left = 0;  // missing, not tried in this pass
    };

    ImagePackFetcher() = default;
    ~ImagePackFetcher();
    ImagePackFetcher(const ImagePackFetcher&) = delete;
    ImagePackFetcher& operator=(const ImagePackFetcher&) = delete;

    // The codes of the catalogue's objects that have pictures of their own, in catalogue order,
    // each once; only codes that may name a file.
    static std::vector<std::string> objectCodes(const std::string& catalogueText);
    // Those of the codes whose "Images/" + code + "_1.png" is not in the cache folder.
    static std::vector<std::string> missingCodes(const std::vector<std::string>& codes, const std::string& cacheFolder);
    // One whole pass on the calling thread; stop() ends it between two packs.
    Pass runPass(const Settings& settings);
    // The line a pass logs.
    static std::string describe(const Pass& pass);

    // Starts a pass on the fetcher's thread unless one runs; returns at once.
    bool start(const Settings& settings);
    // Waits for the running pass, if any.
    void wait();
    // Ends the running pass after its current pack and waits for it; such a pass logs nothing.
    void stop();

private:
    bool fetchPack(const Settings& settings, const std::string& code);

    std::mutex mutex_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
};
