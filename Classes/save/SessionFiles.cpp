/*
 * Names the save files, reads numbers back from saved entries and replaces a group of files as one
 * step. writeTogether puts each tree in a pending file, writes a commit note listing their names,
 * and then lets finishInterruptedSave rename them over the old ones. The note alone decides what
 * happens to pending files: with it they are moved into place, without it they are deleted. A save
 * cut off after the note can therefore be completed by a later call.
 */
#include "save/SessionFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "shell/CustomDictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "shell/DeviceHandler.h"

// These names are the format on disk: changing one would leave existing saves of that city
// unfound. A new city also needs the loop bound in isSaveFileName raised, or its file will be
// refused.
std::string SessionFiles::cityFileName(int city) {
    switch (city) {
        case 1:
            return "romeSession.json";
        case 2:
            return "parisSession.json";
        case 3:
            return "moscowSession.json";
        case 4:
            return "londonSession.json";
        case 5:
            return "neyworkSession.json";
        default:
            return "";
    }
}

std::string SessionFiles::folderPath() {
    return DeviceHandler::getInstance()->getCachePath() + kFolder + "/";
}

std::string SessionFiles::sessionInfoPath() { return folderPath() + kSessionInfo; }

std::string SessionFiles::cityFilePath(int city) {
    const std::string name = cityFileName(city);
    // Without this check an unknown city would yield the folder's own path, which looks like a
    // usable one.
    return name.empty() ? "" : folderPath() + name;
}

// Accepts regular files only, so a folder with the same name counts as absent.
bool SessionFiles::exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int SessionFiles::integer(const engine::Dictionary* entry, const std::string& key, int fallback) {
    if (!entry) return fallback;
    const engine::String* value = entry->valueForKey(key);
    return value ? value->intValue() : fallback;
}

// Text that doesn't start with a number gives 0. "-1.9" gives -1, and "4294967301", which is 2^32
// + 5, gives 5.
int32_t SessionFiles::clockFromText(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    // Toward zero, then the low 32 bits, as the clock itself wraps.
    const double cut = std::trunc(value);
    // Converting a double outside the 64-bit range is undefined, so values near that limit, about
    // 9.22e18, are turned into 0 first.
    if (cut >= 9.2e18 || cut <= -9.2e18) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(cut))));
}

int32_t SessionFiles::clock(const engine::Dictionary* entry, const std::string& key) {
    if (!entry) return 0;
    const engine::String* value = entry->valueForKey(key);
    return value ? clockFromText(value->getString()) : 0;
}

namespace {
constexpr const char* kPendingPrefix = ".pending-";
// Doesn't begin with the pending prefix, so the sweep over pending files can't remove the note.
constexpr const char* kCommitNote = ".save-commit";

// Guards both directions: only these names may be written, and only these are accepted from a note
// before being joined to the folder path.
bool isSaveFileName(const std::string& name) {
    if (name == SessionFiles::kSessionInfo) return true;
    for (int city = 1; city <= 5; ++city)
        if (name == SessionFiles::cityFileName(city)) return true;
    return false;
}

// Renames and deletions live in the folder's own data, so the folder needs flushing too. A failure
// is not passed on and doesn't stop the save.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0) engine::log("session: cannot flush %s (errno %d)", folder.c_str(), errno);
    ::close(fd);
}

// Sets the modification time from the engine's clock, so millisSinceSaved compares two times from
// the same source. The access time is left as it is.
void stampWithClock(const std::string& path) {
    const int64_t micros = engine::Clock::nowMicros();
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(micros / 1000000);
    times[1].tv_nsec = static_cast<long>((micros % 1000000) * 1000);
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder, which
    // utimensat rejects. For -1500000 microseconds, -1 s and -500000000 ns become -2 s and
    // 500000000 ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_nsec += 1000000000L;
        times[1].tv_sec -= 1;
    }
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Collects the names first, so callers delete files only after the folder has been read to its
// end.
std::vector<std::string> pendingFiles(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(kPendingPrefix, 0) == 0) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}
}  // namespace

bool SessionFiles::writeTogether(const std::vector<std::pair<std::string, const engine::Dictionary*>>& files) {
    // A note left by an earlier save must not adopt this one's pending files.
    finishInterruptedSave();
    const std::string folder = folderPath();
    std::string note;
    // An empty list counts as a failure, so no empty note is ever written.
    bool ok = !files.empty();
    for (const auto& [name, tree] : files) {
        const std::string pending = folder + kPendingPrefix + name;
        if (!ok || !isSaveFileName(name) || !CustomDictionary::writeDictionaryToFile(tree, pending)) {
            ok = false;
            break;
        }
        // Done while the file is still pending; the rename keeps this time.
        stampWithClock(pending);
        note += name + "\n";
    }
    // The note makes the pair the save: before it the old files stand, after it the new ones.
    if (ok) ok = engine::FileUtils::writeFileWhole(folder + kCommitNote, note);
    if (!ok) {
        engine::log("session: could not write the save in %s", folder.c_str());
        // No file has been renamed yet at this point, so dropping the pending files leaves the
        // previous save in place.
        for (const std::string& name : pendingFiles(folder)) ::unlink((folder + name).c_str());
        return false;
    }
    // Puts the note's folder entry on disk before the renames begin, so a power cut between them
    // still finds it.
    syncFolder(folder);
    finishInterruptedSave();
    return true;
}

void SessionFiles::finishInterruptedSave() {
    const std::string folder = folderPath();
    std::ifstream in(folder + kCommitNote, std::ios::binary);
    if (in) {
        const std::string note((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::size_t start = 0;
        while (start < note.size()) {
            std::size_t end = note.find('\n', start);
            if (end == std::string::npos) end = note.size();
            const std::string name = note.substr(start, end - start);
            // Steps over the line break. For a note starting with "SessionInfo.json", the break is
            // at 16 and the next name begins at 17; a last line without a break ends the loop.
            start = end + 1;
            const std::string pending = folder + kPendingPrefix + name;
            // A missing pending file was already renamed by an earlier, interrupted pass, so
            // running through the same note again does no harm.
            if (!isSaveFileName(name) || !exists(pending)) continue;
            if (std::rename(pending.c_str(), (folder + name).c_str()) != 0)
                engine::log("session: could not finish saving %s (errno %d)", name.c_str(), errno);
        }
        // The renames must reach the disk before the note is deleted; otherwise a power cut could
        // lose both the note and the new names.
        syncFolder(folder);
        ::unlink((folder + kCommitNote).c_str());
    }
    // Pending files without a note belong to a save that never became one.
    for (const std::string& name : pendingFiles(folder)) ::unlink((folder + name).c_str());
    syncFolder(folder);
}

long long SessionFiles::savedAtMillis(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    // Whole milliseconds: 12 s and 345678901 ns give 12345.
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

long long SessionFiles::millisSinceSaved(const std::string& path) {
    const long long saved = savedAtMillis(path);
    const long long now = engine::Clock::nowMicros() / 1000;
    // A clock set back to before the save gives -1, the same as a missing file, so a caller never
    // sees a negative age other than -1.
    return saved >= 0 && now >= saved ? now - saved : -1;
}

std::string SessionFiles::moveAside(const std::string& path, int32_t clockNow) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string aside = DeviceHandler::getInstance()->getCachePath() + "UnreadableSession/";
    ::mkdir(aside.c_str(), 0755);
    // The clock in front keeps files set aside at different times apart: romeSession.json at clock
    // 5000 becomes "5000-romeSession.json".
    const std::string target = aside + std::to_string(clockNow) + "-" + name;
    // This also catches a folder that could not be created, which is why the result of mkdir isn't
    // checked. On failure the file stays where it was.
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        engine::log("session: could not move unreadable %s aside (errno %d)", path.c_str(), errno);
        return "";
    }
    engine::log("session: unreadable %s moved to %s", path.c_str(), target.c_str());
    return target;
}
