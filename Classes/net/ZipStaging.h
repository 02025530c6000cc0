#pragma once

#include <string>
#include <unordered_set>
#include <vector>

// The all-or-nothing half of unpacking an archive. Entries are written into a hidden folder
// inside the target folder; commit() moves them into place only once every one is whole and none
// clashes with what is there (a file where a folder must go, a folder or a link where a file or
// folder must go), and puts every replaced file back if a move fails half-way. Until commit()
// succeeds, and after a failed one, the target folder is left exactly as it was: no new folders,
// no replaced files, not even the target folder itself when it had to be created.
class ZipStaging {
public:
    ZipStaging() = default;
    ~ZipStaging();
    ZipStaging(const ZipStaging&) = delete;
    ZipStaging& operator=(const ZipStaging&) = delete;

    // The target folder, ending in "/"; it and its missing parents are created (and removed again
    // unless the archive is committed).
    bool begin(const std::string& folder);
    // A folder entry, relative to the target folder; false when a file of the archive holds the name.
    bool addFolder(const std::string& relative);
    // A file to write, relative to the target folder: an open descriptor, or -1 when it cannot be
    // made (its name is a folder of the archive, or a file of the archive is in its way).
    int createFile(const std::string& relative);
    // Moves every staged folder and file into the target folder, or nothing at all.
    bool commit();

private:
    void abandon();
    bool stageFolders(const std::string& relative);

    std::string target_;   // ends in "/"
    std::string staging_;  // ends in "/"; its "new/" holds the entries, "old/" the replaced files
    std::string name_;     // the staging folder's own name inside the target folder
    std::vector<std::string> createdParents_;  // by begin(), outermost first
    std::vector<std::string> folders_;         // relative, parents before children
    std::vector<std::string> files_;           // relative, unique
    std::unordered_set<std::string> knownFolders_, knownFiles_;
    bool committed_ = false;
};
