#pragma once

#include <mutex>
#include <set>
#include <string>

// The players the server has registered, kept in the data folder so that a second start of the
// server still knows them. One percent-encoded name per line of "players.txt".
class PlayerStore {
public:
    explicit PlayerStore(std::string dataFolder);

    bool load();
    bool isKnown(const std::string& name) const;
    // Registers the name (again is fine) and rewrites the file whole; false when it cannot be saved.
    bool add(const std::string& name);

private:
    bool save() const;

    std::string file_;
    std::set<std::string> players_;
    mutable std::mutex mutex_;
};
