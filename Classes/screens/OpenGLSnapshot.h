#pragma once

#include <string>

// Photographs the circus: the map view layer and then the whole root scene, drawn into an opaque
// picture saved as a PNG in the cache folder.
class OpenGLSnapshot {
public:
    // `bits` is not used: the picture is always 24-bit colour. False when nothing could be drawn
    // or the file could not be written.
    static bool Snapshot(std::string name, unsigned width, unsigned height, unsigned bits);
};
