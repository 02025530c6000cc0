/*
 * Splits a JNI method signature into one form letter per parameter and one for the return type.
 * The parser walks the text once with a shared position and gives nullopt at the first malformed
 * part or on trailing text.
 */
#include "host/jni/JavaSignature.h"

#include <string_view>

namespace jni {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one field type at pos; answers its form letter and advances pos, or 0 when malformed.
char readType(const std::string& text, std::size_t& pos, bool& isString) {
    isString = false;
    std::size_t start = pos;
    bool array = false;
    while (pos < text.size() && text[pos] == '[') {
        array = true;
        ++pos;
    }
    if (pos >= text.size()) return 0;
    char c = text[pos];
    switch (c) {
        case 'Z': case 'B': case 'C': case 'S': case 'I': case 'J': case 'F': case 'D':
            ++pos;
            // An array collapses to a reference whatever its element, so "[I" gives 'L'.
            return array ? 'L' : c;
        case 'L': {
            std::size_t end = text.find(';', pos);
            // Rejects a class type without its semicolon and the empty name "L;".
            if (end == std::string::npos || end == pos + 1) return 0;
            pos = end + 1;
            // An array of strings is not itself a string, so the flag stays false for it.
            isString = !array && std::string_view(text).substr(start, pos - start) == kStringType;
            return 'L';
        }
        default:
            return 0;
    }
}

}  // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    JavaSignature signature;
    std::size_t pos = 1;
    // For "(Ljava/lang/String;I)Z" the position goes from 1 to 19 and then 20, where the bracket
    // ends the loop.
    while (pos < text.size() && text[pos] != ')') {
        bool isString = false;
        char form = readType(text, pos, isString);
        if (form == 0) return std::nullopt;
        signature.parameters_.push_back(form);
        signature.stringParameters_.push_back(isString);
    }
    if (pos >= text.size()) return std::nullopt;
    ++pos;
    // 'V' is handled here and not in readType, so void is refused as a parameter or array element.
    if (pos < text.size() && text[pos] == 'V' && pos + 1 == text.size()) {
        signature.returnType_ = 'V';
        return signature;
    }
    bool isString = false;
    char form = readType(text, pos, isString);
    if (form == 0 || pos != text.size()) return std::nullopt;
    signature.returnType_ = form;
    signature.returnsString_ = isString;
    return signature;
}

}  // namespace jni
