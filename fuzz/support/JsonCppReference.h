#pragma once

#include <string>

// Data files were once read through JsonCpp's lenient reader and its tree converted; the game's own
// reader must take and refuse the same texts and give the same trees. Ends the process (through
// fuzz::check) when the two differ on the text.
namespace fuzz {

void checkReadsAsJsonCpp(const std::string& text);

}  // namespace fuzz
