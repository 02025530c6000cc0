/*
 * Two helpers that undo their work when they go out of scope: one owns a temporary folder and
 * writes files into it, the other takes over the engine's log sink and stores the lines.
 * writeWav() builds the whole sound in memory and hands it to write().
 */
#include "support/MediaTestFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

MediaTestFiles::MediaTestFiles() {
    std::string pattern = (fs::temp_directory_path() / "media-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    dir_ = made ? made : pattern;
}

MediaTestFiles::~MediaTestFiles() {
    std::error_code ec;
    // The error code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

std::string MediaTestFiles::write(const std::string& name, const std::string& bytes) const {
    std::string full = path(name);
    fs::create_directories(fs::path(full).parent_path());
    // An existing file of that name is replaced, not added to.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string MediaTestFiles::writeWav(const std::string& name, double seconds) const {
    const std::uint32_t rate = 8000;
    // A part of a sample is dropped. Half a second gives 4000 samples of one byte each, so the
    // same number serves as the data size, and the RIFF size becomes 4036.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    b += "RIFF";
    u32(36 + samples);
    b += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes a second
    u16(1);     // block align
    u16(8);     // bits a sample
    b += "data";
    u32(samples);
    b.append(samples, static_cast<char>(0x80));  // 8-bit silence
    return write(name, b);
}

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

// The sink holds this object's address and must not outlive it.
LogCapture::~LogCapture() { engine::setLogSink(nullptr); }

std::size_t LogCapture::countContaining(const std::string& text) const {
    std::size_t n = 0;
    // The comparison adds 0 or 1, so a line counts once however often the text occurs in it.
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
    return n;
}
