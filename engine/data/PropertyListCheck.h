#pragma once

#include <cstddef>

namespace engine {

// Looks over a property list's bytes before libplist sees them. libplist recurses once per level of
// nesting, both while parsing and while freeing, and fails an assertion (ending the process) when a
// dictionary key holds U+0000; so lists nested deeper than the limit, or with such a key, are refused
// here, the same as a list that does not parse. A refusal may be wider than libplist's, never narrower.
class PropertyListCheck {
public:
    // `mostDepth` counts containers: a root array holding an empty array has depth 2.
    static bool isBinaryAcceptable(const char* data, std::size_t size, int mostDepth);
    // Counts every element open at once, the <plist> element and a leaf's own element included.
    static bool isXmlAcceptable(const char* data, std::size_t size, int mostDepth);
};

}  // namespace engine
