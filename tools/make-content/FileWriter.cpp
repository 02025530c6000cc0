/*
 * Reads and writes whole files, reporting disk trouble as a false return; write() makes the parent
 * folders before it opens anything.
 */
#include "FileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace makecontent {

bool FileWriter::makeParents(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  return !ec;
}

bool FileWriter::write(const std::string& path, const std::string& bytes) {
  if (!makeParents(path)) return false;
  std::string temp = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands left of && so the stream is flushed, and below closed, even after a short
  // write.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool FileWriter::readAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file sets only the string stream's fail bit, so it reads as true with no bytes.
  s << in.rdbuf();
  out = s.str();
  return !in.bad();
}

}  // namespace makecontent
