/*
 * Keeps objects in a hash map for lookup and their keys in a separate vector for insertion order;
 * the two change together, so each key stands once in both. The dictionary holds one reference to
 * each stored object, and lookups hand out the pointer without adding another.
 */
#include "engine/base/Dictionary.h"

#include <algorithm>

#include "engine/base/String.h"

namespace engine {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary* Dictionary::createRetained() { return new Dictionary(); }

Dictionary::~Dictionary() { removeAllObjects(); }

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    // Made once and never released, so callers can use the result without a null check.
    static String* empty = String::createRetained("");
    auto* s = dynamic_cast<const String*>(objectForKey(key));
    return s ? s : empty;
}

std::string Dictionary::stringForKey(const std::string& key) const { return valueForKey(key)->getString(); }

int Dictionary::intForKey(const std::string& key) const { return valueForKey(key)->intValue(); }

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) return;
    // Retained before the old value is released, so storing the same object again under its key
    // cannot free it.
    object->retain();
    auto it = values_.find(key);
    if (it == values_.end()) {
        keys_.push_back(key);
        values_.emplace(key, object);
    } else {
        Ref* old = it->second;
        it->second = object;
        old->release();
    }
}

void Dictionary::setString(const std::string& value, const std::string& key) {
    String* s = String::createRetained(value);
    setObject(s, key);
    // Drops the creator's reference; the one setObject took remains.
    s->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    Ref* old = it->second;
    values_.erase(it);
    keys_.erase(std::find(keys_.begin(), keys_.end(), key));
    old->release();
}

void Dictionary::removeAllObjects() {
    std::unordered_map<std::string, Ref*> old;
    // The map is emptied before anything is released, so a destructor that looks back at this
    // dictionary finds no dying objects.
    old.swap(values_);
    keys_.clear();
    for (auto& [k, v] : old) v->release();
}

void Dictionary::reserve(std::size_t count) {
    keys_.reserve(count);
    values_.reserve(count);
}

void Dictionary::setObject(Ref* object, std::string&& key) {
    if (!object) return;
    object->retain();
    auto [it, added] = values_.try_emplace(key, object);
    if (added) {
        // Moved only after try_emplace has copied the key into the map.
        keys_.push_back(std::move(key));
    } else {
        Ref* old = it->second;
        it->second = object;
        old->release();
    }
}

}  // namespace engine
