// XML property lists from memory: server answers, sprite sheets, session lists.

#include "property_list_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return readPropertyList(data, size);
}
