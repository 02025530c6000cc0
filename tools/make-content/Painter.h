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
  int textSize = 0;     // the caption's largest font size in pixels (0: as large as its box takes)
  double narrow = 1.0;  // caption letters drawn narrower than the font's, to stand taller in a small box
  bool captionAtFoot = false;  // panels whose top holds the game's own title
  int pad = 0;                 // transparent margin left and right of the drawing
  int vpad = 0;                // transparent margin above and below it
  int padRight = 0;            // a further margin at the right only (buttons placed near the right edge)
  bool badge = false;          // a round badge at the left end (a counter's icon)
  Colour badgeColour{255, 255, 255};
  std::string badgeCaption;
  double badgeAt = 0;          // the badge's centre as a share of the width (0: the counter's place)
  double badgeSize = 0;        // its radius as a share of the height (0: the counter's 0.4)
  double plusAt = 0;           // a "+" disc centred at this share of the width (0: none)
  // What a placed object shows ("tent", "ride", "booth", "tree", "crates", "site"; a plain block when
  // empty), which part of the landscape a background piece is ("sky", "land"), or where an arrow
  // points ("down", "up", "left", "right").
  std::string look;
  std::string scene;
  unsigned seed = 0;  // steady variation between items of one kind (their code's hash)
  // A see-through window cut out of the finished picture (a photo frame's opening); none when 0 wide.
  int windowX = 0, windowY = 0, windowW = 0, windowH = 0;
};

class Painter {
 public:
  explicit Painter(TextRenderer& text) : text_(text) {}

  static bool knownKind(const std::string& kind);
  // The decorations' shapes: "tree" leaves the shape to the item's seed (tree, flower bed or lamp).
  static bool isDecoration(const std::string& look);
  // Size of the picture a style gives; footprint kinds compute theirs.
  static void measure(PictureStyle& style);
  // The cities whose big top has a look of its own (CityArt.cpp); Rome's is the striped tent.
  static bool hasBigTopOf(const std::string& city);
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
  void arrow(Canvas& c, const PictureStyle& s);
  void emblem(Canvas& c, const PictureStyle& s);
  void tool(Canvas& c, const PictureStyle& s);  // a padlock, a hammer, a bolt, a check mark or tickets
  void ship(Canvas& c, const PictureStyle& s);  // the ship at its building stage (frame 1 to 5)
  void dogs(Canvas& c, const PictureStyle& s);  // a figure of look=dog (CharacterArt.cpp)
  void photo(Canvas& c, const PictureStyle& s);  // the performer posing in the ring (frame: the pose)
  // Placed objects' looks (PainterShapes.cpp); hb is the height above the footprint.
  void footprintShadow(Canvas& c, const PictureStyle& s, double hb);
  void roundTent(Canvas& c, const PictureStyle& s, double hb, bool open);
  void booth(Canvas& c, const PictureStyle& s, double hb);
  void decoration(Canvas& c, const PictureStyle& s, double hb);
  void crates(Canvas& c, const PictureStyle& s, double hb);
  void train(Canvas& c, const PictureStyle& s);  // the circus train and its riders (TrainArt.cpp)
  bool trainRider(Canvas& c, const PictureStyle& s);
  void railwayLand(Canvas& c, const PictureStyle& s);  // the country behind it (scene=railway)
  void expansionShape(Canvas& c, const PictureStyle& s);  // DialogArt.cpp
  void buildingSite(Canvas& c, const PictureStyle& s, double hb);
  // A later city's big top (scene: the city's catalogue name) and its skyline's landmarks
  // (look: the city); citySky gives that city's sky colours, false for Rome's.
  void bigTop(Canvas& c, const PictureStyle& s, double hb);
  bool skyline(Canvas& c, const PictureStyle& s);
  static bool citySky(const std::string& city, Colour& top, Colour& low);
  void frameMark(Canvas& c, const PictureStyle& s);
  void decorate(Canvas& c, const PictureStyle& s);

  TextRenderer& text_;
};

}  // namespace makecontent
