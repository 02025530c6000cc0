/*
 * Lays the added frames out in a grid, draws them onto one canvas and describes the result as a
 * property list. A first pass fixes each frame's place and the sheet's size; drawing and the list
 * then both read those places by frame index, so picture and list agree. The picture is saved
 * before the list.
 */
#include "SheetWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "FileWriter.h"
#include "PngWriter.h"

namespace makecontent {

// Replaces character by character, so the ampersand that begins a replacement is not escaped
// again. Quotes stay as they are, which suits text between tags but not attribute values.
std::string SheetWriter::escape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else out.push_back(ch);
  }
  return out;
}

bool SheetWriter::write(const std::string& plistPath, const std::string& imagePath,
                        const std::string& textureName) const {
  if (frames_.empty()) return false;
  // Rows of frames, as many per row as make the sheet roughly square; 2 px apart.
  const int gap = 2;
  // Rounded up: 5 frames give a root of 2.24, so 3 columns and rows of 3 and 2.
  int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frames_.size())))));
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = 0, y = 0, rowH = 0, sheetW = 0, sheetH = 0;
  for (size_t i = 0; i < frames_.size(); ++i) {
    // The next row starts below the tallest frame of the last one, so frames of mixed heights
    // don't overlap.
    if (i > 0 && i % columns == 0) {
      x = 0;
      y += rowH + gap;
      rowH = 0;
    }
    const Canvas& f = frames_[i].second;
    places.push_back({x, y});
    x += f.width() + gap;
    rowH = std::max(rowH, f.height());
    // x already includes the gap after this frame, so it comes off: widths 10 and 20 sit at 0 and
    // 12, and the sheet is 32 wide.
    sheetW = std::max(sheetW, x - gap);
    sheetH = std::max(sheetH, y + rowH);
  }
  Canvas sheet(sheetW, sheetH);
  for (size_t i = 0; i < frames_.size(); ++i) sheet.draw(frames_[i].second, places[i].x, places[i].y);

  std::ostringstream p;
  p << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    << "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
  for (size_t i = 0; i < frames_.size(); ++i) {
    // Frames are stored whole and upright, hence the zero offset and a source size equal to the
    // frame's.
    int w = frames_[i].second.width(), h = frames_[i].second.height();
    p << "\t\t<key>" << escape(frames_[i].first) << "</key>\n\t\t<dict>\n"
      << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << places[i].x << "," << places[i].y << "},{" << w << "," << h
      << "}}</string>\n"
      << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
      << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
      << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << w << "," << h << "}}</string>\n"
      << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << w << "," << h << "}</string>\n"
      << "\t\t</dict>\n";
  }
  p << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
    << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
    << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << escape(textureName) << "</string>\n"
    << "\t\t<key>size</key>\n\t\t<string>{" << sheetW << "," << sheetH << "}</string>\n"
    << "\t\t<key>textureFileName</key>\n\t\t<string>" << escape(textureName) << "</string>\n"
    << "\t</dict>\n</dict>\n</plist>\n";
  // If the picture fails, the list is not written; if the list fails, the picture has already been
  // written.
  return PngWriter::write(sheet, imagePath) && FileWriter::write(plistPath, p.str());
}

}  // namespace makecontent
