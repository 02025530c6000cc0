// The Java side's reading of the catalogue for the image packs it fetches: any text yields a
// list of codes that each name a file, each once.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "host/java/ImagePackFetcher.h"
#include "net/SafeName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::set<std::string> seen;
    for (const std::string& code : ImagePackFetcher::objectCodes(text)) {
        if (!SafeName::isFileName(code) || !seen.insert(code).second) std::abort();
    }
    return 0;
}
