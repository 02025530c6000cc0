#pragma once

#include <string>

namespace makecontent {

// Writes a whole file or nothing: a temporary file beside it, every write checked, then a rename.
// Parent folders are created as needed.
class FileWriter {
 public:
  static bool write(const std::string& path, const std::string& bytes);
  static bool makeParents(const std::string& path);
  static bool readAll(const std::string& path, std::string& out);
};

}  // namespace makecontent
