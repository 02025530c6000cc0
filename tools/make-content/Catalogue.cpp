/*
 * Builds the list of drawable entities from either the JSON catalogue or a plain text list. Both
 * loaders empty items_ first and accept only codes that pass isSafeName, but the JSON one skips a
 * bad entry while the text one stops at it. The group tests are static and need no loaded data.
 */
#include "Catalogue.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

namespace makecontent {

namespace {

// Every group whose entities carry a picture of their own, by code.
const std::set<std::string>& drawnGroups() {
  // loadJson drops groups not listed here, so a group added to isPlaceable or isCharacter must be
  // here too.
  static const std::set<std::string> groups = {"oc1", "oc2",  "oc3",  "oc4",  "oc5",  "oc6",  "oc28", "oc29",
                                               "oc30", "oc35", "oc36", "oc38", "oc27", "oc41", "oc42"};
  return groups;
}

// Lets a field be written as a string or a number; a missing field or another type gives an empty
// string.
std::string text(const Json::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isNumeric()) {
    std::ostringstream s;
    s << v.asDouble();
    return s.str();
  }
  return "";
}

int footprint(const Json::Value& v) {
  // Text that is not a number parses as 0 and so becomes 1; 2.7 is cut to 2 and 40 is held at 12.
  int n = static_cast<int>(std::strtod(text(v).c_str(), nullptr));
  return n < 1 ? 1 : (n > 12 ? 12 : n);
}

}  // namespace

bool Catalogue::isPlaceable(const std::string& group) {
  return group == "oc1" || group == "oc2" || group == "oc3" || group == "oc4" || group == "oc5" || group == "oc6" || group == "oc41";
}

bool Catalogue::isCharacter(const std::string& group) { return group == "oc35" || group == "oc36"; }

bool Catalogue::isSafeName(const std::string& name) {
  // Letters, digits, '_', '.' and '-' pass, so "a.b-1" is accepted while "a/b" and "a..b" are not.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char ch : name) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
              ch == '.' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

// The pointer refers into items_, so it must not be kept across another load.
const CatalogueItem* Catalogue::find(const std::string& code) const {
  for (const auto& item : items_)
    if (item.code == code) return &item;
  return nullptr;
}

bool Catalogue::loadJson(const std::string& data, std::string& error) {
  items_.clear();
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errs;
  if (!reader->parse(data.data(), data.data() + data.size(), &root, &errs)) {
    error = "catalogue: " + errs;
    return false;
  }
  const Json::Value& groups = root["entityGroups"];
  if (!groups.isArray()) {
    error = "catalogue: no entityGroups array";
    return false;
  }
  std::set<std::string> seen;
  for (const auto& group : groups) {
    std::string code = text(group["code"]);
    if (!drawnGroups().count(code) || !group["entities"].isArray()) continue;
    for (const auto& e : group["entities"]) {
      CatalogueItem item;
      item.group = code;
      item.code = text(e["code"]);
      if (!isSafeName(item.code)) {
        // Appends a note without failing the load, so error can hold text even when the result is
        // true. Empty codes are skipped silently.
        if (!item.code.empty()) error += "catalogue: skipped unsafe code " + item.code + "\n";
        continue;
      }
      // The set spans all groups, so the first entity with a code wins.
      if (!seen.insert(item.code).second) continue;
      item.label = text(e["label"]);
      if (item.label.empty()) item.label = text(e["name"]);
      item.rows = footprint(e["height"]);
      item.cols = footprint(e["width"]);
      item.linkId = text(e["linkid"]);
      item.city = text(e["cityName"]);
      // "{3,4}" yields both numbers and sets placed. A partial match may still fill x, so x and y
      // count only when placed is true.
      item.placed = std::sscanf(text(e["position"]).c_str(), " {%d ,%d }", &item.x, &item.y) == 2;
      items_.push_back(item);
    }
  }
  return true;
}

bool Catalogue::loadFallback(const std::string& data, std::string& error) {
  items_.clear();
  std::istringstream in(data);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and '#' lines too, so the reported number matches the text.
    ++number;
    std::istringstream fields(line);
    CatalogueItem item;
    if (!(fields >> item.group) || item.group[0] == '#') continue;
    if (!(fields >> item.code >> item.rows >> item.cols) || !isSafeName(item.code)) {
      error = "fallback catalogue line " + std::to_string(number) + " is malformed";
      return false;
    }
    // The label is the rest of the line, spaces included, and stays empty when nothing follows the
    // columns.
    std::getline(fields >> std::ws, item.label);
    items_.push_back(item);
  }
  return true;
}

}  // namespace makecontent
