#pragma once

#include <optional>
#include <string>
#include <vector>

namespace jni {

// A method signature such as "(Ljava/lang/String;I)Z" taken apart. Each type is kept as its
// leading letter, with 'L' standing for every reference type (objects and arrays alike).
class JavaSignature {
public:
    static std::optional<JavaSignature> parse(const std::string& text);

    const std::vector<char>& parameters() const { return parameters_; }
    // Whether parameter i is java.lang.String.
    bool isStringParameter(std::size_t i) const { return stringParameters_.at(i); }
    char returnType() const { return returnType_; }
    bool returnsString() const { return returnsString_; }

private:
    std::vector<char> parameters_;
    std::vector<bool> stringParameters_;
    char returnType_ = 'V';
    bool returnsString_ = false;
};

}  // namespace jni
