#include "map/MapRandom.h"

#include <cstdlib>

namespace {
MapRandom::Source& installed() {
    static MapRandom::Source source;
    return source;
}
}  // namespace

long MapRandom::draw() {
    const Source& source = installed();
    if (!source) return lrand48();
    const long value = source();
    // A modulo of a negative draw would name a tile off the grid.
    return value < 0 ? ~value : value;
}

void MapRandom::setSource(Source source) { installed() = std::move(source); }
