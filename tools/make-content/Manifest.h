#pragma once

#include <map>
#include <string>
#include <vector>

namespace makecontent {

// One asset line of the manifest: "KIND PATH key=value key="quoted value" ...", plus the
// indented lines that follow it (the frames and slots of a layout).
struct ManifestEntry {
  std::string section;  // output folder relative to the package folder, "" for the package root
  std::string kind;
  std::string path;
  std::map<std::string, std::string> params;
  std::vector<std::vector<std::string>> body;  // tokenised continuation lines
  int line = 0;

  std::string get(const std::string& key, const std::string& fallback = "") const;
  int getInt(const std::string& key, int fallback) const;
  double getDouble(const std::string& key, double fallback) const;
  bool getSize(const std::string& key, int& w, int& h) const;  // "WxH"
};

struct PackInfo {
  std::string name;
  std::string quality;
};

// Sections: "[package]" (the package root), "[default]" (DefaultResources/Images, which the
// loader copies into the cache folder), "[server]" (what the local game server serves) and
// "[pack NAME QUALITY]" (one image pack of the server).
class Manifest {
 public:
  bool parse(const std::string& text, std::string& error);

  const std::vector<ManifestEntry>& entries() const { return entries_; }
  const std::vector<PackInfo>& packs() const { return packs_; }

  static std::vector<std::string> tokenize(const std::string& line);
  static bool splitParam(const std::string& token, std::string& key, std::string& value);

 private:
  std::vector<ManifestEntry> entries_;
  std::vector<PackInfo> packs_;
};

}  // namespace makecontent
