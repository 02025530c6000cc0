#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Ref;
class Dictionary;
}  // namespace engine

// Reads the text of a JSON data file straight into an engine data tree, with no JSON library tree
// in between. It takes exactly what the data files have always been read with (JsonCpp's lenient
// reader: comments, raw control characters in strings, text after the root ignored) and gives
// the same tree: leaves as text, each object's keys sorted with the last of a repeated key kept.
class JsonTreeReader {
public:
    // Nesting deeper than this fails, as it always has.
    static constexpr int kMostDepth = 1000;

    // Fills the root from the text. False when the text does not parse or its root is neither an
    // object nor null; the root may then hold part of the text and is for the caller to drop.
    static bool read(const std::string& text, engine::Dictionary* root);

private:
    enum class Token {
        ObjectBegin,
        ObjectEnd,
        ArrayBegin,
        ArrayEnd,
        String,
        Number,
        True,
        False,
        Null,
        ArraySeparator,
        MemberSeparator,
        Comment,
        EndOfStream,
        Error
    };
    struct Lexeme {
        Token type = Token::Error;
        const char* start = nullptr;
        const char* end = nullptr;
    };
    struct Member {
        std::string key;
        engine::Ref* node;
    };

    JsonTreeReader(const char* begin, const char* end) : current_(begin), end_(end) {}

    bool readToken(Lexeme& token);
    void skipSpaces();
    char nextChar() { return current_ == end_ ? '\0' : *current_++; }
    bool match(const char* pattern, std::ptrdiff_t length);
    bool readString();
    bool readComment();
    void readNumber();

    // A value as a new node with one reference owned by the caller; null on failure.
    engine::Ref* readValue(int depth);
    bool readObject(int depth, engine::Dictionary* target);
    bool readArray(int depth, engine::Ref*& out);
    bool decodeString(const Lexeme& token, std::string& out);
    bool decodeNumber(const Lexeme& token, std::string& out);
    // Sorts the members read since `first`, keeps the last of each key and moves them into the target.
    void flushMembers(std::size_t first, engine::Dictionary* target);
    void dropMembers(std::size_t first);

    const char* current_;
    const char* end_;
    // One stack of members for every object being read; each object owns the part above where it began.
    std::vector<Member> members_;
    std::string scratch_;
};
