#pragma once

#include <string>
#include <vector>

namespace makecontent {

// What the generator needs of one catalogue entity to draw its pictures.
struct CatalogueItem {
  std::string group;  // entity group code: "oc2" business stall, "oc4" fun attraction, ...
  std::string code;
  std::string label;
  int rows = 1;
  int cols = 1;
  std::string linkId;
  std::string city;  // the catalogue's cityName, where it gives one
  bool placed = false;  // a ship part's "position" ("{x,y}", its top-left corner on the blueprint)
  int x = 0, y = 0;
};

// The codes come from the sample catalogue (content/server/GameInfo.json); before it exists a
// short fallback list ("GROUP CODE ROWS COLS LABEL...") stands in.
class Catalogue {
 public:
  bool loadJson(const std::string& text, std::string& error);
  bool loadFallback(const std::string& text, std::string& error);

  const std::vector<CatalogueItem>& items() const { return items_; }
  const CatalogueItem* find(const std::string& code) const;

  // Groups whose entities are drawn on the map as blocks of their footprint.
  static bool isPlaceable(const std::string& group);
  // Groups whose entities walk the map as characters.
  static bool isCharacter(const std::string& group);
  static bool isSafeName(const std::string& name);

 private:
  std::vector<CatalogueItem> items_;
};

}  // namespace makecontent
