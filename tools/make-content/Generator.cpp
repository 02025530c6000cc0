/*
 * Turns manifest entries into pictures, frame sheets, sounds, layouts and copied files under the
 * output folder. run() passes the entries in order to entry(), which picks a handler by kind;
 * picture handlers fill a PictureStyle, have it painted and hand the result to the shared write
 * helpers. written_ holds the relative paths already claimed, so a second claim on one fails, and
 * listing_ gathers a line for each recorded output. Entry order matters for objects, because
 * still_, overlay_ and decorLooks_ keep what earlier entries put there. The first failure ends the
 * run and leaves the files written so far in place.
 */
#include "Generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "FileWriter.h"
#include "LayoutWriter.h"
#include "PngWriter.h"
#include "SheetWriter.h"
#include "ShipArt.h"
#include "WavWriter.h"

namespace makecontent {

namespace {

// A ship part's card picture: the card shows it at 0.7, between its heading and its description.
constexpr int kShipCardSide = 200;

Colour groupColour(const std::string& group) {
  if (group == "oc1") return {190, 40, 60};     // circus tent
  if (group == "oc2") return {40, 100, 200};    // business stall
  if (group == "oc3") return {230, 130, 30};    // food stall
  if (group == "oc4") return {200, 50, 160};    // fun attraction
  if (group == "oc5") return {50, 150, 60};     // decoration
  if (group == "oc6") return {200, 40, 40};     // act
  if (group == "oc41") return {150, 140, 120};  // path
  if (group == "oc42") return {130, 85, 45};    // ship part
  if (group == "oc28") return {220, 190, 30};   // product
  if (group == "oc35" || group == "oc36") return {30, 150, 150};
  if (group == "oc27") return {120, 60, 170};   // city
  return {110, 110, 130};
}

// A steady hash of a name (FNV-1a), so items of one kind differ the same way on every run.
unsigned seedOf(const std::string& name) {
  // The multiplication relies on unsigned overflow wrapping round. Changing either constant would
  // give every item a new shade and seed, and so change its art.
  unsigned h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  return h;
}

// What a placed item of a group looks like on the map.
std::string lookOf(const std::string& group) {
  // Groups not named here fall through to crates. That includes paths, oc41, but objectArt gives
  // those the kind "tile" instead of "object".
  if (group == "oc1" || group == "oc6") return "tent";
  if (group == "oc4") return "ride";
  if (group == "oc2" || group == "oc3") return "booth";
  if (group == "oc5") return "tree";
  return "crates";
}

// The group's colour, shifted a little per item so two stalls side by side differ.
Colour itemColour(const std::string& group, const std::string& code) {
  Colour c = groupColour(group);
  static const double kShades[] = {0.85, 1.0, 1.15, 0.95, 1.08};
  // The remainder, 0 to 4, indexes the five shades, so the modulus must follow the table's length.
  // A remainder of 2 scales the group's colour by 1.15. Two codes can still land on the same
  // shade.
  return c.scaled(kShades[seedOf(code) % 5]);
}

// Cuts the folders and the last extension only: "ui/a.b.plist" gives "a.b", and a name with no dot
// comes back whole.
std::string stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps the closing slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// An empty folder adds no slash, since a leading one would make the path absolute and safeRelative
// would refuse it.
std::string join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string part;
  // Empty parts are dropped, so "a,,b," gives a and b, and an empty text gives an empty list.
  // Spaces are kept as part of a name.
  while (std::getline(in, part, ','))
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

// Members are initialised in the order the class declares them, so options_ has to stand before
// text_. The font path is read from options_ because the parameter has already been moved from.
Generator::Generator(GeneratorOptions options, const Catalogue& catalogue)
    : options_(std::move(options)), catalogue_(catalogue), text_(options_.fontPath), painter_(text_) {
  ShipArt::place(catalogue_);  // the ship's blueprint and moored ship follow the catalogue's parts
}

// Puts n in place of the single %d, with an optional width: "tent_%03d.png" and 7 give
// "tent_007.png", and "%2d" pads with a space. A number longer than the width is kept whole. On
// failure out is left untouched, which lets styleOf fall back to the plain caption.
bool Generator::format(const std::string& pattern, int n, std::string& out) {
  size_t pct = pattern.find('%');
  if (pct == std::string::npos) return false;
  size_t i = pct + 1;
  bool zero = i < pattern.size() && pattern[i] == '0';
  if (zero) ++i;
  int width = 0;
  while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') width = width * 10 + (pattern[i++] - '0');
  // Only a d may follow the digits, so "%s" or a lone "%" fails here. The next test refuses a
  // second % anywhere later, "%%" included.
  if (i >= pattern.size() || pattern[i] != 'd' || width > 9) return false;
  if (pattern.find('%', i + 1) != std::string::npos) return false;
  std::string digits = std::to_string(n);
  while (static_cast<int>(digits.size()) < width) digits = (zero ? "0" : " ") + digits;
  out = pattern.substr(0, pct) + digits + pattern.substr(i + 1);
  return true;
}

// Accepts a short list of characters. The % is among them because entry() checks a ranged path
// before its %d is filled in. Two dots in a row are refused anywhere, so "a..b" fails as well as
// "../b".
bool Generator::safeRelative(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return false;
  for (char ch : path) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
              ch == '.' || ch == '-' || ch == '/' || ch == '%' || ch == '@';
    if (!ok) return false;
  }
  return true;
}

std::string Generator::full(const std::string& rel) const { return options_.outDir + "/" + rel; }

// A kind containing a space brings its own detail: "png 48x80" is listed as "png 48x80 a.png",
// while plain "wav" becomes "wav - a.wav".
void Generator::record(const std::string& kind, const std::string& rel) {
  // Always three fields: what it is, a detail ("-" when none) and the path.
  listing_.insert(kind + (kind.find(' ') == std::string::npos ? " - " : " ") + rel);
}

std::string Generator::listing() const {
  std::string out;
  for (const auto& line : listing_) out += line + "\n";
  return out;
}

bool Generator::run(const Manifest& manifest, std::string& error) {
  for (const auto& e : manifest.entries()) {
    if (!entry(e, error)) {
      // The handler's message is wrapped with the entry's line and path, so handlers need only say
      // what went wrong.
      error = "manifest line " + std::to_string(e.line) + " (" + e.path + "): " + error;
      return false;
    }
  }
  // Object entries with codes=* have already added their packs to packIndex_ by now, so the index
  // can only be written after the loop above.
  for (const auto& pack : manifest.packs()) packIndex_.emplace_back(pack.name, pack.quality);
  std::sort(packIndex_.begin(), packIndex_.end());
  // unique() drops only neighbouring equals, hence the sort before it. It compares name and
  // quality together, so one name with two qualities keeps two lines.
  packIndex_.erase(std::unique(packIndex_.begin(), packIndex_.end()), packIndex_.end());
  std::string index;
  for (const auto& [name, quality] : packIndex_) index += name + " " + quality + "\n";
  if (!FileWriter::write(full("server/packs/index.txt"), index)) {
    error = "cannot write the pack index";
    return false;
  }
  record("text", "server/packs/index.txt");
  return true;
}

bool Generator::entry(const ManifestEntry& e, std::string& error) {
  if (e.path != "-" && !safeRelative(e.path)) {
    error = "unsafe path";
    return false;
  }
  // The painter's own kinds are tried first, so a kind it knows never reaches the handlers below.
  if (Painter::knownKind(e.kind)) {
    std::string range = e.get("range");
    if (range.empty()) return picture(e, e.path, 0, error);
    int from = 0, to = 0;
    // Both ends are included: "1-3" paints 1, 2 and 3, and "4-4" paints one picture. A gap of 500
    // is the widest allowed, which makes 501 pictures.
    if (std::sscanf(range.c_str(), "%d-%d", &from, &to) != 2 || from > to || to - from > 500) {
      error = "bad range " + range;
      return false;
    }
    for (int n = from; n <= to; ++n) {
      std::string path;
      if (!format(e.path, n, path)) {
        error = "a ranged path needs one %d";
        return false;
      }
      if (!picture(e, path, n, error)) return false;
    }
    return true;
  }
  if (e.kind == "sheet") return sheet(e, error);
  if (e.kind == "sound" || e.kind == "music") return sound(e, error);
  // A font's from= is opened just as written, while from= of a copy is taken relative to
  // contentDir.
  if (e.kind == "font") return copyFile(e.get("from"), join(e.section, e.path), "ttf", error);
  if (e.kind == "copy") {
    std::string from = e.get("from");
    if (!safeRelative(from)) {
      error = "copy needs a relative from=";
      return false;
    }
    return copyFile(options_.contentDir + "/" + from, join(e.section, e.path), e.get("as", "file"), error);
  }
  if (e.kind == "layout") return layout(e, error);
  if (e.kind == "footprints") return footprints(e, error);
  if (e.kind == "objects") return objects(e, error);
  if (e.kind == "cannon") return cannon(e, error);
  error = "unknown kind " + e.kind;
  return false;
}

// Translates the manifest's keys into a style. Counts, paddings and badge figures are clamped, so
// a number out of range is pulled to the nearest limit and does not fail the entry.
PictureStyle Generator::styleOf(const ManifestEntry& e, int n) const {
  PictureStyle s;
  s.kind = e.kind;
  e.getSize("size", s.width, s.height);
  s.rows = std::clamp(e.getInt("rows", 1), 1, 12);
  s.cols = std::clamp(e.getInt("cols", 1), 1, 12);
  Colour::parse(e.get("colour", "grey"), s.colour);
  // Only the caption the manifest gives is painted: a file's name is never art.
  std::string caption = e.get("caption", "");
  // The number goes into the caption only for ranges, sheets and entries with pattern=, and only
  // if format() accepts the text. "Level %d" with 3 becomes "Level 3", while "50%" is refused by
  // format() and stays as it is.
  std::string formatted;
  s.caption = (!e.get("range").empty() || e.kind == "sheet" || e.params.count("pattern")) && format(caption, n, formatted)
                  ? formatted
                  : caption;
  s.look = e.get("look");
  s.scene = e.get("scene", e.get("dir"));
  // seed=NAME: pictures of one character in several files share its face, hair and clothes.
  s.seed = seedOf(e.get("seed", e.path)) + static_cast<unsigned>(n) * 7919u;
  // The ship's building stage, the photo's pose, the landscape piece's place in its row.
  if (s.look == "ship" || s.look == "photo" || s.kind == "background") s.frame = n;
  s.fill = e.getDouble("fill", 1.0);
  s.narrow = std::clamp(e.getDouble("narrow", 1.0), 0.5, 1.0);
  // textsize=N: buttons shown side by side take one letter size, however long their captions.
  s.textSize = std::clamp(e.getInt("textsize", 0), 0, 200);
  s.pad = std::clamp(e.getInt("pad", 0), 0, 200);
  s.vpad = std::clamp(e.getInt("vpad", 0), 0, 200);
  s.padRight = std::clamp(e.getInt("padright", 0), 0, 400);
  // The parse result itself is the flag, so a badge= value that does not parse as a colour counts
  // as no badge.
  s.badge = Colour::parse(e.get("badge"), s.badgeColour);
  s.badgeCaption = e.get("badgecaption");
  s.badgeAt = std::clamp(e.getDouble("badgeat", 0), 0.0, 1.0);
  s.badgeSize = std::clamp(e.getDouble("badgesize", 0), 0.0, 0.5);
  // window=X,Y,W,H: a see-through opening, measured from the top-left corner.
  if (std::string w = e.get("window"); !w.empty()) {
    int x = 0, y = 0, ww = 0, hh = 0;
    // All four numbers must be read and the size must be positive; otherwise the style keeps its
    // default window and the entry goes on without an error.
    if (std::sscanf(w.c_str(), "%d,%d,%d,%d", &x, &y, &ww, &hh) == 4 && ww > 0 && hh > 0) {
      s.windowX = x;
      s.windowY = y;
      s.windowW = ww;
      s.windowH = hh;
    }
  }
  return s;
}

// The letter size limit lives in text_, which the painter was built with, so it outlasts one
// picture. It is put back to 0 so that the frames painted straight through painter_ do not inherit
// the limit of the picture before.
Canvas Generator::paint(const PictureStyle& style) {
  text_.setSizeLimit(style.textSize);
  Canvas c = painter_.paint(style);
  text_.setSizeLimit(0);
  return c;
}

bool Generator::writePicture(const PictureStyle& style, const std::string& rel, bool grey, std::string& error) {
  return writeCanvas(paint(style), rel, grey, error);
}

// The canvas comes by value, so greying it here leaves the caller's copy in colour; objectArt
// relies on that when it writes one ship card both ways. The path is claimed before the write and
// stays claimed if the write fails.
bool Generator::writeCanvas(Canvas c, const std::string& rel, bool grey, std::string& error) {
  if (!written_.insert(rel).second) {
    error = rel + " is generated twice";
    return false;
  }
  if (grey) c = c.greyed();
  if (!PngWriter::write(c, full(rel))) {
    error = "cannot write " + rel;
    return false;
  }
  record("png " + std::to_string(c.width()) + "x" + std::to_string(c.height()), rel);
  return true;
}

bool Generator::writeSheet(const SheetWriter& writer, const std::string& plistRel, const std::string& imageRel,
                           const std::string& texture, std::string& error, const std::string& failure,
                           const std::string& clash) {
  // Both files are claimed before either is written. A caller that gives no clash text gets its
  // failure text for a double claim as well.
  if (!written_.insert(plistRel).second || !written_.insert(imageRel).second) {
    error = clash.empty() ? failure : clash;
    return false;
  }
  if (!writer.write(full(plistRel), full(imageRel), texture)) {
    error = failure;
    return false;
  }
  record("plist " + std::to_string(writer.size()), plistRel);
  record("png sheet", imageRel);
  return true;
}

bool Generator::picture(const ManifestEntry& e, const std::string& path, int n, std::string& error) {
  PictureStyle s = styleOf(e, n);
  std::string range = e.get("range");
  // A ranged bar without fill= fills up step by step. With range=0-4, picture 0 gets 1/5 = 0.2 and
  // picture 4 gets 5/5 = 1.0; a range of one number gives a full bar. entry() has already checked
  // the range, so it is read again here without a test.
  if (e.kind == "bar" && e.get("fill") == "" && !range.empty()) {
    int from = 0, to = 0;
    std::sscanf(range.c_str(), "%d-%d", &from, &to);
    s.fill = to > from ? static_cast<double>(n - from + 1) / (to - from + 1) : 1.0;
  }
  return writePicture(s, join(e.section, path), e.get("grey") == "yes", error);
}

bool Generator::sheet(const ManifestEntry& e, std::string& error) {
  // Frames come from names=a,b,c or from pattern= with from= and count=.
  std::vector<std::string> names = splitList(e.get("names"));
  std::vector<int> numbers;
  std::vector<std::pair<int, int>> footprintsOf;  // grid=A-B: one tile frame per rows x cols
  if (e.params.count("grid")) {
    int from = 0, to = 0;
    if (std::sscanf(e.get("grid").c_str(), "%d-%d", &from, &to) != 2 || from < 1 || to > 12 || from > to) {
      error = "bad grid";
      return false;
    }
    // For a grid, pattern= is a plain prefix and not a %d pattern: grid=1-2 with pattern=t gives
    // t1_1.png, t1_2.png, t2_1.png and t2_2.png. Each name and its footprint are added together,
    // because the painting loop looks both up by the same index.
    for (int r = from; r <= to; ++r)
      for (int c = from; c <= to; ++c) {
        names.push_back(e.get("pattern") + std::to_string(r) + "_" + std::to_string(c) + ".png");
        footprintsOf.emplace_back(r, c);
      }
  }
  // Reached when neither names= nor grid= gave a frame. Only this branch fills numbers, so frames
  // named in other ways are styled with the number 0. from=3 with count=2 gives frames 3 and 4.
  if (names.empty()) {
    int from = e.getInt("from", 1), count = e.getInt("count", 0);
    if (count < 1 || count > 200) {
      error = "a sheet needs names= or pattern= with count=";
      return false;
    }
    for (int i = 0; i < count; ++i) {
      std::string name;
      if (!format(e.get("pattern"), from + i, name)) {
        error = "bad frame pattern";
        return false;
      }
      names.push_back(name);
      numbers.push_back(from + i);
    }
  }
  ManifestEntry frameEntry = e;
  // The frame's style takes the place of the kind "sheet", since styleOf copies the kind into the
  // style to paint. Numbered captions still work, because styleOf also looks for pattern=.
  frameEntry.kind = e.get("style", "picture");
  if (!Painter::knownKind(frameEntry.kind)) {
    error = "unknown frame style " + frameEntry.kind;
    return false;
  }
  if (e.params.count("frame")) frameEntry.params["size"] = e.get("frame");
  // Body lines "frame NAME WxH key=value ..." give one named frame a look of its own.
  std::map<std::string, ManifestEntry> own;
  for (const auto& tokens : e.body) {
    // The frame must already be in the list: a body line can restyle a frame but not add one, and
    // a misspelt name fails the entry.
    if (tokens.size() < 3 || tokens[0] != "frame" ||
        std::find(names.begin(), names.end(), tokens[1]) == names.end()) {
      error = "bad sheet line starting " + (tokens.empty() ? std::string() : tokens[0]);
      return false;
    }
    // Starts from the sheet's shared settings, so a key the line leaves out keeps the sheet's
    // value. If two lines name the same frame, the later one replaces the earlier whole.
    ManifestEntry f = frameEntry;
    f.params["size"] = tokens[2];
    for (size_t i = 3; i < tokens.size(); ++i) {
      std::string key, value;
      if (Manifest::splitParam(tokens[i], key, value)) f.params[key] = value;
    }
    f.kind = f.get("style", frameEntry.kind);
    int w = 0, h = 0;
    if (!Painter::knownKind(f.kind) || !f.getSize("size", w, h) || w < 1 || h < 1) {
      error = "bad frame " + tokens[1];
      return false;
    }
    own[tokens[1]] = f;
  }
  SheetWriter writer;
  for (size_t i = 0; i < names.size(); ++i) {
    auto mine = own.find(names[i]);
    if (mine != own.end()) {
      const ManifestEntry& f = mine->second;
      PictureStyle s = styleOf(f, 0);
      if (!f.params.count("caption")) s.caption = "";
      s.pad = std::clamp(f.getInt("pad", 0), 0, 200);
      s.vpad = std::clamp(f.getInt("vpad", 0), 0, 200);
      s.badge = Colour::parse(f.get("badge"), s.badgeColour);
      s.badgeCaption = f.get("badgecaption");
      // styleOf does not read plus= or step=, so frames with a line of their own pick them up
      // here. Their place in a loop comes from step= and not from their place in the list.
      s.plusAt = std::clamp(f.getDouble("plus", 0), 0.0, 1.0);
      s.frame = std::clamp(f.getInt("step", 0), 0, 99);  // a moving drawing's place in its loop
      writer.add(names[i], paint(s));
      continue;
    }
    PictureStyle s = styleOf(frameEntry, numbers.empty() ? 0 : numbers[i]);
    if (!e.params.count("caption")) s.caption = "";
    // Seeds by frame name in place of the sheet's path, so the frames differ from one another and
    // a frame keeps its look when the list is reordered.
    s.seed = seedOf(names[i]);
    // Grid frames are separate tiles, each with its own rows and columns. Other frames are treated
    // as steps of one series, counted from 0 here, while objectArt counts its frames from 1.
    if (!footprintsOf.empty()) {
      s.rows = footprintsOf[i].first;
      s.cols = footprintsOf[i].second;
    } else {
      s.frame = static_cast<int>(i);
      s.frameCount = static_cast<int>(names.size());
    }
    writer.add(names[i], paint(s));
  }
  std::string plistRel = join(e.section, e.path);
  std::string texture = e.get("image", stem(e.path) + ".png");
  // The image lies in the plist's folder: path "ui/a.plist" without image= gives "ui/a.png" under
  // the section. The joined path is checked below because image= has not been through the check in
  // entry().
  std::string imageRel = join(e.section, folderOf(e.path) + texture);
  const std::string clash = "sheet files clash or are unsafe";
  if (!safeRelative(imageRel)) {
    error = clash;
    return false;
  }
  return writeSheet(writer, plistRel, imageRel, texture, error, "cannot write the sheet", clash);
}

// Paints one tile for each pair of rows and columns, with e.path as a name prefix: from=2 and to=3
// give 2_2, 2_3, 3_2 and 3_3. The defaults, 1 to 8, make 64 files. If from is greater than to,
// nothing is painted and the call succeeds.
bool Generator::footprints(const ManifestEntry& e, std::string& error) {
  int from = std::clamp(e.getInt("from", 1), 1, 12), to = std::clamp(e.getInt("to", 8), 1, 12);
  for (int r = from; r <= to; ++r) {
    for (int c = from; c <= to; ++c) {
      PictureStyle s = styleOf(e, 0);
      s.kind = "tile";
      s.rows = r;
      s.cols = c;
      s.caption = e.get("caption", "");
      std::string rel = join(e.section, e.path + std::to_string(r) + "_" + std::to_string(c) + ".png");
      if (!writePicture(s, rel, false, error)) return false;
    }
  }
  return true;
}

bool Generator::sound(const ManifestEntry& e, std::string& error) {
  std::string rel = join(e.section, e.path);
  if (!written_.insert(rel).second) {
    error = rel + " is generated twice";
    return false;
  }
  std::vector<int16_t> samples =
      e.kind == "music" ? WavWriter::tune(e.getDouble("dur", 8.0), e.getDouble("freq", 262.0), e.getInt("seed", 1))
                        : WavWriter::tone(e.getDouble("dur", 0.25), e.getDouble("freq", 660.0), 0.6);
  if (!FileWriter::write(full(rel), WavWriter::encode(samples))) {
    error = "cannot write " + rel;
    return false;
  }
  record("wav", rel);
  return true;
}

// The source is read in full before rel is claimed, so an unreadable source leaves the name free.
// kind is only the label for the listing and has no effect on the bytes.
bool Generator::copyFile(const std::string& from, const std::string& rel, const std::string& kind,
                         std::string& error) {
  std::string bytes;
  if (from.empty() || !FileWriter::readAll(from, bytes)) {
    error = "cannot read " + from;
    return false;
  }
  if (!written_.insert(rel).second || !FileWriter::write(full(rel), bytes)) {
    error = "cannot write " + rel;
    return false;
  }
  record(kind, rel);
  return true;
}

bool Generator::layout(const ManifestEntry& e, std::string& error) {
  // Body lines: "frame ID WxH [caption=...] [colour=...]" then its "slot ID X Y W H" and
  // "art 0 X Y W H colour=" (painted, no fill box) lines.
  std::vector<LayoutFrame> frames;
  // This is the colour of frames that give none of their own: the layout's colour= replaces it,
  // and a frame's colour= goes before both.
  Colour base{40, 60, 120};
  Colour::parse(e.get("colour", "#283c78"), base);
  for (const auto& tokens : e.body) {
    if (tokens.empty()) continue;
    if (tokens[0] == "frame" && tokens.size() >= 3) {
      LayoutFrame f;
      f.id = std::atoi(tokens[1].c_str());
      if (std::sscanf(tokens[2].c_str(), "%dx%d", &f.width, &f.height) != 2 || f.width < 1 || f.height < 1) {
        error = "bad frame size " + tokens[2];
        return false;
      }
      f.colour = base;
      for (size_t i = 3; i < tokens.size(); ++i) {
        std::string key, value;
        if (!Manifest::splitParam(tokens[i], key, value)) continue;
        if (key == "caption") f.caption = value;
        if (key == "colour") Colour::parse(value, f.colour);
        if (key == "scene") f.scene = value;
      }
      frames.push_back(f);
    } else if ((tokens[0] == "slot" || tokens[0] == "art") && tokens.size() >= 6 && !frames.empty()) {
      LayoutSlot s;
      s.id = std::atoi(tokens[1].c_str());
      s.x = std::atoi(tokens[2].c_str());
      s.y = std::atoi(tokens[3].c_str());
      s.width = std::atoi(tokens[4].c_str());
      s.height = std::atoi(tokens[5].c_str());
      for (size_t i = 6; i < tokens.size(); ++i) {
        std::string key, value;
        if (!Manifest::splitParam(tokens[i], key, value)) continue;
        if (key == "button") s.button = value;
        if (key == "colour") Colour::parse(value, s.buttonColour);
      }
      // A slot or art line belongs to the latest frame line above it. One that comes before any
      // frame fails as a bad layout line.
      LayoutFrame& f = frames.back();
      // The whole rectangle has to lie inside the frame, edges included: in a frame 100 wide, x 60
      // with width 40 fits and width 41 does not.
      if (s.x < 0 || s.y < 0 || s.width < 1 || s.height < 1 || s.x + s.width > f.width || s.y + s.height > f.height) {
        error = "slot " + tokens[1] + " leaves frame " + std::to_string(f.id);
        return false;
      }
      if (tokens[0] == "art") {
        // The space gives an art entry without button= a button text that is not empty.
        if (s.button.empty()) s.button = " ";
        f.art.push_back(s);
      } else {
        f.slots.push_back(s);
      }
    } else {
      error = "bad layout line starting " + tokens[0];
      return false;
    }
  }
  std::string rel = join(e.section, e.path);
  // The manifest path has no extension, since one layout makes two files. Both names are claimed
  // before LayoutWriter gets the shared base path.
  if (!written_.insert(rel + ".sprite").second || !written_.insert(rel + ".png").second) {
    error = "layout written twice";
    return false;
  }
  LayoutWriter writer(painter_);
  if (!writer.write(full(rel), frames, error)) return false;
  record("sprite", rel + ".sprite");
  record("png sheet", rel + ".png");
  return true;
}

bool Generator::objects(const ManifestEntry& e, std::string& error) {
  // codes=* makes one image pack per catalogue item; a list puts those items' art here.
  // still= names animated-group items drawn as one picture (the tent shows its "_2.png" whole).
  std::string codes = e.get("codes", "*");
  // These lists are filled before any art is drawn, so they apply to this entry's own items. They
  // are never cleared here, so later objects entries follow them too.
  for (const auto& code : splitList(e.get("still"))) still_.insert(code);
  for (const auto& code : splitList(e.get("overlay"))) overlay_.insert(code);
  for (const auto& pair : splitList(e.get("decor"))) {
    // Each decor= part reads CODE:LOOK, and the look must be one the painter lists as a
    // decoration. A later pair for the same code replaces the earlier one.
    const auto colon = pair.find(':');
    if (colon == std::string::npos || !Painter::isDecoration(pair.substr(colon + 1))) {
      error = "bad decor= entry " + pair;
      return false;
    }
    decorLooks_[pair.substr(0, colon)] = pair.substr(colon + 1);
  }
  if (codes == "*") {
    std::string quality = e.get("quality", "hd");
    for (const auto& item : catalogue_.items()) {
      // With codes=* each item goes to its own pack folder and the entry's section is not used.
      // The pack joins the index only once its art has succeeded; items listed by code go to the
      // section and add no pack.
      std::string folder = "server/packs/" + item.code;
      if (!objectArt(item, folder, error)) return false;
      packIndex_.emplace_back(item.code, quality);
    }
    return true;
  }
  for (const auto& code : splitList(codes)) {
    const CatalogueItem* item = catalogue_.find(code);
    if (!item) {
      error = "code " + code + " is not in the catalogue";
      return false;
    }
    if (!objectArt(*item, e.section, error)) return false;
  }
  return true;
}

// Writes an item's numbered files: "_1.png" in colour, "_0.png" the same picture greyed, then "_2"
// and sometimes "_3", whose form depends on the group. Characters take another path altogether.
bool Generator::objectArt(const CatalogueItem& item, const std::string& folder, std::string& error) {
  if (Catalogue::isCharacter(item.group)) return characterArt(item, folder, error);
  // No names on the art: the game writes every name it shows, and objects may be drawn flipped.
  PictureStyle s;
  s.colour = itemColour(item.group, item.code);
  s.seed = seedOf(item.code);
  std::string base = join(folder, item.code);
  if (Catalogue::isPlaceable(item.group)) {
    s.kind = item.group == "oc41" ? "tile" : "object";
    s.look = lookOf(item.group);
    // A decor= look only replaces "tree", so it has no effect on a code outside group oc5.
    if (auto own = decorLooks_.find(item.code); own != decorLooks_.end() && s.look == "tree") s.look = own->second;
    if (item.group == "oc1" && Painter::hasBigTopOf(item.city)) {
      s.look = "bigtop";  // a later city's own big top, not Rome's striped tent
      s.scene = item.city;
    }
    s.rows = item.rows;
    s.cols = item.cols;
  } else {
    s.kind = "emblem";
    s.width = s.height = 96;
    // The shop's banana and ticket packs show what they hold, more by their place in the row.
    if (item.group == "oc29" || item.group == "oc30") {
      s.look = item.group == "oc29" ? "bananas" : "tickets";
      s.colour = item.group == "oc29" ? Colour{50, 120, 60} : Colour{40, 70, 140};
      s.frame = 1;
      // Counts the items of the same group that stand before this one in the catalogue: the first
      // gets frame 1, the third frame 3. Reordering the catalogue therefore changes these
      // pictures.
      for (const auto& other : catalogue_.items()) {
        if (other.code == item.code) break;
        if (other.group == item.group) ++s.frame;
      }
    }
  }
  if (item.group == "oc42" && ShipArt::knows(item.label)) {
    // A ship part: the part on its card (grey while locked), and the piece the ship screen lays
    // on its blueprint ("_2.png"), sized for the part's place there.
    auto put = [&](const Canvas& c, const std::string& rel, bool grey) { return writeCanvas(c, rel, grey, error); };
    Canvas card(kShipCardSide, kShipCardSide);
    ShipArt::card(card, item.label);
    int w = 0, h = 0;
    ShipArt::pieceSize(item.label, w, h);
    Canvas piece(w, h);
    ShipArt::piece(piece, item.label);
    // The chain stops at the first failed write, and writeCanvas has then already set the error.
    // The card is written three times, greyed once, and the piece once.
    return put(card, base + "_1.png", false) && put(card, base + "_0.png", true) && put(piece, base + "_2.png", false) &&
           put(card, base + "_3.png", false);
  }
  if (item.group == "oc42") {
    // A ship part of no known look: a card picture, and a block for the ship's sketch (its "_2.png").
    s.width = s.height = 150;
    s.kind = "picture";
    s.look = "crates";
    s.rows = s.cols = 2;
    PictureStyle piece = s;
    piece.width = 150;
    piece.height = 110;
    return writePicture(s, base + "_1.png", false, error) && writePicture(s, base + "_0.png", true, error) &&
           writePicture(piece, base + "_2.png", false, error) && writePicture(s, base + "_3.png", false, error);
  }
  if (!writePicture(s, base + "_1.png", false, error) || !writePicture(s, base + "_0.png", true, error))
    return false;
  // Fun attractions and acts animate: a frame list whose frames from the second on play.
  if ((item.group == "oc4" || item.group == "oc6") && !still_.count(item.code)) {
    SheetWriter writer;
    // The frames share everything but their number, so they show the same item. Here "_2.png" is
    // the sheet's image beside "_2.plist"; for other items the same name holds a single picture.
    for (int i = 1; i <= 3; ++i) {
      PictureStyle f = s;
      f.frame = i;
      f.frameCount = 3;
      writer.add(item.code + "_2_" + std::to_string(i) + ".png", painter_.paint(f));
    }
    if (!writeSheet(writer, base + "_2.plist", base + "_2.png", item.code + "_2.png", error,
                    "cannot write the frames of " + item.code))
      return false;
  } else if (!writePicture(s, base + "_2.png", false, error)) {
    return false;
  }
  if (Catalogue::isPlaceable(item.group)) {
    // Placed items are finished here unless overlay= names them; those get a "_3.png" and a small
    // sheet of gold star frames that takes nothing from the item's own style. Items that are not
    // placed get their "_3.png" at the end.
    if (!overlay_.count(item.code)) return true;
    if (!writePicture(s, base + "_3.png", false, error)) return false;
    SheetWriter writer;
    for (int i = 1; i <= 3; ++i) {
      PictureStyle f;
      f.kind = "icon";
      f.width = 48;
      f.height = 48;
      Colour::parse("gold", f.colour);
      f.caption = "*";
      f.frame = i;
      f.frameCount = 3;
      writer.add(item.code + "_3_1_" + std::to_string(i) + ".png", painter_.paint(f));
    }
    return writeSheet(writer, base + "_3_1.plist", base + "_3_1.png", item.code + "_3_1.png", error,
                      "cannot write the overlay of " + item.code);
  }
  return writePicture(s, base + "_3.png", false, error);
}

// Draws a character as three sheets of 8, 8 and 6 frames, then a sound and an icon. The seed comes
// from the code alone, so it is the same in all 22 frames and in the icon.
bool Generator::characterArt(const CatalogueItem& item, const std::string& folder, std::string& error) {
  struct Walk {
    const char* suffix;
    int frames;
  };
  static const Walk kSheets[] = {{"_1_1", 8}, {"_1_2", 8}, {"_2_3", 6}};
  std::string base = join(folder, item.code);
  for (const auto& w : kSheets) {
    SheetWriter writer;
    for (int i = 1; i <= w.frames; ++i) {
      PictureStyle f;
      f.kind = "figure";
      f.width = 48;
      f.height = 80;
      // Hashing the code with "shirt" added picks a second factor, apart from the item's shade:
      // remainders 0, 1 and 2 give 1.0, 1.25 and 1.5. A shade of 0.95 with remainder 1 makes about
      // 1.19 of the group's colour.
      f.colour = itemColour(item.group, item.code).scaled(1.0 + 0.25 * (seedOf(item.code + "shirt") % 3));
      f.seed = seedOf(item.code);
      // The frame number starts at 0 while the frame names start at 1, so the name ending in
      // "_1_1_1.png" shows frame 0.
      f.frame = i - 1;
      f.frameCount = w.frames;
      writer.add(item.code + w.suffix + "_" + std::to_string(i) + ".png", painter_.paint(f));
    }
    if (!writeSheet(writer, base + w.suffix + ".plist", base + w.suffix + ".png", item.code + w.suffix + ".png",
                    error, "cannot write the sheets of " + item.code))
      return false;
  }
  std::string sound = base + "_sound.wav";
  if (!written_.insert(sound).second || !FileWriter::write(full(sound), WavWriter::encode(WavWriter::tone(0.4, 520, 0.6)))) {
    error = "cannot write " + sound;
    return false;
  }
  record("wav", sound);
  PictureStyle icon;
  icon.kind = "emblem";
  icon.width = icon.height = 96;
  // The icon takes the item's shade without the shirt factor. Its "_1.png" does not clash with the
  // sheets, whose images end in "_1_1.png", "_1_2.png" and "_2_3.png".
  icon.colour = itemColour(item.group, item.code);
  icon.seed = seedOf(item.code);
  return writePicture(icon, base + "_1.png", false, error);
}

}  // namespace makecontent
