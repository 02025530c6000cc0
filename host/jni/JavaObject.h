#pragma once

#include <string>

namespace jni {

// What a reference points at: a string (held as UTF-16 code units, as Java holds it) or a class.
class JavaObject {
public:
    enum class Kind { String, Class };

    static JavaObject makeString(std::u16string chars) { return JavaObject(Kind::String, std::move(chars), {}); }
    static JavaObject makeClass(std::string path) { return JavaObject(Kind::Class, {}, std::move(path)); }

    Kind kind() const { return kind_; }
    bool isString() const { return kind_ == Kind::String; }
    bool isClass() const { return kind_ == Kind::Class; }
    const std::u16string& chars() const { return chars_; }
    const std::string& classPath() const { return classPath_; }

private:
    JavaObject(Kind kind, std::u16string chars, std::string classPath)
        : kind_(kind), chars_(std::move(chars)), classPath_(std::move(classPath)) {}

    Kind kind_;
    std::u16string chars_;
    std::string classPath_;
};

}  // namespace jni
