#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace makecontent {

// Packs named frames into one sheet picture and writes the frame list beside it as an XML
// property list: a "frames" dictionary in frame order, each frame with "frame" {{x,y},{w,h}},
// "offset", "rotated", "sourceColorRect" and "sourceSize", and a "metadata" dictionary.
class SheetWriter {
 public:
  void add(std::string name, Canvas frame) { frames_.emplace_back(std::move(name), std::move(frame)); }
  size_t size() const { return frames_.size(); }

  // plistPath and imagePath are full output paths; textureName is what the list names.
  bool write(const std::string& plistPath, const std::string& imagePath, const std::string& textureName) const;

  static std::string escape(const std::string& text);

 private:
  std::vector<std::pair<std::string, Canvas>> frames_;
};

}  // namespace makecontent
