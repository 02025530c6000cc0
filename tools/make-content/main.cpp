// make-content: generates the game's package folder (pictures, sheets, layout files, sounds,
// fonts and the game server's image packs) from content/manifest.txt and the sample catalogue.
// The same inputs always give the same bytes.

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Catalogue.h"
#include "FileWriter.h"
#include "Generator.h"
#include "Manifest.h"

using namespace makecontent;

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: make-content --manifest FILE --content DIR --out DIR [--catalogue FILE]\n"
               "                    [--fallback FILE] [--font FILE]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestPath, catalogPath, fallbackPath, contentDir, outDir;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--manifest") ok = next(manifestPath);
    else if (a == "--catalogue") ok = next(catalogPath);
    else if (a == "--fallback") ok = next(fallbackPath);
    else if (a == "--content") ok = next(contentDir);
    else if (a == "--out") ok = next(outDir);
    else if (a == "--font") ok = next(font);
    else ok = false;
    if (!ok) {
      usage();
      return 2;
    }
  }
  if (manifestPath.empty() || outDir.empty() || contentDir.empty()) {
    usage();
    return 2;
  }

  std::string text, error;
  if (!FileWriter::readAll(manifestPath, text)) {
    std::fprintf(stderr, "make-content: cannot read %s\n", manifestPath.c_str());
    return 1;
  }
  Manifest manifest;
  if (!manifest.parse(text, error)) {
    std::fprintf(stderr, "make-content: %s\n", error.c_str());
    return 1;
  }

  // The sample catalogue is the one source of codes; the fallback list serves until it exists.
  Catalogue catalogue;
  std::string catalogueText;
  bool haveCatalogue = !catalogPath.empty() && FileWriter::readAll(catalogPath, catalogueText);
  if (haveCatalogue) {
    if (!catalogue.loadJson(catalogueText, error)) {
      std::fprintf(stderr, "make-content: %s\n", error.c_str());
      return 1;
    }
  } else {
    std::string fallback;
    if (fallbackPath.empty() || !FileWriter::readAll(fallbackPath, fallback) || !catalogue.loadFallback(fallback, error)) {
      std::fprintf(stderr, "make-content: no catalogue and no fallback list %s\n", error.c_str());
      return 1;
    }
  }
  if (!error.empty()) std::fprintf(stderr, "make-content: %s", error.c_str());
  error.clear();

  Generator generator({outDir, contentDir, font}, catalogue);
  if (!generator.ready()) {
    std::fprintf(stderr, "make-content: cannot open the caption font %s\n", font.c_str());
    return 1;
  }
  if (!generator.run(manifest, error)) {
    std::fprintf(stderr, "make-content: %s\n", error.c_str());
    return 1;
  }
  if (haveCatalogue && !FileWriter::write(outDir + "/server/GameInfo.json", catalogueText)) {
    std::fprintf(stderr, "make-content: cannot copy the catalogue\n");
    return 1;
  }
  std::string listing = generator.listing();
  if (haveCatalogue) listing += "json - server/GameInfo.json\n";
  // Files of a previous run that this run did not make are removed, so entries taken out of the
  // manifest or the catalogue leave nothing behind. Only paths the old index lists are touched.
  std::string previous;
  if (FileWriter::readAll(outDir + "/content-index.txt", previous)) {
    std::set<std::string> now;
    std::istringstream fresh(listing);
    std::string type, detail, path;
    while (fresh >> type >> detail >> path) now.insert(path);
    std::istringstream old(previous);
    while (old >> type >> detail >> path)
      if (!now.count(path) && Generator::safeRelative(path)) {
        std::string full = outDir + "/" + path;
        std::remove(full.c_str());
        // An emptied pack folder goes too; a folder that still holds files stays.
        size_t slash = full.find_last_of('/');
        if (slash != std::string::npos) rmdir(full.substr(0, slash).c_str());
      }
  }
  if (!FileWriter::write(outDir + "/content-index.txt", listing)) {
    std::fprintf(stderr, "make-content: cannot write the index\n");
    return 1;
  }
  return 0;
}
