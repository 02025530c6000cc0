/*
 * Turns the text of a layout file into integer tables and answers geometry queries on them. decode
 * reads the file and parse hands each block to its own parser; these share the stream and
 * currentLine_, and return at the block's closing tag. Rows are kept only up to the counts the
 * headers declare. Lookups find a row by a scan from the start or by an interpolating search that
 * relies on sorted ids, and placement queries walk nested frames within depth and visit limits.
 * Ids that aren't found give -1, null or an empty optional.
 */
#include "layout/SpriteDecoder.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace {

constexpr size_t npos = std::string::npos;

// Searching backward from position 0 can match only at the start, so the rest of the line isn't
// scanned.
bool startsWith(const std::string& line, const char* tag) { return line.rfind(tag, 0) == 0; }

// The value of the first token of `rest`: from its first "=" to the first space (or, for the
// last token, to the first ">"); `rest` then starts after that space. A token without "=" has
// no value (0).
int takeValue(std::string& rest, bool last) {
    // From "width=12 height=7>" the first call takes 12 and leaves "height=7>"; a call with last
    // set then takes 7 and leaves nothing. Testing that the "=" comes before the space keeps a
    // token without a value from taking its neighbour's.
    const size_t space = rest.find(' ');
    const size_t end = last ? rest.find('>') : space;
    const size_t eq = rest.find('=');
    int value = 0;
    if (eq != npos && (space == npos || eq < space)) value = SpriteDecoder::convertToInt(rest, eq + 1, end);
    rest = space == npos ? std::string() : rest.substr(space + 1);
    return value;
}

// Drops the first token unread.
void skipToken(std::string& rest) {
    const size_t space = rest.find(' ');
    rest = space == npos ? std::string() : rest.substr(space + 1);
}

// A declared count as a capacity: never below 0.
int capacity(int declared) { return std::max(declared, 0); }

}  // namespace

void SpriteDecoder::decode(const std::string& path, bool readFile) {
    // A skipped or failed read leaves the tables as they were. The capacities aren't reset either,
    // so a block kind already taken in is skipped by a later decode on the same object.
    if (!readFile) return;
    std::string text;
    if (!engine::FileUtils::getInstance()->readFile(path, text)) return;
    std::istringstream in(text);
    engine::logDebug(" Result of file opening is:::%d", in.fail() ? 1 : 0);
    if (in.good()) parse(in);
}

int SpriteDecoder::convertToInt(const std::string& text) {
    std::istringstream in(text);
    // Extraction skips leading blanks and stops at the first character that can't continue the
    // number: "12>" gives 12, text without a leading number gives 0, and a value out of range
    // becomes the nearest int limit.
    int value = 0;
    in >> value;
    return value;
}

int SpriteDecoder::convertToInt(const std::string& text, size_t start, size_t end) {
    if (start >= text.size()) return 0;
    // Without a usable end the rest of the text is taken, and the number still stops at its first
    // non-digit.
    if (end == npos || end < start) return convertToInt(text.substr(start));
    return convertToInt(text.substr(start, end - start));
}

IntTable SpriteDecoder::init2DIntArray(int rows, int cols) {
    return IntTable(static_cast<size_t>(std::max(rows, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(cols, 0)), 0));
}

void SpriteDecoder::parse(std::istream& in) {
    while (std::getline(in, currentLine_)) {
        // This is a reference to currentLine_, which the block parsers overwrite, so a header's
        // counts must be read before its parser is called.
        const std::string& line = currentLine_;
        if (startsWith(line, "//") || startsWith(line, "<sprite ")) continue;
        if (startsWith(line, "<module ")) {
            // One block of each kind: a second header and its lines are skipped like unknown lines.
            if (moduleCapacity_ >= 0) continue;
            const size_t eq = line.find('=');
            moduleCapacity_ = capacity(eq == npos ? 0 : convertToInt(line, eq + 1, line.find('>')));
            parseModule(in);
        } else if (startsWith(line, "<frame ")) {
            if (frameCapacity_ >= 0) continue;
            std::string rest = line;
            // Dropping the tag leaves three counts in fixed order: frames, animated children with
            // a path row, and fill colours. "<frame a=3 b=1 c=2>" gives 3, 1 and 2.
            skipToken(rest);
            frameCapacity_ = capacity(takeValue(rest, false));
            hyperAnimCapacity_ = capacity(takeValue(rest, false));
            fillColorCapacity_ = capacity(takeValue(rest, true));
            parseFrame(in);
        } else if (startsWith(line, "<anim ")) {
            if (animCapacity_ >= 0) continue;
            // The count is taken from the last "=" here, unlike the module header, where the first
            // one is used.
            const size_t eq = line.rfind('=');
            animCapacity_ = capacity(eq == npos ? 0 : convertToInt(line, eq + 1, line.rfind('>')));
            parseAnim(in);
        } else if (startsWith(line, "</sprite>")) {
            return;
        }
    }
}

void SpriteDecoder::parseModule(std::istream& in) {
    while (std::getline(in, currentLine_)) {
        if (startsWith(currentLine_, "</module>")) return;
        // Rows beyond the declared count are read past, not stored, so the stream still ends up
        // behind the closing tag.
        if (!startsWith(currentLine_, "<module_id") || moduleListRowCount_ >= moduleCapacity_) continue;
        std::string rest = currentLine_;
        std::vector<int32_t> row(5, 0);
        // The columns are id, x, y, width and height on the sheet, taken by position; the names in
        // the file aren't checked.
        for (int col = 0; col < 5; ++col) row[static_cast<size_t>(col)] = takeValue(rest, col == 4);
        moduleList_.push_back(std::move(row));
        ++moduleListRowCount_;
    }
}

void SpriteDecoder::parseFrame(std::istream& in) {
    int open = -1;  // the frame row whose children the child lines fill
    while (std::getline(in, currentLine_)) {
        const std::string& line = currentLine_;
        if (startsWith(line, "</frame>")) return;
        if (startsWith(line, "<frame_id")) {
            std::string rest = line;
            const int id = takeValue(rest, false);
            skipToken(rest);
            const int width = takeValue(rest, false);
            const int height = takeValue(rest, false);
            const int children = takeValue(rest, true);
            if (frameListRowCount_ >= frameCapacity_) {
                // Closing the open row makes the child lines of a refused frame drop out instead
                // of landing in the frame before it.
                open = -1;
                continue;
            }
            // frameList_, frameModules_ and childCapacity_ grow together, so one row index is
            // valid in all three. The five child columns are id, x, y, flip and type.
            frameList_.push_back({id, width, height});
            ChildList list;
            list.initialize(0, 5);
            frameModules_.push_back(std::move(list));
            childCapacity_.push_back(capacity(children));
            open = frameListRowCount_++;
            frameModuleLength_ = frameListRowCount_;
        } else if (startsWith(line, "</frame_id")) {
            open = -1;
        } else if (startsWith(line, "<module_id")) {
            parseChild(line, kModule, open);
        } else if (startsWith(line, "<hyperframe_id")) {
            parseChild(line, kHyperFrame, open);
        } else if (startsWith(line, "<hyperanim_id")) {
            parseChild(line, kHyperAnim, open);
        } else if (startsWith(line, "<fillcolor_id")) {
            parseFillColor(line, open);
        }
    }
}

void SpriteDecoder::parseChild(const std::string& line, int type, int frameRow) {
    if (frameRow < 0) return;
    ChildList& list = frameModules_[static_cast<size_t>(frameRow)];
    if (list.getRowCount() >= childCapacity_[static_cast<size_t>(frameRow)]) return;
    std::vector<int32_t> row(5, 0);
    int col = 0;
    std::string rest = line;
    // The first four values fill id, x, y and flip; further ones are read and dropped. Width and
    // height are skipped because sizes are looked up by id later. What is left after seven tokens
    // is where an animated child's path is read from.
    for (int token = 0; token < 7 && !rest.empty(); ++token) {
        const size_t space = rest.find(' ');
        if (space == npos) break;  // the type token: no value of its own
        if (startsWith(rest, "width") || startsWith(rest, "height")) {
            skipToken(rest);
            continue;
        }
        const int value = takeValue(rest, false);
        if (col < 4) row[static_cast<size_t>(col++)] = value;
    }
    row[4] = type;
    // Taken before addRow, so it is the index of the row about to be added. Together with the
    // frame id it is the key by which PlexaSprite finds the animation row.
    const int childIndex = list.getRowCount();
    list.addRow(row);
    // Past the animation limit the child itself is kept but gets no path row, so it has no
    // animation slot.
    if (type != kHyperAnim || hyperAnimListRowCount_ >= hyperAnimCapacity_) return;

    // The path: after the token's "=", a quote and 18 characters, four "[x,y]" points.
    std::vector<int32_t> path(8, -1);
    const size_t eq = rest.find('=');
    size_t pos = eq == npos ? npos : eq + 1 + 1 + 18;
    for (size_t p = 0; pos != npos && pos <= rest.size() && p < 4; ++p) {
        const size_t open = rest.find('[', pos);
        const size_t comma = open == npos ? npos : rest.find(',', open + 1);
        const size_t close = comma == npos ? npos : rest.find(']', comma + 1);
        if (close == npos) break;
        path[2 * p] = convertToInt(rest, open + 1, comma);
        path[2 * p + 1] = convertToInt(rest, comma + 1, close);
        pos = close + 1;
    }
    std::vector<int32_t> hyper = {frameList_[static_cast<size_t>(frameRow)][0], childIndex};
    hyper.insert(hyper.end(), path.begin(), path.end());
    hyperAnimList_.push_back(std::move(hyper));
    nextHyperAnimRow_ = ++hyperAnimListRowCount_;
}

void SpriteDecoder::parseFillColor(const std::string& line, int frameRow) {
    if (frameRow < 0) return;
    ChildList& list = frameModules_[static_cast<size_t>(frameRow)];
    if (list.getRowCount() >= childCapacity_[static_cast<size_t>(frameRow)]) return;
    std::vector<int32_t> row(5, 0);
    int col = 0, width = 0, height = 0, red = 0, green = 0, blue = 0;
    std::string rest = line;
    int token = 0;
    for (; token < 6; ++token) {
        // Reaching six tokens is what tells the code below that the remaining text is the colour;
        // stopping earlier leaves the colour black.
        if (rest.find(' ') == npos) break;  // too few tokens: no colour token left
        if (startsWith(rest, "width")) {
            width = takeValue(rest, false);
        } else if (startsWith(rest, "height")) {
            height = takeValue(rest, false);
        } else {
            const int value = takeValue(rest, false);
            if (col < 4) row[static_cast<size_t>(col++)] = value;
        }
    }
    row[4] = kFillColor;
    list.addRow(row);
    if (token == 6) {
        // "R, G, B": a quote after the "=", then each of red and green ends in a comma.
        const size_t eq = rest.find('=');
        std::string colour = eq == npos || eq + 2 > rest.size() ? std::string() : rest.substr(eq + 2);
        int* parts[2] = {&red, &green};
        for (int* part : parts) {
            // In "255, 128, 0" the space is at 4, so the text up to 3 gives 255 without its comma.
            // A space at 0 is passed on unchanged, because 0 - 1 would wrap to the largest size_t.
            // Blue needs no such cut, since the number ends at the closing quote.
            const size_t space = colour.find(' ');
            *part = convertToInt(colour, 0, space == npos || space == 0 ? space : space - 1);
            colour = space == npos ? std::string() : colour.substr(space + 1);
        }
        blue = convertToInt(colour);
    }
    // The child row is already stored by now, so a fill beyond the limit still counts as a child
    // but has no size or colour to draw.
    if (fillColorListRowCount_ >= fillColorCapacity_) return;
    fillColorList_.push_back({row[0], width, height, red, green, blue});
    nextFillColorRow_ = ++fillColorListRowCount_;
}

void SpriteDecoder::parseAnim(std::istream& in) {
    int open = -1;
    while (std::getline(in, currentLine_)) {
        const std::string& line = currentLine_;
        if (startsWith(line, "</anim>")) return;
        if (startsWith(line, "<anim_id")) {
            std::string rest = line;
            const int id = takeValue(rest, false);
            skipToken(rest);
            const int fps = takeValue(rest, false);
            const int frames = takeValue(rest, true);
            if (animListRowCount_ >= animCapacity_) {
                open = -1;
                continue;
            }
            animList_.push_back({id, fps});
            ChildList list;
            list.initialize(0, 4);
            animFrames_.push_back(std::move(list));
            animFrameCapacity_.push_back(capacity(frames));
            open = animListRowCount_++;
            animFrameLength_ = animListRowCount_;
        } else if (startsWith(line, "</anim_id")) {
            open = -1;
        } else if (startsWith(line, "<frame_id") && open >= 0) {
            ChildList& list = animFrames_[static_cast<size_t>(open)];
            if (list.getRowCount() >= animFrameCapacity_[static_cast<size_t>(open)]) continue;
            std::vector<int32_t> row(4, 0);
            std::string rest = line;
            for (size_t col = 0; col < 4; ++col) {
                // The last token of a full line comes through here too and fills just column 3. A
                // line with only the values 3 and 10 becomes 3, 10, 10, 10.
                if (rest.find(' ') == npos) {
                    // A short line: its last value fills the columns left.
                    std::fill(row.begin() + static_cast<long>(col), row.end(), takeValue(rest, true));
                    break;
                }
                row[col] = takeValue(rest, false);
            }
            list.addRow(row);
        }
    }
}

int SpriteDecoder::binarySearch(const IntTable& rows, int key, int count) {
    count = std::min(count, static_cast<int>(rows.size()));
    if (count <= 0) return -1;
    auto id = [&](int i) -> int64_t { return rows[static_cast<size_t>(i)].empty() ? 0 : rows[static_cast<size_t>(i)][0]; };
    if (count == 1) return id(0) == key ? 0 : -1;
    const int64_t k = key;
    // Accepts ascending and descending ids alike, comparing the ends to learn the direction. Ids
    // in mixed order can make an existing key go unfound.
    auto between = [&](int lo, int hi) {
        const int64_t a = id(lo), b = id(hi);
        return a <= b ? (k >= a && k <= b) : (k <= a && k >= b);
    };
    int low = 0, high = count - 1;
    if (!between(low, high)) return id(0) == k ? 0 : -1;
    while (true) {
        const int64_t idLow = id(low), idHigh = id(high);
        if (idLow == idHigh) {
            // Repeated ids at both ends: interpolation would divide by zero.
            for (int i = low; i <= high; ++i)
                if (id(i) == k) return i;
            return -1;
        }
        // The probe is placed in proportion to the key. For ids 10, 20, 30, 40, 50 and key 40 it
        // is 0 + 4 * 30 / 40 = 3, a hit at once. The 64-bit product can't overflow for 32-bit ids,
        // and a key within both ends keeps the probe between low and high.
        const int probe = static_cast<int>(low + (static_cast<int64_t>(high - low) * (k - idLow)) / (idHigh - idLow));
        if (id(probe) == k) return probe;
        const bool lowSide = idLow < idHigh ? k < id(probe) : k > id(probe);
        if (lowSide) high = probe - 1;
        else low = probe + 1;
        // Each round drops the probed row, so the loop ends. It also stops as soon as the key
        // falls into a gap between the remaining ends.
        if (low > high || !between(low, high)) return low < count && id(low) == k ? low : -1;
    }
}

int SpriteDecoder::binarySearch(const std::vector<int32_t>& values, int key, int count) {
    IntTable rows;
    const int n = std::min(count, static_cast<int>(values.size()));
    rows.reserve(static_cast<size_t>(std::max(n, 0)));
    // Each value becomes a one-column row, so the same search serves plain lists.
    for (int i = 0; i < n; ++i) rows.push_back({values[static_cast<size_t>(i)]});
    return binarySearch(rows, key, n);
}

int SpriteDecoder::findRow(const IntTable& rows, int id, int count) {
    count = std::min(count, static_cast<int>(rows.size()));
    // Tries the row a file numbered from 1 would use, such as row 6 for id 7, before searching.
    // With repeated ids this can differ from firstRowWithId: for ids 3, 3, 3 and key 3 it answers
    // row 2, not 0.
    const int64_t guess = static_cast<int64_t>(id) - 1;
    if (guess >= 0 && guess < count && !rows[static_cast<size_t>(guess)].empty() && rows[static_cast<size_t>(guess)][0] == id)
        return static_cast<int>(guess);
    return binarySearch(rows, id, count);
}

// ---- Geometry lookups ----

namespace {

// Offsets from a file may be anything: sums wrap instead of overflowing.
int32_t add32(int32_t a, int32_t b) {
    // Unsigned addition is defined to wrap, while signed overflow is undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool isSlotType(int32_t type) { return type == SpriteDecoder::kModule || type == SpriteDecoder::kFillColor; }

}  // namespace

bool SpriteDecoder::Walk::enter(int frame, int depth) {
    // One Walk is passed by reference through a whole query, so the budget covers all its branches
    // together and the message is logged once per query.
    if (depth <= kMaxFrameDepth && budget > 0) return true;
    if (!logged) {
        engine::log("SpriteDecoder: frame %d nests too deep or too often; the walk stops there", frame);
        logged = true;
    }
    return false;
}

int SpriteDecoder::firstRowWithId(const IntTable& rows, int count, int id) const {
    count = std::min(count, static_cast<int>(rows.size()));
    // A plain scan needs no sorted ids and settles repeated ones in favour of the earliest row.
    for (int i = 0; i < count; ++i)
        if (!rows[static_cast<size_t>(i)].empty() && rows[static_cast<size_t>(i)][0] == id) return i;
    return -1;
}

int SpriteDecoder::firstFrameRow(int frameId) const { return firstRowWithId(frameList_, frameListRowCount_, frameId); }

int SpriteDecoder::getFrameWidth(int frameId) const {
    const int r = firstFrameRow(frameId);
    return r < 0 ? -1 : frameList_[static_cast<size_t>(r)][1];
}

int SpriteDecoder::getFrameHeight(int frameId) const {
    const int r = firstFrameRow(frameId);
    return r < 0 ? -1 : frameList_[static_cast<size_t>(r)][2];
}

int SpriteDecoder::getModuleWidth(int moduleId) const {
    const int r = firstRowWithId(moduleList_, moduleListRowCount_, moduleId);
    return r < 0 ? -1 : moduleList_[static_cast<size_t>(r)][3];
}

int SpriteDecoder::getModuleHeight(int moduleId) const {
    const int r = firstRowWithId(moduleList_, moduleListRowCount_, moduleId);
    return r < 0 ? -1 : moduleList_[static_cast<size_t>(r)][4];
}

int SpriteDecoder::getSpriteModuleX(int id) const {
    const int r = firstRowWithId(moduleList_, moduleListRowCount_, id);
    return r < 0 ? -1 : moduleList_[static_cast<size_t>(r)][1];
}

int SpriteDecoder::getSpriteModuleY(int id) const {
    const int r = firstRowWithId(moduleList_, moduleListRowCount_, id);
    return r < 0 ? -1 : moduleList_[static_cast<size_t>(r)][2];
}

std::optional<RectVal> SpriteDecoder::getSpriteModule(int id) const {
    const int r = firstRowWithId(moduleList_, moduleListRowCount_, id);
    if (r < 0) return std::nullopt;
    const auto& m = moduleList_[static_cast<size_t>(r)];
    return RectVal(m[1], m[2], m[3], m[4]);
}

std::optional<PointVal> SpriteDecoder::getFrame(int id) const {
    const int r = firstFrameRow(id);
    if (r < 0) return std::nullopt;
    return PointVal(frameList_[static_cast<size_t>(r)][1], frameList_[static_cast<size_t>(r)][2]);
}

std::optional<std::array<int, 3>> SpriteDecoder::getColor(int fillId) const {
    const int r = firstRowWithId(fillColorList_, fillColorListRowCount_, fillId);
    if (r < 0) return std::nullopt;
    const auto& f = fillColorList_[static_cast<size_t>(r)];
    return std::array<int, 3>{f[3], f[4], f[5]};
}

const IntTable* SpriteDecoder::getFrameModuleList(int frameId) const {
    // This lookup needs sorted ids, unlike the size getters. The pointer refers to the decoder's
    // own table, so it must not outlive the decoder.
    const int r = binarySearch(frameList_, frameId, frameListRowCount_);
    return r < 0 ? nullptr : &frameModules_[static_cast<size_t>(r)].getList();
}

const IntTable* SpriteDecoder::getAnimFrameList(int animId) const {
    const int r = binarySearch(animList_, animId, animListRowCount_);
    return r < 0 ? nullptr : &animFrames_[static_cast<size_t>(r)].getList();
}

std::optional<ChildList> SpriteDecoder::getFrameModuleChildList(int frameId) const {
    const int r = binarySearch(frameList_, frameId, frameListRowCount_);
    if (r < 0) return std::nullopt;
    ChildList copy;
    copy.initialize(frameModules_[static_cast<size_t>(r)]);
    return copy;
}

std::optional<RectVal> SpriteDecoder::withSize(const std::optional<PointVal>& at, int id, bool lastFill) const {
    // The sign of the id picks the table: positive ids read module columns 3 and 4, negative ones
    // fill columns 1 and 2. Id 0, or an id without a row, keeps the position found and gets a size
    // of 0 by 0.
    if (!at) return std::nullopt;
    int width = 0, height = 0;
    // Modules: the last row with the id; fill boxes: the first (the n-th form takes the last).
    const IntTable& rows = id > 0 ? moduleList_ : fillColorList_;
    const int count = std::min(id > 0 ? moduleListRowCount_ : fillColorListRowCount_, static_cast<int>(rows.size()));
    const int widthCol = id > 0 ? 3 : 1;
    if (id != 0) {
        for (int i = 0; i < count; ++i) {
            const auto& row = rows[static_cast<size_t>(i)];
            if (row[0] != id) continue;
            width = row[static_cast<size_t>(widthCol)];
            height = row[static_cast<size_t>(widthCol + 1)];
            if (id < 0 && !lastFill) break;
        }
    }
    return RectVal(at->x, at->y, width, height);
}

std::optional<PointVal> SpriteDecoder::findChild(int id, int frame, bool everyRow, bool nestedOnly, int depth,
                                                  Walk& walk) const {
    if (!walk.enter(frame, depth)) return std::nullopt;
    const int rows = std::min(frameListRowCount_, static_cast<int>(frameModules_.size()));
    for (int r = 0; r < rows; ++r) {
        // Frame ids may repeat. With everyRow the later rows of the same id are searched as well;
        // otherwise the first one decides.
        if (frameList_[static_cast<size_t>(r)][0] != frame) continue;
        for (const auto& c : frameModules_[static_cast<size_t>(r)].getList()) {
            // Once the budget is spent, each enclosing level fails the same test on its next
            // child, so the whole walk ends.
            if (--walk.budget < 0) return std::nullopt;
            const bool nested = c[4] == kHyperFrame;
            if (c[0] == id && (nestedOnly ? nested : isSlotType(c[4]))) return PointVal(c[1], c[2]);
            if (!nested) continue;
            // The search is depth first, in child order. An inner position is relative to the
            // nested frame, so each level adds its own offset: (3, 4) inside a frame placed at
            // (10, 20) comes back as (13, 24).
            if (auto inner = findChild(id, c[0], everyRow, nestedOnly, depth + 1, walk))
                return PointVal(add32(inner->x, c[1]), add32(inner->y, c[2]));
        }
        if (!everyRow) break;
    }
    return std::nullopt;
}

SpriteDecoder::Found SpriteDecoder::findNth(int id, int frame, int wanted, bool nestedOnly, int depth, Walk& walk) const {
    Found out;
    if (wanted < 1 || !walk.enter(frame, depth)) return out;
    const int r = firstFrameRow(frame);
    if (r < 0 || r >= static_cast<int>(frameModules_.size())) return out;
    for (const auto& c : frameModules_[static_cast<size_t>(r)].getList()) {
        if (--walk.budget < 0) return out;
        const bool nested = c[4] == kHyperFrame;
        // The increment comes last in the condition, so only real matches are counted. A nested
        // frame that matches without being the wanted one is still searched inside.
        if (c[0] == id && (nestedOnly ? nested : isSlotType(c[4])) && ++out.matches == wanted) {
            out.at = PointVal(c[1], c[2]);
            return out;
        }
        if (!nested) continue;
        // Matches inside a nested frame count toward n in child order.
        Found inner = findNth(id, c[0], wanted - out.matches, nestedOnly, depth + 1, walk);
        if (inner.at) {
            out.at = PointVal(add32(inner.at->x, c[1]), add32(inner.at->y, c[2]));
            return out;
        }
        // The nested call was asked only for what remained. With n 3 and one match so far it looks
        // for its second; if it holds just one, the total becomes 2 and the next match is the
        // third.
        out.matches += inner.matches;
    }
    return out;
}

std::optional<RectVal> SpriteDecoder::getFrameModule(int id, int frame) const {
    Walk walk;
    // Searches every row of a repeated frame id, whereas the X and Y getters stop after the first,
    // so they can answer -1 where this finds a rectangle.
    return withSize(findChild(id, frame, true, false, 0, walk), id, false);
}

std::optional<RectVal> SpriteDecoder::getFrameModule(int id, int frame, int n) {
    wantedOccurrence_ = n;
    Walk walk;
    // If a fill id repeats, the size comes from its last row here and from its first in the form
    // without n.
    return withSize(findNth(id, frame, wantedOccurrence_, false, 0, walk).at, id, true);
}

int SpriteDecoder::getFrameModuleX(int id, int frame) const {
    Walk walk;
    auto at = findChild(id, frame, false, false, 0, walk);
    // A child may really lie at -1, so this result alone doesn't prove that the child is missing.
    return at ? at->x : -1;
}

int SpriteDecoder::getFrameModuleY(int id, int frame) const {
    Walk walk;
    auto at = findChild(id, frame, false, false, 0, walk);
    return at ? at->y : -1;
}

int SpriteDecoder::getFrameModuleX(int id, int frame, int n) {
    wantedOccurrence_ = n;
    Walk walk;
    auto at = findNth(id, frame, wantedOccurrence_, false, 0, walk).at;
    return at ? at->x : -1;
}

int SpriteDecoder::getFrameModuleY(int id, int frame, int n) {
    wantedOccurrence_ = n;
    Walk walk;
    auto at = findNth(id, frame, wantedOccurrence_, false, 0, walk).at;
    return at ? at->y : -1;
}

int SpriteDecoder::getHyperFrameX(int id, int frame) const {
    Walk walk;
    // With nestedOnly set, id names a frame and only nested frame children match, at whatever
    // depth they sit.
    auto at = findChild(id, frame, false, true, 0, walk);
    return at ? at->x : -1;
}

int SpriteDecoder::getHyperFrameY(int id, int frame) const {
    Walk walk;
    auto at = findChild(id, frame, false, true, 0, walk);
    return at ? at->y : -1;
}

int SpriteDecoder::getHyperFrameX(int, int frame, int n) {
    // Takes part in nothing: it keeps the occurrence and looks the frame up, no more.
    wantedOccurrence_ = n;
    (void)firstFrameRow(frame);
    return -1;
}

int SpriteDecoder::getHyperFrameY(int id, int frame, int n) {
    wantedOccurrence_ = n;
    Walk walk;
    auto at = findNth(id, frame, wantedOccurrence_, true, 0, walk).at;
    return at ? at->y : -1;
}

std::optional<RectVal> SpriteDecoder::getHyperFrame(int id, int frame) const {
    Walk walk;
    auto at = findChild(id, frame, false, true, 0, walk);
    if (!at) return std::nullopt;
    // The size comes from the nested frame's own row and is -1 by -1 when a child refers to a
    // frame that has none.
    return RectVal(at->x, at->y, getFrameWidth(id), getFrameHeight(id));
}
