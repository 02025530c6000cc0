/*
 * Converts text between UTF-8 and UTF-16 in both directions without failing: input that cannot be
 * converted turns into U+FFFD. Decoding gathers each sequence into a code point and splits large
 * ones into surrogate pairs; encoding joins the pairs again before it writes bytes.
 */
#include "host/jni/JavaStringCodec.h"

#include <cstdint>

namespace jni {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(std::u16string& out, std::uint32_t cp) {
    // U+1F600 becomes 0xF600 after the subtraction, which splits into D83D and DE00. Surrogate
    // values below 0x10000 pass through as they are, so a pair sent as two 3-byte sequences comes
    // out as a proper UTF-16 pair.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// The lead byte carries the sequence length and the top bits, and each later byte carries six
// bits: U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string JavaStringCodec::decodeUtf8(const std::string& utf8) {
    std::u16string out;
    // No sequence yields more UTF-16 units than it has bytes, so this capacity suffices.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        std::size_t length = 0;
        std::uint32_t cp = 0;
        // The smallest code point that needs this length; anything below it is an overlong form.
        std::uint32_t minimum = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, cp = c & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Checked before the later bytes are read, so a sequence cut off at the end does not read
        // past the text.
        bool ok = i + length <= n;
        for (std::size_t k = 1; ok && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
        }
        // Java writes NUL as C0 80; every other overlong form is rejected.
        bool javaNul = length == 2 && cp == 0;
        if (!ok || (cp < minimum && !javaNul) || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Skips one byte rather than the whole sequence, so valid text right after a bad lead
            // byte survives. A final E2 82 gives two replacements.
            ++i;
            continue;
        }
        appendCodePoint(out, cp);
        i += length;
    }
    return out;
}

std::string JavaStringCodec::encodeUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600.
            std::uint32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);  // a lone surrogate has no UTF-8 form
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace jni
