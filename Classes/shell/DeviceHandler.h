#pragma once

#include <string>

// The device services the game shares: the cache folder the Java side names, the device identity
// written there, and the gate in front of the engine's sound by the player's settings.
class DeviceHandler {
public:
    static DeviceHandler* getInstance();
    // Drops the singleton; called on quit.
    static void destroyInstance();

    // The writable cache folder, ending in "/"; asked from the Java side until it answers.
    std::string getCachePath();
    // The first word of the cache folder's "DeviceId.txt", read afresh at every call. A word that
    // could not safely be part of a file name or request counts as no identity (""). When the file
    // cannot be opened the last identity stays.
    std::string getDeviceID();
    std::string getDeviceName();
    // Asks the Java side to copy a package folder into the cache folder; its answer unchanged.
    std::string copyFilesToSDCard(const std::string& source, const std::string& destination);

    // Plays the effect once when "IsSoundOn" is set; its id, or -1 when nothing was started.
    int playEffect(const std::string& path);
    void stopEffect(int id);
    // Starts the music; when "IsMusicOn" is off it is paused at once, so switching music on later
    // only needs a resume.
    void playBackGroundMusic(const std::string& path, bool loop);
    // Stops the music, keeping its data loaded.
    void stopBackGroundMusic();

    // Longest identity accepted from "DeviceId.txt".
    static constexpr std::size_t kMaxDeviceIdLength = 64;

private:
    DeviceHandler() = default;

    std::string cachePath;
    std::string deviceId;
    std::string deviceName;
};
