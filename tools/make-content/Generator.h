#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Manifest.h"
#include "Painter.h"
#include "TextRenderer.h"

namespace makecontent {

class SheetWriter;

struct GeneratorOptions {
  std::string outDir;      // the package folder
  std::string contentDir;  // inputs the manifest's "copy" entries name
  std::string fontPath;    // captions
};

// Turns manifest entries and catalogue items into files under the package folder. Every file
// written is listed (relative path and kind) so a test can walk what was made.
class Generator {
 public:
  Generator(GeneratorOptions options, const Catalogue& catalogue);

  bool ready() const { return text_.ok(); }
  bool run(const Manifest& manifest, std::string& error);
  // "KIND PATH" lines, sorted, one per generated file.
  std::string listing() const;

  // Expands the one %d (optionally %0Nd) of a pattern; false when it has none or more.
  static bool format(const std::string& pattern, int n, std::string& out);
  static bool safeRelative(const std::string& path);

 private:
  bool entry(const ManifestEntry& e, std::string& error);
  bool picture(const ManifestEntry& e, const std::string& path, int n, std::string& error);
  bool sheet(const ManifestEntry& e, std::string& error);
  bool sound(const ManifestEntry& e, std::string& error);
  bool footprints(const ManifestEntry& e, std::string& error);
  bool copyFile(const std::string& from, const std::string& rel, const std::string& kind, std::string& error);
  bool layout(const ManifestEntry& e, std::string& error);
  bool objects(const ManifestEntry& e, std::string& error);
  bool cannon(const ManifestEntry& e, std::string& error);  // CannonContent.cpp
  bool objectArt(const CatalogueItem& item, const std::string& folder, std::string& error);
  bool characterArt(const CatalogueItem& item, const std::string& folder, std::string& error);
  // Paints a style with its caption size cap in force.
  Canvas paint(const PictureStyle& style);
  bool writePicture(const PictureStyle& style, const std::string& rel, bool grey, std::string& error);
  // Writes `rel` once (greyed where asked) and lists it; a second write of it is an error.
  bool writeCanvas(Canvas c, const std::string& rel, bool grey, std::string& error);
  // Writes a sheet's frame list and picture once each and lists them. `failure` is the error when
  // they cannot be written, `clash` when either was written before (`failure` when empty).
  bool writeSheet(const SheetWriter& writer, const std::string& plistRel, const std::string& imageRel,
                  const std::string& texture, std::string& error, const std::string& failure,
                  const std::string& clash = "");
  PictureStyle styleOf(const ManifestEntry& e, int n) const;
  std::string full(const std::string& rel) const;
  void record(const std::string& kind, const std::string& rel);

  GeneratorOptions options_;
  const Catalogue& catalogue_;
  TextRenderer text_;
  Painter painter_;
  std::set<std::string> listing_;
  std::set<std::string> written_;
  std::set<std::string> still_;
  std::map<std::string, std::string> decorLooks_;  // a decoration's shape by its code (decor=CODE:LOOK,...)
  std::set<std::string> overlay_;  // placed items built as a "_3" base under "_3_1" frames
  std::vector<std::pair<std::string, std::string>> packIndex_;
};

}  // namespace makecontent
