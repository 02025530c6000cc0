#pragma once

#include <string>
#include <vector>

// Small files for the media tests, written into a folder of their own.
class MediaTestFiles {
public:
    MediaTestFiles();   // a fresh temporary folder
    ~MediaTestFiles();  // removes it with everything in it

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Writes the bytes (creating parent folders) and answers the full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // A mono 8-bit PCM WAV of silence lasting the given seconds at 8 kHz.
    std::string writeWav(const std::string& name, double seconds) const;

private:
    std::string dir_;
};

// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t countContaining(const std::string& text) const;

private:
    std::vector<std::string> lines_;
};
