#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// The program's command line. Kept in its header so tests read the same parser the program runs.
struct DesktopOptions {
    int width = 960;
    int height = 640;
    bool headless = false;
    int frames = -1;  // -1: until the game ends (window); headless runs default to one frame
    std::string screenshot;
    std::string cache;
    std::string package;
    std::string cloud;
    std::string server;
    std::optional<std::int64_t> clockMillis;
    bool help = false;
    // Game-server limits; unset keeps the client's defaults (0 lifts a limit).
    std::optional<std::int64_t> connectTimeoutMs, stallTimeoutMs, requestTimeoutMs;
    std::optional<std::int64_t> maxAnswerBytes, maxUnpackedBytes, maxArchiveEntries;

    static constexpr const char* kUsage =
        "usage: tembolaria [--size WxH] [--headless] [--frames N] [--screenshot FILE]\n"
        "                  [--cache DIR] [--package DIR] [--cloud DIR] [--server URL] [--clock MS]\n"
        "                  [--connect-timeout MS] [--stall-timeout MS] [--request-timeout MS]\n"
        "                  [--max-answer BYTES] [--max-unpacked BYTES] [--max-entries N]\n";

    // Nullopt with a message for anything it does not understand.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string& error) {
        DesktopOptions o;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& flag = args[i];
            auto value = [&](std::string& out) {
                if (i + 1 >= args.size() || args[i + 1].empty()) {
                    error = flag + " needs a value";
                    return false;
                }
                out = args[++i];
                return true;
            };
            std::string text;
            if (flag == "--headless") {
                o.headless = true;
            } else if (flag == "--help" || flag == "-h") {
                o.help = true;
            } else if (flag == "--size") {
                if (!value(text) || !parseSize(text, o.width, o.height)) {
                    if (error.empty()) error = "--size wants WxH, such as 960x640";
                    return std::nullopt;
                }
            } else if (flag == "--frames") {
                std::int64_t n = 0;
                if (!value(text) || !parseInteger(text, n) || n < 1 || n > 100000000) {
                    if (error.empty()) error = "--frames wants a positive number";
                    return std::nullopt;
                }
                o.frames = static_cast<int>(n);
            } else if (flag == "--clock") {
                std::int64_t ms = 0;
                if (!value(text) || !parseInteger(text, ms) || ms < 0) {
                    if (error.empty()) error = "--clock wants milliseconds since the epoch";
                    return std::nullopt;
                }
                o.clockMillis = ms;
            } else if (flag == "--screenshot") {
                if (!value(o.screenshot)) return std::nullopt;
            } else if (flag == "--cache") {
                if (!value(o.cache)) return std::nullopt;
            } else if (flag == "--package") {
                if (!value(o.package)) return std::nullopt;
            } else if (flag == "--cloud") {
                if (!value(o.cloud)) return std::nullopt;
            } else if (flag == "--server") {
                if (!value(o.server)) return std::nullopt;
            } else if (std::optional<std::int64_t>* limit = limitFor(o, flag)) {
                std::int64_t n = 0;
                if (!value(text) || !parseInteger(text, n)) {
                    if (error.empty()) error = flag + " wants a number, 0 for no limit";
                    return std::nullopt;
                }
                *limit = n;
            } else {
                error = "unknown argument " + flag;
                return std::nullopt;
            }
        }
        if (o.headless && o.frames < 0) o.frames = 1;
        return o;
    }

private:
    static std::optional<std::int64_t>* limitFor(DesktopOptions& o, const std::string& flag) {
        if (flag == "--connect-timeout") return &o.connectTimeoutMs;
        if (flag == "--stall-timeout") return &o.stallTimeoutMs;
        if (flag == "--request-timeout") return &o.requestTimeoutMs;
        if (flag == "--max-answer") return &o.maxAnswerBytes;
        if (flag == "--max-unpacked") return &o.maxUnpackedBytes;
        if (flag == "--max-entries") return &o.maxArchiveEntries;
        return nullptr;
    }

    static bool parseInteger(const std::string& text, std::int64_t& out) {
        if (text.empty() || text.size() > 18) return false;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
        }
        out = std::strtoll(text.c_str(), nullptr, 10);
        return true;
    }

    static bool parseSize(const std::string& text, int& width, int& height) {
        std::size_t x = text.find('x');
        if (x == std::string::npos) return false;
        std::int64_t w = 0, h = 0;
        if (!parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h)) return false;
        if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
};
