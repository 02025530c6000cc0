#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class String;
class Array;

// A string-keyed dictionary of retained objects that lists its keys in insertion order.
// Replacing the value of a key keeps the key where it was.
class Dictionary : public Ref {
public:
    static Dictionary* create();          // autoreleased
    static Dictionary* createRetained();  // one reference owned by the caller
    ~Dictionary() override;

    std::size_t count() const { return keys_.size(); }
    const std::vector<std::string>& allKeys() const { return keys_; }
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    Ref* objectForKey(const std::string& key) const;
    template <class T>
    T* objectForKeyAs(const std::string& key) const {
        return dynamic_cast<T*>(objectForKey(key));
    }
    // The string under the key, or an empty string when there is none or it is not a string.
    const String* valueForKey(const std::string& key) const;
    // Shorthands for the string leaf under the key ("" / 0 when absent).
    std::string stringForKey(const std::string& key) const;
    int intForKey(const std::string& key) const;

    void setObject(Ref* object, const std::string& key);
    // Stores a new string leaf.
    void setString(const std::string& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // For filling a new dictionary from a reader: room for this many keys, and a key taken over
    // instead of copied.
    void reserve(std::size_t count);
    void setObject(Ref* object, std::string&& key);

protected:
    Dictionary() = default;

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string, Ref*> values_;
};

}  // namespace engine
