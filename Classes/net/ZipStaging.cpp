/*
 * Collects an archive's files in a hidden folder inside the target and then moves them into place,
 * undoing the moves if one fails. begin must succeed first; addFolder and createFile then fill
 * "new/" and record relative paths in folders_ and files_, and commit replays those lists on the
 * target, parking replaced files in "old/". Keeping the hidden folder inside the target lets the
 * moves be plain renames. Without a successful commit the destructor calls abandon, which removes
 * the hidden folder and the parents that begin made.
 */
#include "net/ZipStaging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"

namespace {

enum class Kind { Missing, Folder, Other };

// What the path is, without following a link: a link is never taken for a folder.
Kind kindOf(const std::string& path) {
    struct stat st;
    // Any lstat failure, not just an absent path, comes out as Missing.
    if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// A real folder at path, made when missing.
bool ensureFolder(const std::string& path, bool* made = nullptr) {
    if (made) *made = false;
    if (::mkdir(path.c_str(), 0777) == 0) {
        if (made) *made = true;
        return true;
    }
    // errno is tested first, before kindOf's lstat can overwrite it.
    return errno == EEXIST && kindOf(path) == Kind::Folder;
}

// The target folder's own path is the game's, not the archive's: links along it are followed.
bool ensureTrustedFolder(const std::string& path, bool& made) {
    made = false;
    if (::mkdir(path.c_str(), 0777) == 0) {
        made = true;
        return true;
    }
    struct stat st;
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void removeTree(const std::string& path) {
    std::error_code ec;
    // This overload does not throw on filesystem errors, and ec is dropped, so leftovers go
    // unreported.
    std::filesystem::remove_all(path, ec);
}

}  // namespace

ZipStaging::~ZipStaging() {
    if (!committed_) abandon();
}

bool ZipStaging::begin(const std::string& folder) {
    target_ = folder;
    if (target_.empty()) return false;
    if (target_.back() != '/') target_ += '/';
    // The target folder and each missing parent, outermost first.
    for (std::string::size_type pos = 1; pos < target_.size(); ++pos) {
        if (target_[pos] != '/') continue;
        const std::string part = target_.substr(0, pos);
        bool made = false;
        if (!ensureTrustedFolder(part, made)) {
            engine::log("zip: cannot create %s", part.c_str());
            return false;
        }
        // Remembered at once, so that abandon can remove it even if a later step of begin fails.
        if (made) createdParents_.push_back(part);
    }
    std::string pattern = target_ + ".unzip-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        engine::log("zip: cannot stage in %s", target_.c_str());
        return false;
    }
    staging_ = pattern + "/";
    // The hidden folder's bare name, which commit uses to refuse entries that would land in it.
    name_ = pattern.substr(target_.size());
    if (!ensureFolder(staging_ + "new") || !ensureFolder(staging_ + "old")) {
        engine::log("zip: cannot stage in %s", target_.c_str());
        return false;
    }
    return true;
}

bool ZipStaging::stageFolders(const std::string& relative) {
    // Each prefix of the path in turn, so parents come before their children.
    std::string::size_type pos = 0;
    for (;;) {
        // For "a/b/c" the parts are "a", "a/b" and, once find gives npos, the whole path.
        pos = relative.find('/', pos + 1);
        const std::string part = relative.substr(0, pos);
        if (part.empty()) return false;
        if (!knownFolders_.count(part)) {
            // Fails when a file was already staged under the same path.
            if (!ensureFolder(staging_ + "new/" + part)) return false;
            knownFolders_.insert(part);
            folders_.push_back(part);
        }
        if (pos == std::string::npos) return true;
    }
}

bool ZipStaging::addFolder(const std::string& relative) {
    if (staging_.empty() || !stageFolders(relative)) {
        engine::log("zip: folder %s clashes with a file of the archive", relative.c_str());
        return false;
    }
    return true;
}

// Returns an open descriptor that the caller must close, or -1. The folders above the file are
// staged too, so commit checks and creates them even if the archive has no entries for them.
int ZipStaging::createFile(const std::string& relative) {
    if (staging_.empty()) return -1;
    const std::string::size_type slash = relative.rfind('/');
    if (slash != std::string::npos && !stageFolders(relative.substr(0, slash))) {
        engine::log("zip: the folder of %s clashes with a file of the archive", relative.c_str());
        return -1;
    }
    const std::string path = staging_ + "new/" + relative;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("zip: cannot stage %s", relative.c_str());
        return -1;
    }
    // A path is listed once: commit would otherwise try to move the same staged file twice and
    // fail the second time.
    if (knownFiles_.insert(relative).second) files_.push_back(relative);
    return fd;
}

bool ZipStaging::commit() {
    if (staging_.empty() || committed_) return false;
    // Every clash is found before anything moves.
    auto clash = [this](const std::string& relative) {
        // The added "/" keeps a longer name that merely begins like name_ from matching.
        return relative == name_ || relative.compare(0, name_.size() + 1, name_ + "/") == 0;
    };
    for (const std::string& folder : folders_) {
        Kind kind = kindOf(target_ + folder);
        if (clash(folder) || kind == Kind::Other) {
            engine::log("zip: %s is in the way of a folder", (target_ + folder).c_str());
            return false;
        }
    }
    for (const std::string& file : files_) {
        if (clash(file) || kindOf(target_ + file) == Kind::Folder) {
            engine::log("zip: folder %s is in the way of a file", (target_ + file).c_str());
            return false;
        }
    }

    std::vector<std::string> madeFolders;
    // (relative file, the old file's place in "old/" or empty when there was none)
    std::vector<std::pair<std::string, std::string>> moved;
    // Works backwards through both lists, files before folders, since rmdir removes a folder only
    // when it is empty.
    auto undo = [&]() {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            const std::string target = target_ + it->first;
            if (it->second.empty()) {
                ::unlink(target.c_str());
            } else if (::rename(it->second.c_str(), target.c_str()) != 0) {
                engine::log("zip: cannot put back %s", target.c_str());
            }
        }
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) ::rmdir(it->c_str());
    };

    for (const std::string& folder : folders_) {
        bool made = false;
        if (!ensureFolder(target_ + folder, &made)) {
            engine::log("zip: cannot create %s", (target_ + folder).c_str());
            undo();
            return false;
        }
        if (made) madeFolders.push_back(target_ + folder);
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::string target = target_ + files_[i];
        std::string old;
        if (kindOf(target) != Kind::Missing) {
            // Numbered by position, so "old/" stays flat: the file at index 3 is parked as
            // "old/3", whatever folders its path has.
            old = staging_ + "old/" + std::to_string(i);
            if (::rename(target.c_str(), old.c_str()) != 0) {
                engine::log("zip: cannot replace %s", target.c_str());
                undo();
                return false;
            }
        }
        // Recorded before the second rename, so that undo still puts the parked file back if that
        // rename fails.
        moved.emplace_back(files_[i], old);
        if (::rename((staging_ + "new/" + files_[i]).c_str(), target.c_str()) != 0) {
            engine::log("zip: cannot replace %s", target.c_str());
            undo();
            return false;
        }
    }
    // From here the destructor leaves the result alone, and removing the staging folder deletes
    // the replaced files for good.
    committed_ = true;
    createdParents_.clear();
    removeTree(staging_);
    return true;
}

// The staging folder goes first because it lies inside the target, then the created parents from
// the innermost out. rmdir fails on a folder that still holds something, so such a folder stays.
void ZipStaging::abandon() {
    if (!staging_.empty()) removeTree(staging_);
    staging_.clear();
    for (auto it = createdParents_.rbegin(); it != createdParents_.rend(); ++it) ::rmdir(it->c_str());
    createdParents_.clear();
}
