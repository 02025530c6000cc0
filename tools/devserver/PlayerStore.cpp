/*
 * Keeps the registered names in memory and in one text file that is rewritten for each new name.
 * The public methods take the mutex themselves; save() does not, and relies on add() holding it.
 */
#include "PlayerStore.h"

#include <cstdio>
#include <fstream>

#include "net/UrlCodec.h"

PlayerStore::PlayerStore(std::string dataFolder) : file_(std::move(dataFolder) + "/players.txt") {}

bool PlayerStore::load() {
    std::lock_guard<std::mutex> lock(mutex_);
    players_.clear();
    std::ifstream in(file_);
    if (!in) return true;  // no player yet
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) players_.insert(UrlCodec::decode(line));
    }
    return !in.bad();
}

bool PlayerStore::isKnown(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return players_.count(name) != 0;
}

bool PlayerStore::add(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (players_.count(name)) return true;
    players_.insert(name);
    if (save()) return true;
    // A name that could not be saved is taken out again, so that memory does not claim a player a
    // restart would forget.
    players_.erase(name);
    return false;
}

bool PlayerStore::save() const {
    std::string temp = file_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const std::string& name : players_) out << UrlCodec::encode(name) << '\n';
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    return std::rename(temp.c_str(), file_.c_str()) == 0;
}
