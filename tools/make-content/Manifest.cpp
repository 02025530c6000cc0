/*
 * Parses the line-based manifest text into asset entries and a list of image packs. A section
 * header sets the output folder for the entries after it, an unindented line starts an entry, and
 * an indented line adds its tokens to the body of the latest entry. Parameter values stay text
 * until a getter converts them, so a bad number is not noticed while parsing.
 */
#include "Manifest.h"

#include <cstdlib>
#include <sstream>

namespace makecontent {

std::string ManifestEntry::get(const std::string& key, const std::string& fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

// The fallback covers a missing key only: a value that is not a number reads as 0.
int ManifestEntry::getInt(const std::string& key, int fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : std::atoi(it->second.c_str());
}

double ManifestEntry::getDouble(const std::string& key, double fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

// "64x32" gives 64 and 32. Without the key or the x, w and h keep their old values; "64x0" sets
// both and still returns false.
bool ManifestEntry::getSize(const std::string& key, int& w, int& h) const {
  auto it = params.find(key);
  if (it == params.end()) return false;
  size_t x = it->second.find('x');
  if (x == std::string::npos) return false;
  w = std::atoi(it->second.substr(0, x).c_str());
  h = std::atoi(it->second.substr(x + 1).c_str());
  return w > 0 && h > 0;
}

// Quotes may open in the middle of a token and are dropped, so caption="Big top" is one token,
// caption=Big top. The any flag lets "" through as an empty token.
std::vector<std::string> Manifest::tokenize(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      any = true;
      continue;
    }
    if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur.push_back(ch);
    any = true;
  }
  if (any) out.push_back(cur);
  return out;
}

// Splits at the first equals sign, so a=b=c gives key a and value b=c. An empty value is accepted,
// an empty key is not.
bool Manifest::splitParam(const std::string& token, std::string& key, std::string& value) {
  size_t eq = token.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = token.substr(0, eq);
  value = token.substr(eq + 1);
  return true;
}

bool Manifest::parse(const std::string& text, std::string& error) {
  entries_.clear();
  packs_.clear();
  std::istringstream in(text);
  std::string line, section;
  bool haveSection = false;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // Tested before the indentation, so blank lines and indented # lines never become part of an
    // entry's body.
    if (first == std::string::npos || line[first] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "manifest line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (first > 0) {
      if (entries_.empty()) return fail("continuation line before any entry");
      entries_.back().body.push_back(tokenize(line));
      continue;
    }
    if (line[0] == '[') {
      // The first closing bracket ends the header, and text after it is ignored.
      size_t close = line.find(']');
      if (close == std::string::npos) return fail("unclosed section");
      std::vector<std::string> parts = tokenize(line.substr(1, close - 1));
      if (parts.empty()) return fail("empty section");
      if (parts[0] == "package" && parts.size() == 1) section = "";
      else if (parts[0] == "default" && parts.size() == 1) section = "DefaultResources/Images";
      else if (parts[0] == "server" && parts.size() == 1) section = "server";
      else if (parts[0] == "pack" && parts.size() == 3) {
        section = "server/packs/" + parts[1];
        packs_.push_back({parts[1], parts[2]});
      } else return fail("unknown section " + line.substr(0, close + 1));
      haveSection = true;
      continue;
    }
    if (!haveSection) return fail("entry before the first section");
    std::vector<std::string> tokens = tokenize(line);
    if (tokens.size() < 2) return fail("an entry needs a kind and a path");
    ManifestEntry e;
    e.section = section;
    e.kind = tokens[0];
    e.path = tokens[1];
    e.line = number;
    for (size_t i = 2; i < tokens.size(); ++i) {
      std::string key, value;
      if (!splitParam(tokens[i], key, value)) return fail("expected key=value, got " + tokens[i]);
      // A key given twice keeps its last value.
      e.params[key] = value;
    }
    entries_.push_back(std::move(e));
  }
  return true;
}

}  // namespace makecontent
