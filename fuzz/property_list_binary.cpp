// Binary property lists from memory: the same reader as the XML lists, seeded with binary ones.

#include "property_list_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return readPropertyList(data, size);
}
