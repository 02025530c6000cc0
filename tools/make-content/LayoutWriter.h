#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Painter.h"

namespace makecontent {

struct LayoutSlot {
  int id = 0;  // negative: a fill box the game fills with a title, text, counter, picture or button
  int x = 0, y = 0, width = 0, height = 0;
  // Art of the frame itself under the slot: a button with this caption (a row whose whole
  // button is an invisible hit area over it); none when empty.
  std::string button;
  Colour buttonColour{47, 138, 58};
};

struct LayoutFrame {
  int id = 0;
  int width = 0, height = 0;
  std::string caption;
  Colour colour{40, 60, 120};
  std::string scene;  // a backdrop scene ("bunting", "stage") in place of a panel; a panel when empty
  std::vector<LayoutSlot> slots;
  // Painted art only (a plate under a text the game lays over it): no fill box in the file.
  std::vector<LayoutSlot> art;
};

// Writes a layout file (NAME.sprite, the in-house text format of modules, frames and fill
// boxes) and its sheet (NAME.png). Each frame is one panel module of the sheet with its slots
// as fill boxes. Frames are numbered 1..N in file order so the renderer finds row id - 1;
// numbers the manifest skips get a small blank frame.
class LayoutWriter {
 public:
  explicit LayoutWriter(Painter& painter) : painter_(painter) {}

  bool write(const std::string& basePath, std::vector<LayoutFrame> frames, std::string& error);
  static std::string spriteText(const std::vector<LayoutFrame>& frames, const std::vector<int>& moduleX,
                                const std::vector<int>& moduleY);

 private:
  Painter& painter_;
};

}  // namespace makecontent
