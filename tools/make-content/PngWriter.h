#pragma once

#include <string>

#include "Canvas.h"

namespace makecontent {

// Encodes a canvas as an RGBA PNG with fixed settings and no time chunk, so equal pixels give
// equal bytes.
class PngWriter {
 public:
  static bool encode(const Canvas& canvas, std::string& out);
  static bool write(const Canvas& canvas, const std::string& path);
};

}  // namespace makecontent
