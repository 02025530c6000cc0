/*
 * Turns the command line into a plain struct of settings and works out the layout size for a
 * window. parse walks the arguments once, left to right, starting from the defaults in the fields;
 * a flag that takes a value also consumes the argument after it. The first bad argument ends the
 * parse with a message and no options, so a caller never gets a half-filled set. Parsing opens no
 * file and creates no folder: paths are only stored, the folder ones after being made absolute.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program's command line. Kept in its header so tests read the same parser the program runs.
struct DesktopOptions {
    int width = 960;
    int height = 640;
    bool headless = false;
    int frames = -1;  // -1: until the game ends or the process is interrupted
    // In these text fields, empty means the flag wasn't given, because parse refuses an empty
    // value. The default folders named in the usage text aren't filled in here.
    std::string screenshot;
    std::string events;
    std::string cache;
    std::string package;
    std::string cloud;
    std::string server;
    // Optional because 0 is a valid time and has to differ from no --clock at all.
    std::optional<std::int64_t> clockMillis;
    bool help = false;
    bool verbose = false;  // the game's debug lines on the output too, not only in the log file
    // Game-server limits; unset keeps the client's defaults (0 lifts a limit).
    std::optional<std::int64_t> connectTimeoutMs, stallTimeoutMs, requestTimeoutMs;
    std::optional<std::int64_t> maxAnswerBytes, maxUnpackedBytes, maxArchiveEntries;

    static constexpr const char* kUsage =
        "usage: tembolaria [--size WxH] [--headless] [--frames N] [--screenshot FILE] [--events FILE]\n"
        "                  [--cache DIR] [--package DIR] [--cloud DIR] [--server URL] [--clock MS] [--verbose]\n"
        "                  [--help]\n"
        "  --size WxH         window size; default 960x640. The game lays out for the widths 480, 800, 854,\n"
        "                     960, 1024 and 1280; another width shows the nearest of them scaled to fit\n"
        "  --headless         run offscreen; without --frames in real time until the game ends or is interrupted\n"
        "  --frames N         stop after N frames (headless: as fast as they can be drawn)\n"
        "  --screenshot FILE  save the last frame as a PNG\n"
        "  --events FILE      play timed input: taps, drags, wheel, back key, focus, close, screenshots\n"
        "  --clock MS         headless: start the game clock at this time (ms since the epoch)\n"
        "  --cache DIR        writable cache folder (default ~/.local/share/tembolaria/)\n"
        "  --package DIR      the generated content (default package/ next to the program)\n"
        "  --cloud DIR        folder standing in for the session cloud (default ~/.local/share/tembolaria-cloud/)\n"
        "  --server URL       the game server's base address\n"
        "  --connect-timeout MS, --stall-timeout MS, --request-timeout MS\n"
        "                     game-server limits: reaching it, silence, the whole request (0: none)\n"
        "  --max-answer BYTES, --max-unpacked BYTES, --max-entries N\n"
        "                     caps on an answer and on what one archive unpacks to (0: none)\n"
        "  --verbose          print the game's debug lines too (they always go to tembolaria.log in the cache folder)\n"
        "  --help             print this and exit\n"
        "example: tembolaria --headless --frames 600 --screenshot map.png\n";

    // Nullopt with a message for anything it does not understand.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string& error) {
        // A flag given twice simply overwrites the field, so the last one wins.
        DesktopOptions o;
        // The index also moves inside the value helper, so a consumed value is never looked at as
        // a flag.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& flag = args[i];
            // Takes the next argument whatever it begins with: "--events --verbose" stores
            // "--verbose" as the file name. On failure it sets the message itself, and the index
            // stays where it was.
            auto value = [&](std::string& out) {
                if (i + 1 >= args.size() || args[i + 1].empty()) {
                    error = flag + " needs a value";
                    return false;
                }
                out = args[++i];
                return true;
            };
            // Folders are taken from the working folder once, here, whatever changes it later.
            auto folder = [&](std::string& out) {
                if (!value(out)) return false;
                std::error_code ec;
                std::filesystem::path absolute = std::filesystem::absolute(out, ec);
                if (ec) {
                    error = flag + " " + out + " cannot be made absolute";
                    return false;
                }
                // Normalising works on the text alone, so the folder needn't exist and links
                // aren't resolved. Run from /home/u, "../c/./d" becomes "/home/c/d".
                out = absolute.lexically_normal().string();
                return true;
            };
            std::string text;
            if (flag == "--headless") {
                o.headless = true;
            } else if (flag == "--verbose") {
                o.verbose = true;
            } else if (flag == "--help" || flag == "-h") {
                // Parsing goes on after the help flag, so a bad argument later in the line still
                // gives an error.
                o.help = true;
            } else if (flag == "--size") {
                if (!value(text) || !parseSize(text, o.width, o.height)) {
                    // The value helper may already have said that the value is missing, and that
                    // message is kept. This relies on the caller passing in an empty error string;
                    // the other numeric flags do the same.
                    if (error.empty()) error = "--size wants WxH, such as 960x640";
                    return std::nullopt;
                }
            } else if (flag == "--frames") {
                std::int64_t n = 0;
                // The upper bound keeps the number within an int for the cast below. Since 0 and
                // signs are refused, the command line can't ask for the -1 that means no frame
                // limit.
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
            } else if (flag == "--events") {
                if (!value(o.events)) return std::nullopt;
            } else if (flag == "--cache") {
                if (!folder(o.cache)) return std::nullopt;
            } else if (flag == "--package") {
                if (!folder(o.package)) return std::nullopt;
            } else if (flag == "--cloud") {
                if (!folder(o.cloud)) return std::nullopt;
            } else if (flag == "--server") {
                if (!value(o.server)) return std::nullopt;
            } else if (std::optional<std::int64_t>* limit = limitFor(o, flag)) {
                // Reached for the six limit flags, which share this branch: limitFor has given the
                // address of the field to fill. An explicit 0 is stored as a value and so stays
                // distinct from an unset limit.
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
        return o;
    }

    // The widths the game's screens are laid out for.
    static constexpr int kLayoutWidths[] = {480, 800, 854, 960, 1024, 1280};

    // The size in points the game lays out for in a window of width x height pixels: a known width
    // as it is, any other the nearest known one (the wider on a tie) with the height scaled alike,
    // so that the picture drawn at width / that width fills the window without a band.
    static void layoutSize(int width, int height, int& layoutWidth, int& layoutHeight) {
        // Relies on the widths being listed in ascending order: "<=" lets a later, wider entry win
        // a tie. A width of 640 is 160 away from both 480 and 800 and gets 800; a width of 1000 is
        // 40 from 960 but 24 from 1024 and gets 1024.
        int nearest = kLayoutWidths[0];
        for (int known : kLayoutWidths)
            if (std::abs(known - width) <= std::abs(nearest - width)) nearest = known;
        layoutWidth = nearest;
        // Doubling before the division, then adding one and halving, rounds to the nearest whole
        // point. For 1000 x 700 the layout width is 1024: 700 * 1024 * 2 / 1000 is 1433, plus one
        // is 1434, and half of that is 717 (exactly 716.8). The 64-bit product avoids overflow.
        // The width must be above zero, as it is the divisor; parseSize ensures at least 16.
        layoutHeight = nearest == width ? height
                                        : static_cast<int>(static_cast<std::int64_t>(height) * nearest * 2 / width + 1) / 2;
    }

private:
    // The pointer leads into the caller's options and is valid only as long as they are. Null
    // means the flag isn't a limit, which sends parse on to its unknown-argument error. A new
    // limit needs a line here as well as a field.
    static std::optional<std::int64_t>* limitFor(DesktopOptions& o, const std::string& flag) {
        if (flag == "--connect-timeout") return &o.connectTimeoutMs;
        if (flag == "--stall-timeout") return &o.stallTimeoutMs;
        if (flag == "--request-timeout") return &o.requestTimeoutMs;
        if (flag == "--max-answer") return &o.maxAnswerBytes;
        if (flag == "--max-unpacked") return &o.maxUnpackedBytes;
        if (flag == "--max-entries") return &o.maxArchiveEntries;
        return nullptr;
    }

    // Accepts digits only, so signs, spaces and decimal points are refused, while leading zeros
    // pass: "007" gives 7. The output is left alone on failure.
    static bool parseInteger(const std::string& text, std::int64_t& out) {
        // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the
        // conversion below can't overflow.
        if (text.empty() || text.size() > 18) return false;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
        }
        out = std::strtoll(text.c_str(), nullptr, 10);
        return true;
    }

    // Splits at the first lower-case x: "960x640" gives 960 and 640. "960x" fails on its empty
    // second half, and "1x2x3" fails because "2x3" isn't all digits.
    static bool parseSize(const std::string& text, int& width, int& height) {
        std::size_t x = text.find('x');
        if (x == std::string::npos) return false;
        std::int64_t w = 0, h = 0;
        if (!parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h)) return false;
        // Both sides must lie within 16 to 8192, which also makes the casts to int lossless. Width
        // and height are written only after every test has passed, so a refused size changes
        // neither.
        if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
};
