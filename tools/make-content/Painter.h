#pragma once

#include <string>

#include "Canvas.h"
#include "TextRenderer.h"

namespace makecontent {

// What one picture looks like: its kind, size, colour and caption. Footprint kinds ("tile",
// "object") take their size from rows and columns of 64 x 32 tiles.
struct PictureStyle {
  std::string kind = "picture";
  int width = 64;
  int height = 64;
  int rows = 1;
  int cols = 1;
  Colour colour{128, 128, 128};
  std::string caption;
  double fill = 1.0;       // share of a bar that is filled
  int frame = 0;           // animation frame (0-based) and the number of frames, for a moving mark
  int frameCount = 0;
  bool captionAtFoot = false;  // panels whose top holds the game's own title
  int pad = 0;                 // transparent margin left and right of the drawing
  int vpad = 0;                // transparent margin above and below it
  bool badge = false;          // a round badge at the left end (a counter's icon)
  Colour badgeColour{255, 255, 255};
  std::string badgeCaption;
  double plusAt = 0;           // a "+" disc centred at this share of the width (0: none)
  // A see-through window cut out of the finished picture (a photo frame's opening); none when 0 wide.
  int windowX = 0, windowY = 0, windowW = 0, windowH = 0;
};

class Painter {
 public:
  explicit Painter(TextRenderer& text) : text_(text) {}

  static bool knownKind(const std::string& kind);
  // Size of the picture a style gives; footprint kinds compute theirs.
  static void measure(PictureStyle& style);
  Canvas paint(PictureStyle style);

 private:
  void panel(Canvas& c, const PictureStyle& s);
  void button(Canvas& c, const PictureStyle& s);
  void icon(Canvas& c, const PictureStyle& s);
  void background(Canvas& c, const PictureStyle& s);
  void tile(Canvas& c, const PictureStyle& s);
  void object(Canvas& c, const PictureStyle& s);
  void bar(Canvas& c, const PictureStyle& s);
  void figure(Canvas& c, const PictureStyle& s);
  void sketch(Canvas& c, const PictureStyle& s);
  void plain(Canvas& c, const PictureStyle& s);
  void frameMark(Canvas& c, const PictureStyle& s);
  void decorate(Canvas& c, const PictureStyle& s);

  TextRenderer& text_;
};

}  // namespace makecontent
