/*
 * Gives each fuzz process a temporary folder of its own, points the engine at it, and offers the
 * file helpers and the check that the targets build on. The root path is the one piece of shared
 * state: setUp fills it, the cache and package paths are derived from it, and the exit handler
 * deletes the folder it names. Until setUp has run, those paths are relative to the working
 * folder. Apart from writing, the file helpers swallow file system errors, so a target learns of a
 * failure through what it reads back.
 */
#include "support/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "host/jni/JavaHelper.h"
#include "host/jni/JavaRegistry.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
std::string rootPath;

// Registered by setUp long after rootPath was constructed, so it runs before that string is
// destroyed. The error code keeps a failed removal from throwing during exit.
void removeRootAtExit() {
    std::error_code ec;
    if (!rootPath.empty()) fs::remove_all(rootPath, ec);
}
}  // namespace

void setUp() {
    // A filled root path doubles as the mark that the set-up is done, so later inputs return here.
    if (!rootPath.empty()) return;
    // The last argument 0 keeps a value already in the environment, so a driver can still be
    // chosen from outside.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "tembolaria-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
    // buffer; afterwards the pattern holds the real folder name.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // Must come before the calls below, since cacheDir and packageDir are built from it.
    rootPath = pattern + "/";
    std::atexit(removeRootAtExit);
    makeFolder(cacheDir());
    makeFolder(packageDir());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(cacheDir());
    files->setPackagePath(packageDir());
    // The game asks the Java side for its cache folder; unanswered, its files would land in the
    // folder the target runs from. A target that installs a whole Java side answers the same.
    jni::JavaRegistry::shared().registerMethod(jni::kEngineActivityClassPath, "getExternalPath",
                                               "()Ljava/lang/String;",
                                               [](const jni::JavaArgs&) -> jni::JavaValue { return cacheDir(); });
    engine::Clock::setManual(engine::Clock::kDefaultManualMicros);
    if (!std::getenv("TEMBOLARIA_FUZZ_LOG")) engine::setLogSink([](const std::string&) {});
}

const std::string& root() { return rootPath; }
std::string cacheDir() { return rootPath + "cache/"; }
std::string packageDir() { return rootPath + "package/"; }

bool writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

bool writeFile(const std::string& path, const std::string& text) {
    return writeFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> listTree(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that is missing or can't be opened sets the error code at once and gives an empty
    // list.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string name = fs::relative(it->path(), folder, ec).string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be listed as a folder and lose its target.
        if (it->is_symlink(ec)) {
            name += " -> " + fs::read_symlink(it->path(), ec).string();
        } else if (it->is_directory(ec)) {
            name += "/";
        }
        out.push_back(name);
    }
    // The directory iterator promises no order, so two listings can be compared only once sorted.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::pair<std::string, std::string>> snapshot(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& name : listTree(folder)) {
        // Folders and links get empty content. A link still counts in a comparison, as its target
        // is part of its name, and nothing is read through it.
        const bool plainFile = name.back() != '/' && name.find(" -> ") == std::string::npos;
        out.emplace_back(name, plainFile ? readFile(folder + name) : std::string());
    }
    return out;
}

void removeTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

void makeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
}

// Aborting skips the exit handlers, so after a failed check the temporary root stays on disk.
void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
