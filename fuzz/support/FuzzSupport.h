#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares: the engine set up once per process (headless SDL drivers, a
// temporary root with a cache and a package folder, the cache folder also the Java side's answer
// so nothing lands in the working folder, the log silenced unless TEMBOLARIA_FUZZ_LOG is set),
// files written from the input, and a check that fails loudly (libFuzzer keeps the input).
namespace fuzz {

// Idempotent; every target calls it first.
void setUp();
// The temporary root, its cache folder and its package folder, each ending in "/".
const std::string& root();
std::string cacheDir();
std::string packageDir();

bool writeFile(const std::string& path, const std::uint8_t* data, std::size_t size);
bool writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);
// Every file and folder below the folder, relative to it, sorted; folders end in "/" and links
// are listed as "name -> target".
std::vector<std::string> listTree(const std::string& folder);
// Every file below the folder with its content, sorted, for before-and-after comparisons.
std::vector<std::pair<std::string, std::string>> snapshot(const std::string& folder);
void removeTree(const std::string& path);
void makeFolder(const std::string& path);

// Ends the process with the message when the condition fails.
void check(bool condition, const char* what);

}  // namespace fuzz
