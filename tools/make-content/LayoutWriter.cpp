/*
 * Turns a list of layout frames into a text file of modules, frames and fill boxes, and into the
 * PNG sheet those modules point into. The writer first sorts and checks the frames, then fills
 * gaps in their numbering with blanks, places one module per frame in rows and paints the sheet.
 * The same offsets go to the painting loop and to the text, so both agree on where a module lies.
 * Position ties the parts together: entry i of the filled list has frame id i + 1 and module id i
 * + 1. Output starts once the checks have passed.
 */
#include "LayoutWriter.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "FileWriter.h"
#include "PngWriter.h"

namespace makecontent {

// Both offset lists must hold an entry for each frame, as they are indexed without a check. Ids
// are printed as given; write has already tested them.
std::string LayoutWriter::spriteText(const std::vector<LayoutFrame>& frames, const std::vector<int>& moduleX,
                                     const std::vector<int>& moduleY) {
  std::ostringstream s;
  // The frame header comes before the frames and carries the total of their fill boxes, so it is
  // summed first: frames with 2 and 3 slots give 5.
  size_t fills = 0;
  for (const auto& f : frames) fills += f.slots.size();
  s << "// Generated layout: one panel module per frame, slots as fill boxes\n";
  s << "<sprite version=1>\n";
  s << "<module count=" << frames.size() << ">\n";
  for (size_t i = 0; i < frames.size(); ++i)
    s << "<module_id=" << (i + 1) << " x=" << moduleX[i] << " y=" << moduleY[i] << " width=" << frames[i].width
      << " height=" << frames[i].height << ">\n";
  s << "</module>\n";
  s << "<frame count=" << frames.size() << " hyperanim=0 fillcolor=" << fills << ">\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const LayoutFrame& f = frames[i];
    // A frame's children are its one module plus its slots, so three slots give 4.
    s << "<frame_id=" << f.id << " name=" << f.id << " width=" << f.width << " height=" << f.height
      << " children=" << (1 + f.slots.size()) << ">\n";
    s << "<module_id=" << (i + 1) << " x=0 y=0 flip=0 type=0>\n";
    std::vector<LayoutSlot> slots = f.slots;
    // Fill ids in descending order (-1, -2, ...) so the renderer's search on them works.
    std::stable_sort(slots.begin(), slots.end(), [](const LayoutSlot& a, const LayoutSlot& b) { return a.id > b.id; });
    for (const auto& slot : slots)
      s << "<fillcolor_id=" << slot.id << " x=" << slot.x << " y=" << slot.y << " width=" << slot.width
        << " height=" << slot.height << " flip=0 color=\"255, 0, 255\">\n";
    s << "</frame_id>\n";
  }
  s << "</frame>\n";
  s << "</sprite>\n";
  return s.str();
}

bool LayoutWriter::write(const std::string& basePath, std::vector<LayoutFrame> frames, std::string& error) {
  // Sorting puts the lowest id in front and equal ids side by side; the checks below rely on both.
  std::sort(frames.begin(), frames.end(), [](const LayoutFrame& a, const LayoutFrame& b) { return a.id < b.id; });
  if (frames.empty() || frames.front().id < 1) {
    error = basePath + ": a layout needs frames numbered from 1";
    return false;
  }
  // A fill id names one size for the whole file: the lookups take the first row with the id.
  std::map<int, std::pair<int, int>> sizes;
  for (const auto& f : frames) {
    std::vector<LayoutSlot> slots = f.slots;
    // Fill ids in descending order (-1, -2, ...) so the renderer's search on them works.
    std::stable_sort(slots.begin(), slots.end(), [](const LayoutSlot& a, const LayoutSlot& b) { return a.id > b.id; });
    for (size_t i = 0; i < slots.size(); ++i) {
      const LayoutSlot& slot = slots[i];
      // Zero is refused too, which catches a slot whose id was left at its default.
      if (slot.id >= 0) {
        error = basePath + ": slot ids are negative";
        return false;
      }
      // A frame names a slot once: the lookup would only ever find the first.
      if (i > 0 && slots[i - 1].id == slot.id) {
        error = basePath + ": slot " + std::to_string(slot.id) + " twice in frame " + std::to_string(f.id);
        return false;
      }
      // An id already seen in another frame keeps its first size. Slot -1 may be 40x20 in two
      // frames, but 40x24 in the second is an error.
      auto [it, fresh] = sizes.emplace(slot.id, std::make_pair(slot.width, slot.height));
      if (!fresh && it->second != std::make_pair(slot.width, slot.height)) {
        error = basePath + ": slot " + std::to_string(slot.id) + " has two sizes";
        return false;
      }
    }
  }
  std::vector<LayoutFrame> dense;
  for (const auto& f : frames) {
    if (!dense.empty() && dense.back().id == f.id) {
      error = basePath + ": frame " + std::to_string(f.id) + " given twice";
      return false;
    }
    // Ids 1 and 4 get blanks 2 and 3 between them. A blank takes an 8x8 place on the sheet, and
    // its zero alpha makes the painting loop skip it.
    while (static_cast<int>(dense.size()) + 1 < f.id) {
      LayoutFrame blank;
      blank.id = static_cast<int>(dense.size()) + 1;
      blank.width = blank.height = 8;
      blank.colour = {0, 0, 0, 0};
      dense.push_back(blank);
    }
    dense.push_back(f);
  }
  // Modules in rows of about the square root of their count, so big files stay within the
  // texture sizes renderers take.
  size_t perRow = 1;
  while (perRow * perRow < dense.size()) ++perRow;
  int sheetW = 0, sheetH = 0, x = 0, y = 0, rowH = 0;
  std::vector<int> moduleX, moduleY;
  for (size_t i = 0; i < dense.size(); ++i) {
    // A new row starts 2 pixels below the tallest module of the row before. Five frames give three
    // columns, so the fourth frame opens the second row.
    if (i > 0 && i % perRow == 0) {
      x = 0;
      y += rowH + 2;
      rowH = 0;
    }
    moduleX.push_back(x);
    moduleY.push_back(y);
    x += dense[i].width + 2;
    rowH = std::max(rowH, dense[i].height);
    // x already includes the gap after this module, so the gap is taken off again.
    sheetW = std::max(sheetW, x - 2);
    sheetH = std::max(sheetH, y + rowH);
  }
  Canvas sheet(sheetW, sheetH);
  for (size_t i = 0; i < dense.size(); ++i) {
    if (dense[i].colour.a == 0) continue;
    PictureStyle style;
    style.kind = dense[i].scene.empty() ? "panel" : "background";
    style.scene = dense[i].scene;
    style.width = dense[i].width;
    style.height = dense[i].height;
    style.colour = dense[i].colour;
    style.caption = dense[i].caption;
    style.captionAtFoot = true;
    sheet.draw(painter_.paint(style), moduleX[i], moduleY[i]);
    std::vector<LayoutSlot> painted = dense[i].slots;
    // Art is added after the slots and so lands on top where the two overlap.
    painted.insert(painted.end(), dense[i].art.begin(), dense[i].art.end());
    for (const auto& slot : painted) {
      if (slot.button.empty()) continue;
      // A plate (an art row without a caption) is a flat panel; a captioned row is a button.
      PictureStyle button;
      // A single space marks a plate because an empty string already means nothing to paint.
      button.kind = slot.button == " " ? "panel" : "button";
      button.width = slot.width;
      button.height = slot.height;
      button.colour = slot.buttonColour;
      button.caption = slot.button;
      sheet.draw(painter_.paint(button), moduleX[i] + slot.x, moduleY[i] + slot.y);
    }
  }
  if (!PngWriter::write(sheet, basePath + ".png") || !FileWriter::write(basePath + ".sprite", spriteText(dense, moduleX, moduleY))) {
    error = basePath + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace makecontent
