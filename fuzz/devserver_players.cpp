// The local game server's stored players ("players.txt" in its data folder, one percent-encoded
// name a line). Every name read is known, and a store rewritten after a new player reads back to
// the same names and the new one.

#include <cstdint>
#include <sstream>
#include <string>

#include "PlayerStore.h"
#include "net/UrlCodec.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string folder = fuzz::root() + "players";
    fuzz::removeTree(folder);
    fuzz::makeFolder(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(folder + "/players.txt", text);

    PlayerStore store(folder);
    fuzz::check(store.load(), "a readable file loads");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty()) fuzz::check(store.isKnown(UrlCodec::decode(line)), "every stored name is known");
    }
    const std::string newcomer = "new\nplayer %41";
    fuzz::check(store.add(newcomer), "a new player is kept");

    PlayerStore again(folder);
    fuzz::check(again.load(), "the rewritten file loads");
    fuzz::check(again.isKnown(newcomer), "the new player reads back");
    lines.clear();
    lines.str(text);
    while (std::getline(lines, line)) {
        if (!line.empty()) fuzz::check(again.isKnown(UrlCodec::decode(line)), "every name reads back");
    }
    fuzz::removeTree(folder);
    return 0;
}
