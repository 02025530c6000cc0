/*
 * Vets a property list's raw bytes without building objects from them. For binary lists,
 * BinaryList first reads and bounds the trailer's numbers, then a walk from the root tests
 * offsets, counts and references against the object area before following them. For XML, one
 * forward scan tracks the names of the open elements. Both keep their nesting in a vector rather
 * than on the call stack, and compare its size with the caller's limit before each push.
 */
#include "engine/data/PropertyListCheck.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 8;  // "bplist00"
constexpr std::size_t kTrailerSize = 32;

enum Marker : unsigned {
    kAsciiString = 0x5,
    kUtf16String = 0x6,
    kArray = 0xA,
    kSet = 0xC,
    kDict = 0xD,
};

// The binary format's big-endian integers of 1 to 8 bytes.
std::uint64_t bigEndian(const unsigned char* p, unsigned bytes) {
    // The bytes 0x01 0x2C give 1, then 1 * 256 + 44 = 300.
    std::uint64_t v = 0;
    for (unsigned i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

class BinaryList {
public:
    BinaryList(const char* data, std::size_t size) : p_(reinterpret_cast<const unsigned char*>(data)), size_(size) {}

    // Must succeed before any other method is used: they index the bytes with these fields and
    // rely on the bounds set here.
    bool readTrailer() {
        if (size_ < kHeaderSize + kTrailerSize || std::memcmp(p_, "bplist", 6) != 0) return false;
        const unsigned char* t = p_ + size_ - kTrailerSize;
        offsetSize_ = t[6];
        refSize_ = t[7];
        objects_ = bigEndian(t + 8, 8);
        root_ = bigEndian(t + 16, 8);
        table_ = bigEndian(t + 24, 8);
        // Both sizes are divisors further on, so zero must be refused; more than 8 bytes would not
        // fit the 64 bits of bigEndian.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
        if (objects_ == 0 || root_ >= objects_) return false;
        if (table_ < kHeaderSize || table_ > size_ - kTrailerSize) return false;
        // Dividing avoids the overflow that objects_ * offsetSize_ could have. With 100 bytes, a
        // table at 60 and 1-byte offsets, (100 - 32 - 60) / 1 allows 8 objects.
        return objects_ <= (size_ - kTrailerSize - table_) / offsetSize_;
    }

    std::uint64_t root() const { return root_; }

    // Where object `index` starts, or 0 when that lies outside the object area.
    std::size_t offsetOf(std::uint64_t index) const {
        if (index >= objects_) return 0;
        std::uint64_t offset = bigEndian(p_ + table_ + index * offsetSize_, offsetSize_);
        // 0 can stand for failure because a real object never starts inside the 8-byte header.
        return offset >= kHeaderSize && offset < table_ ? static_cast<std::size_t>(offset) : 0;
    }

    // The marker's high four bits are the type and the low four a small count: 0xD3 is a
    // dictionary of 3 entries.
    unsigned kind(std::size_t offset) const { return p_[offset] >> 4; }

    // An object's count (of characters, references or entries) and where its body starts.
    bool countOf(std::size_t offset, std::uint64_t& count, std::size_t& body) const {
        const unsigned info = p_[offset] & 0xF;
        body = offset + 1;
        if (info != 0xF) {
            count = info;
            return true;
        }
        // A low half of 0xF means the count follows as an integer object of its own. For AF 10 14,
        // the 0x10 announces 1 << 0 = 1 byte, the count is 0x14 = 20, and the body starts 3 bytes
        // after the marker.
        if (body >= table_ || (p_[body] >> 4) != 0x1) return false;
        const unsigned bytes = 1u << (p_[body] & 0xF);
        if (bytes > 8 || body + 1 + bytes > table_) return false;
        count = bigEndian(p_ + body + 1, bytes);
        body += 1 + bytes;
        return true;
    }

    // Reference `k` of a body, checked to lie inside the object area and to name an object.
    bool reference(std::size_t body, std::uint64_t k, std::uint64_t& index) const {
        // Reads without a bounds check, so referencesFit must have passed for this body and k must
        // be below the refs given to it.
        index = bigEndian(p_ + body + k * refSize_, refSize_);
        return index < objects_;
    }

    bool referencesFit(std::size_t body, std::uint64_t refs) const {
        return body <= table_ && refs <= (table_ - body) / refSize_;
    }

    // A key must be a string without U+0000.
    bool isGoodKey(std::uint64_t index) const {
        const std::size_t offset = offsetOf(index);
        if (offset == 0) return false;
        const unsigned type = kind(offset);
        if (type != kAsciiString && type != kUtf16String) return false;
        std::uint64_t chars = 0;
        std::size_t body = 0;
        if (!countOf(offset, chars, body)) return false;
        const std::uint64_t unit = type == kUtf16String ? 2 : 1;
        // countOf leaves body at or before table_, so the subtraction cannot wrap.
        if (chars > (table_ - body) / unit) return false;
        for (std::uint64_t i = 0; i < chars; ++i) {
            const unsigned char* c = p_ + body + i * unit;
            // In UTF-16 only a unit with both bytes zero counts: 00 41 is the letter A and passes,
            // 00 00 is refused.
            if (c[0] == 0 && (unit == 1 || c[1] == 0)) return false;
        }
        return true;
    }

private:
    const unsigned char* p_;
    std::size_t size_;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    std::uint64_t objects_ = 0;
    std::uint64_t root_ = 0;
    std::uint64_t table_ = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isContainer(unsigned type) { return type == kArray || type == kSet || type == kDict; }

}  // namespace

bool PropertyListCheck::isBinaryAcceptable(const char* data, std::size_t size, int mostDepth) {
    BinaryList list(data, size);
    if (!list.readTrailer()) return false;

    // Depth first with a stack of our own; one entry per open container.
    struct Open {
        std::size_t body;
        std::uint64_t keys;  // a dictionary's first `keys` references are its keys
        std::uint64_t refs;
        std::uint64_t next;
    };
    std::vector<Open> open;
    // libplist parses a shared object once per reference, so the walk is bounded the same way: an
    // honest list has fewer references than bytes.
    std::uint64_t visits = 0;

    // Checks one object and, if it is a container, opens it for the loop below. A leaf passes once
    // its offset is good, as it adds no nesting.
    auto enter = [&](std::uint64_t index) {
        const std::size_t offset = list.offsetOf(index);
        if (offset == 0) return false;
        const unsigned type = list.kind(offset);
        if (!isContainer(type)) return true;
        // Tested before the push, so with a limit of 2 the root (size 0) and a child (size 1)
        // open, and a third level is refused. This also ends the walk of a container that holds
        // itself.
        if (static_cast<int>(open.size()) >= mostDepth) return false;
        std::uint64_t count = 0;
        std::size_t body = 0;
        if (!list.countOf(offset, count, body)) return false;
        const std::uint64_t keys = type == kDict ? count : 0;
        // A dictionary has two references per entry, and the sum below would wrap for a larger
        // count.
        if (type == kDict && count > UINT64_MAX / 2) return false;
        const std::uint64_t refs = count + keys;
        if (!list.referencesFit(body, refs)) return false;
        visits += refs;
        // Ten arrays that each name the next one twice take few bytes but cost 2 + 4 + ... + 1024
        // = 2046 visits. refs never exceeds size here, so the sum cannot wrap before it is tested.
        if (visits > size) return false;
        open.push_back({body, keys, refs, 0});
        return true;
    };

    if (!enter(list.root())) return false;
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.refs) {
            open.pop_back();
            continue;
        }
        // Advance before calling enter: its push_back may move the vector's storage, after which
        // `top` must not be touched.
        const std::uint64_t k = top.next++;
        std::uint64_t index = 0;
        if (!list.reference(top.body, k, index)) return false;
        // In a dictionary of 3 entries, references 0 to 2 are keys and 3 to 5 their values. Keys
        // have to be strings, so they are never entered.
        if (k < top.keys) {
            if (!list.isGoodKey(index)) return false;
        } else if (!enter(index)) {
            return false;
        }
    }
    return true;
}

bool PropertyListCheck::isXmlAcceptable(const char* data, std::size_t size, int mostDepth) {
    const std::string_view text(data, size);
    // The elements open at the moment; a closing tag must name the innermost one.
    std::vector<std::string_view> open;
    std::size_t i = 0;
    // Skips past `end` searched from `from`; false when the construct never closes.
    auto skipPast = [&](std::size_t from, std::string_view end) {
        const std::size_t at = text.find(end, from);
        if (at == std::string_view::npos) return false;
        i = at + end.size();
        return true;
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        // The longer prefixes come first, since a comment and a CDATA section also start with "<!"
        // and would be taken for declarations.
        if (rest.starts_with("<!--")) {
            // The search starts after the four opening characters, so the dashes of "<!-->" do not
            // also count as its end.
            if (!skipPast(i + 4, "-->")) return false;
        } else if (rest.starts_with("<![CDATA[")) {
            if (!skipPast(i + 9, "]]>")) return false;
        } else if (rest.starts_with("<?")) {
            if (!skipPast(i + 2, "?>")) return false;
        } else if (rest.starts_with("<!")) {
            // A declaration; an internal subset in brackets may hold '>' of its own.
            int brackets = 0;
            std::size_t j = i + 2;
            for (; j < size; ++j) {
                // In <!DOCTYPE plist [<!ELEMENT a (b)>]> the first '>' is met with brackets at 1
                // and passed over; the last one, at 0, ends the declaration.
                if (text[j] == '[') ++brackets;
                else if (text[j] == ']') --brackets;
                else if (text[j] == '>' && brackets <= 0) break;
            }
            if (j >= size) return false;
            i = j + 1;
        } else if (rest.starts_with("</")) {
            const std::size_t close = text.find('>', i + 2);
            if (close == std::string_view::npos || open.empty()) return false;
            std::string_view name = text.substr(i + 2, close - i - 2);
            while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
            if (name != open.back()) return false;
            open.pop_back();
            i = close + 1;
        } else {
            // An opening tag; quoted attribute values may hold '>'.
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < size; ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= size) return false;
            // A tag ending in "/>" closes itself and leaves nothing open to match later.
            if (text[j - 1] != '/') {
                std::size_t end = i + 1;
                while (end < j && !isBlank(text[end]) && text[end] != '/') ++end;
                if (static_cast<int>(open.size()) >= mostDepth) return false;
                // The name stops at the first blank or slash, so <plist version="1.0"> is kept as
                // "plist", which is what its closing tag is compared with. The views point into
                // the caller's data.
                open.push_back(text.substr(i + 1, end - i - 1));
            }
            i = j + 1;
        }
    }
    return true;
}

}  // namespace engine
