/*
 * Reads JSON text into a Dictionary tree whose scalars are String objects, numbers and booleans
 * included. Control starts in read(), which hands the root to readObject; readObject and readArray
 * call readValue for what they hold, and readValue calls them back one level deeper. They pull
 * lexemes from readToken, which only marks a span of the text; decodeNumber and decodeString
 * expand that span afterwards. Members of objects still open wait on the shared members_ stack and
 * reach their Dictionary once the closing brace is seen, so a failed object adds nothing to its
 * target.
 */
#include "shell/JsonTreeReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::String;

namespace {

// Writes one code point as one to four bytes. For example 0xe9 takes the second branch: 0xe9 >> 6
// is 3, giving 0xc3, and the low six bits, 0x29, give 0xa9. A value above 0x10ffff appends
// nothing.
void appendUtf8(std::string& out, unsigned int cp) {
    if (cp <= 0x7f) {
        out += static_cast<char>(cp);
    } else if (cp <= 0x7ff) {
        out += static_cast<char>(0xc0 | (0x1f & (cp >> 6)));
        out += static_cast<char>(0x80 | (0x3f & cp));
    } else if (cp <= 0xffff) {
        out += static_cast<char>(0xe0 | (0xf & (cp >> 12)));
        out += static_cast<char>(0x80 | (0x3f & (cp >> 6)));
        out += static_cast<char>(0x80 | (0x3f & cp));
    } else if (cp <= 0x10ffff) {
        out += static_cast<char>(0xf0 | (0x7 & (cp >> 18)));
        out += static_cast<char>(0x80 | (0x3f & (cp >> 12)));
        out += static_cast<char>(0x80 | (0x3f & (cp >> 6)));
        out += static_cast<char>(0x80 | (0x3f & cp));
    }
}

// Four hex digits at `current`, which moves past them.
bool hexQuad(const char*& current, const char* end, unsigned int& value) {
    // Checked up front so the loop needs no bounds test. A bad digit returns with current already
    // moved; the caller then gives up the whole string.
    if (end - current < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *current++;
        value *= 16;
        if (c >= '0' && c <= '9') {
            value += static_cast<unsigned int>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value += static_cast<unsigned int>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            value += static_cast<unsigned int>(c - 'A' + 10);
        } else {
            return false;
        }
    }
    return true;
}

// Numbers are parsed in the C locale whatever the process's locale is.
locale_t cLocale() {
    // Made once and kept for the life of the process. newlocale can fail and give null, which
    // decodeNumber tests before using it.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

void appendFixedSixDecimals(std::string& out, double value) {
    char small[64];
    // snprintf returns the full length even when it had to cut the text: 1e300 has 301 digits, a
    // point and six decimals, so n is 308 and the larger path below is taken.
    int n = std::snprintf(small, sizeof small, "%f", value);
    if (n <= 0) return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t at = out.size();
    // The extra byte is for the terminating NUL that snprintf writes; the last resize takes it off
    // again.
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, "%f", value);
    out.resize(at + static_cast<std::size_t>(n));
}

}  // namespace

// The lexemes point into text, so it must stay unchanged while this runs. A broken leading comment
// comes back as Error, which ends the loop and fails the object test, as does a root that is an
// array.
bool JsonTreeReader::read(const std::string& text, Dictionary* root) {
    JsonTreeReader reader(text.data(), text.data() + text.size());
    Lexeme token;
    do {
        reader.readToken(token);
    } while (token.type == Token::Comment);
    // Whatever follows the root is never looked at.
    if (token.type == Token::Null) return true;  // a bare null stands for an empty object
    if (token.type != Token::ObjectBegin) return false;
    // The root counts as depth 1, so its members' values are read at depth 2.
    return reader.readObject(1, root);
}

void JsonTreeReader::skipSpaces() {
    while (current_ != end_) {
        const char c = *current_;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
        ++current_;
    }
}

// Moves current_ only when the whole pattern fits. readToken has already taken the first letter,
// so it asks for the rest of the word.
bool JsonTreeReader::match(const char* pattern, std::ptrdiff_t length) {
    if (end_ - current_ < length) return false;
    for (std::ptrdiff_t i = length; i-- > 0;)
        if (current_[i] != pattern[i]) return false;
    current_ += length;
    return true;
}

// On failure the type becomes Error, so a caller may test either the result or the type. The span
// includes a string's quotes and a number's minus sign, which decodeString and decodeNumber count
// on.
bool JsonTreeReader::readToken(Lexeme& token) {
    skipSpaces();
    token.start = current_;
    const char c = nextChar();
    bool ok = true;
    switch (c) {
        case '{': token.type = Token::ObjectBegin; break;
        case '}': token.type = Token::ObjectEnd; break;
        case '[': token.type = Token::ArrayBegin; break;
        case ']': token.type = Token::ArrayEnd; break;
        case '"':
            token.type = Token::String;
            ok = readString();
            break;
        case '/':
            token.type = Token::Comment;
            ok = readComment();
            break;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            token.type = Token::Number;
            readNumber();
            break;
        case 't':
            token.type = Token::True;
            ok = match("rue", 3);
            break;
        case 'f':
            token.type = Token::False;
            ok = match("alse", 4);
            break;
        case 'n':
            token.type = Token::Null;
            ok = match("ull", 3);
            break;
        case ',': token.type = Token::ArraySeparator; break;
        case ':': token.type = Token::MemberSeparator; break;
        // The end of the text, and also a NUL byte in it.
        case '\0': token.type = Token::EndOfStream; break;
        default: ok = false; break;
    }
    if (!ok) token.type = Token::Error;
    token.end = current_;
    return ok;
}

// Finds the closing quote without decoding. The character after a backslash is skipped and not
// stored in c, so a text that stops right after an escaped quote leaves c as the backslash and
// counts as unclosed.
bool JsonTreeReader::readString() {
    char c = '\0';
    while (current_ != end_) {
        c = nextChar();
        if (c == '\\') {
            nextChar();
        } else if (c == '"') {
            break;
        }
    }
    return c == '"';
}

bool JsonTreeReader::readComment() {
    const char c = nextChar();
    if (c == '*') {
        // The bound leaves one character for the peek at *current_ after nextChar().
        while (current_ + 1 < end_) {
            if (nextChar() == '*' && *current_ == '/') break;
        }
        return nextChar() == '/';
    }
    if (c != '/') return false;
    while (current_ != end_) {
        const char d = nextChar();
        if (d == '\n') break;
        // CR LF is taken as one line end, and a lone CR ends the comment too.
        if (d == '\r') {
            if (current_ != end_ && *current_ == '\n') ++current_;
            break;
        }
    }
    return true;
}

// Digits, an optional fraction and an optional exponent, each part possibly empty; whether the
// whole makes a number is decided when it is decoded.
void JsonTreeReader::readNumber() {
    const char* p = current_;
    char c = '0';
    // Stores p in current_ before reading past it, so when a loop stops, current_ stands on the
    // first character outside the number. In 12,7 that is the comma, which the next readToken then
    // sees.
    auto step = [&] { return (current_ = p) < end_ ? *p++ : '\0'; };
    while (c >= '0' && c <= '9') c = step();
    if (c == '.') {
        c = step();
        while (c >= '0' && c <= '9') c = step();
    }
    if (c == 'e' || c == 'E') {
        c = step();
        if (c == '+' || c == '-') c = step();
        while (c >= '0' && c <= '9') c = step();
    }
}

// Appends the number as text: 42 stays 42, while 1.5 becomes 1.500000.
bool JsonTreeReader::decodeNumber(const Lexeme& token, std::string& out) {
    const char* current = token.start;
    const bool negative = *current == '-';
    if (negative) ++current;
    // Integers keep all 64 bits; anything else, or an integer too large for them, is a double.
    const std::uint64_t most =
        negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1 : std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t threshold = most / 10;
    std::uint64_t value = 0;
    bool integer = true;
    while (current < token.end) {
        const char c = *current++;
        if (c < '0' || c > '9') {
            integer = false;
            break;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. Without a sign, threshold is 1844674407370955161
        // and the last digit may be at most 5, so 18446744073709551615 passes and the same number
        // ending in 6 becomes a double. current is already past this digit, so current !=
        // token.end means more characters follow, which rules out an integer.
        if (value >= threshold && (value > threshold || current != token.end || digit > most % 10)) {
            integer = false;
            break;
        }
        value = value * 10 + digit;
    }
    char digits[24];
    if (integer) {
        std::to_chars_result r;
        // Here value is 2^63, one more than int64_t can hold, so it can't be cast and negated like
        // the others.
        if (negative && value == most) {
            r = std::to_chars(digits, digits + sizeof digits, std::numeric_limits<std::int64_t>::min());
        } else if (negative) {
            r = std::to_chars(digits, digits + sizeof digits, -static_cast<std::int64_t>(value));
        } else {
            r = std::to_chars(digits, digits + sizeof digits, value);
        }
        out.append(digits, r.ptr);
        return true;
    }
    // strtod needs a terminating NUL, but in the text the token is followed by whatever comes
    // next, hence the copy.
    const std::string text(token.start, token.end);
    char* stop = nullptr;
    const locale_t c = cLocale();
    // Under a locale with a decimal comma, strtod would stop at the point in 1.5 and the *stop
    // test below would reject the number.
    const double real = c ? strtod_l(text.c_str(), &stop, c) : std::strtod(text.c_str(), &stop);
    // The whole token must be the number; out of range upwards is no number, downwards is zero.
    if (stop == text.c_str() || *stop != '\0' || std::isinf(real)) return false;
    appendFixedSixDecimals(out, real);
    return true;
}

// Expands what lies between the quotes. On false, out may hold the part decoded so far; the
// callers discard it.
bool JsonTreeReader::decodeString(const Lexeme& token, std::string& out) {
    const char* current = token.start + 1;
    const char* end = token.end - 1;
    while (current != end) {
        const char c = *current++;
        if (c == '"') break;
        if (c != '\\') {
            // Runs without escapes are copied whole.
            const char* run = current - 1;
            while (current != end && *current != '\\' && *current != '"') ++current;
            out.append(run, current);
            continue;
        }
        if (current == end) return false;
        switch (*current++) {
            case '"': out += '"'; break;
            case '/': out += '/'; break;
            case '\\': out += '\\'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned int cp;
                if (!hexQuad(current, end, cp)) return false;
                if (cp >= 0xd800 && cp <= 0xdbff) {
                    // The second half is taken as it comes, checked only for being an escape.
                    if (end - current < 6) return false;
                    if (*current++ != '\\' || *current++ != 'u') return false;
                    unsigned int low;
                    if (!hexQuad(current, end, low)) return false;
                    // Each half carries ten bits. For d83d and de00 they are 0x3d and 0x200, so
                    // the sum is 0x10000 + 0xf400 + 0x200 = 0x1f600.
                    cp = 0x10000 + ((cp & 0x3ff) << 10) + (low & 0x3ff);
                }
                appendUtf8(out, cp);
                break;
            }
            default: return false;
        }
    }
    return true;
}

// Returns a reference the caller must release, or null on failure. The depth test bounds the
// recursion through readObject and readArray.
Ref* JsonTreeReader::readValue(int depth) {
    if (depth > kMostDepth) return nullptr;
    Lexeme token;
    do {
        readToken(token);
    } while (token.type == Token::Comment);
    switch (token.type) {
        case Token::ObjectBegin: {
            Dictionary* d = Dictionary::createRetained();
            if (readObject(depth, d)) return d;
            d->release();
            return nullptr;
        }
        case Token::ArrayBegin: {
            Ref* a = nullptr;
            return readArray(depth, a) ? a : nullptr;
        }
        case Token::Number:
            // The decoders append, so the buffer is emptied first. Sharing it works because no
            // nested value is read while it is in use.
            scratch_.clear();
            return decodeNumber(token, scratch_) ? String::createRetained(scratch_) : nullptr;
        case Token::String:
            scratch_.clear();
            return decodeString(token, scratch_) ? String::createRetained(scratch_) : nullptr;
        case Token::True: return String::createRetained("1");
        case Token::False: return String::createRetained("0");
        // A JSON null is a real node with empty text; nullptr is kept for failure.
        case Token::Null: return String::createRetained("");
        default: return nullptr;
    }
}

bool JsonTreeReader::readObject(int depth, Dictionary* target) {
    // Entries from first upwards belong to this object. A nested object cuts the stack back to its
    // own start before it returns, so the outer members below stay untouched.
    const std::size_t first = members_.size();
    // A closing brace where a name should be ends the object only when the member before it had an
    // empty name (or there was none): the lenient reader has always taken "{"":1,}" and nothing else.
    bool lastNameEmpty = true;
    Lexeme name;
    while (readToken(name)) {
        bool ok = true;
        while (name.type == Token::Comment && ok) ok = readToken(name);
        if (!ok) break;
        if (name.type == Token::ObjectEnd && lastNameEmpty) {
            flushMembers(first, target);
            return true;
        }
        // A trailing comma as in {"a":1,} fails here, because the brace is not a name.
        if (name.type != Token::String) break;
        std::string key;
        if (!decodeString(name, key)) break;
        lastNameEmpty = key.empty();
        Lexeme colon;
        // A comment between the name and the colon fails the object; after the colon, readValue
        // skips comments.
        if (!readToken(colon) || colon.type != Token::MemberSeparator) break;
        Ref* node = readValue(depth + 1);
        if (!node) break;
        // Pushed only once the value is complete, so nested members are already gone from the
        // stack. The entry now holds the node's reference until flushMembers or dropMembers
        // releases it.
        members_.push_back(Member{std::move(key), node});
        Lexeme comma;
        if (!readToken(comma) ||
            (comma.type != Token::ObjectEnd && comma.type != Token::ArraySeparator && comma.type != Token::Comment))
            break;
        // After a comment any token passes for the separator, as it always has.
        ok = true;
        while (comma.type == Token::Comment && ok) ok = readToken(comma);
        if (comma.type == Token::ObjectEnd) {
            flushMembers(first, target);
            return true;
        }
    }
    dropMembers(first);
    return false;
}

bool JsonTreeReader::readArray(int depth, Ref*& out) {
    Array* array = Array::createRetained();
    skipSpaces();
    // The empty array needs its own test because readValue rejects a closing bracket. For the same
    // reason [1,] fails.
    if (current_ != end_ && *current_ == ']') {
        ++current_;
        out = array;
        return true;
    }
    for (;;) {
        Ref* node = readValue(depth + 1);
        if (!node) break;
        array->addObject(node);
        // Gives up the reference that came from readValue, now that the array has the node.
        node->release();
        Lexeme token;
        bool ok = readToken(token);
        while (token.type == Token::Comment && ok) ok = readToken(token);
        if (!ok || (token.type != Token::ArraySeparator && token.type != Token::ArrayEnd)) break;
        if (token.type == Token::ArrayEnd) {
            out = array;
            return true;
        }
    }
    array->release();
    return false;
}

void JsonTreeReader::flushMembers(std::size_t first, Dictionary* target) {
    auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
    auto end = members_.end();
    // Sorting brings equal names together, and a stable sort keeps them in reading order, so the
    // last of a group is the last one read. {"a":1,"b":2,"a":3} becomes a:1, a:3, b:2, and a:1 is
    // dropped.
    std::stable_sort(begin, end, [](const Member& a, const Member& b) { return a.key < b.key; });
    target->reserve(static_cast<std::size_t>(end - begin));
    for (auto it = begin; it != end; ++it) {
        auto next = it + 1;
        if (next != end && next->key == it->key) {
            it->node->release();  // a later member of the same name replaces it
            continue;
        }
        // The key can be moved out because the loop only compares forwards and doesn't look at
        // this entry again.
        target->setObject(it->node, std::move(it->key));
        it->node->release();
    }
    members_.erase(begin, end);
}

// Failure path of readObject: releases the nodes this object had collected and leaves those of the
// enclosing objects, below first, for their own cleanup.
void JsonTreeReader::dropMembers(std::size_t first) {
    for (std::size_t i = first; i < members_.size(); ++i) members_[i].node->release();
    members_.resize(first);
}
