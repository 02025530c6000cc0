#pragma once

#include <map>
#include <string>

#include "Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace makecontent {

// Writes captions onto pictures with one TrueType font, fitted to a box: the largest size
// that fits, wrapped on spaces, with a dark outline so it reads on any colour.
class TextRenderer {
 public:
  explicit TextRenderer(std::string fontPath);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool ok() const { return ok_; }
  // Caps every caption's size (0: none), so sibling buttons' captions come out alike whatever the
  // length of their words.
  void setSizeLimit(int size) { limit_ = size; }
  // narrow < 1 draws the text that much narrower than rendered, so a short box takes taller letters.
  void drawCentred(Canvas& canvas, const std::string& text, int x, int y, int w, int h, Colour colour,
                   int maxSize = 48, double narrow = 1.0);

 private:
  TTF_Font* font(int size);

  std::string path_;
  bool ok_ = false;
  int limit_ = 0;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace makecontent
