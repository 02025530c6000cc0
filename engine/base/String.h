#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A reference-counted string: the leaves of every data tree.
class String : public Ref {
public:
    static String* create(const std::string& text);  // autoreleased
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static String* createRetained(const std::string& text);  // one reference owned by the caller

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    void setString(const std::string& text) { text_ = text; }

    // Conversions read a leading number as strtol/strtod do; text that is not a number gives 0.
    int intValue() const;
    unsigned int uintValue() const;
    std::int64_t int64Value() const;
    float floatValue() const;
    double doubleValue() const;
    // "" , "0" and "false" are false; anything else is true.
    bool boolValue() const;

    bool isEqual(const String* other) const { return other && other->text_ == text_; }
    int compare(const std::string& other) const { return text_.compare(other); }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace engine
