/*
 * Keeps an ordered list of objects, taking a reference for each slot an object fills and giving it
 * back when the slot is emptied or overwritten.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createRetained() { return new Array(); }

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

// Null is refused here and in the other ways in, so a null from objectAtIndex can only mean an
// index out of range.
void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    std::vector<Ref*> copy = other->items_;  // other may be this array
    for (Ref* o : copy) addObject(o);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    object->retain();
    // An index past the end is clamped, so inserting at 9 into three items appends.
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), object);
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* object) {
    if (!object || index >= items_.size()) return;
    // Retain before release: if the new object is the old one, releasing first could destroy it.
    object->retain();
    Ref* old = items_[index];
    items_[index] = object;
    old->release();
}

void Array::removeObject(Ref* object) {
    long i = indexOfObject(object);
    if (i >= 0) removeObjectAtIndex(static_cast<std::size_t>(i));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    Ref* old = items_[index];
    // The slot goes before the release, so a destructor that looks at this array no longer finds
    // the object.
    items_.erase(items_.begin() + static_cast<long>(index));
    old->release();
}

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    old.swap(items_);  // releasing may run destructors that touch this array
    for (Ref* o : old) o->release();
}

// Only the pointers trade places, so no reference count changes.
void Array::exchangeObjectsAtIndex(std::size_t a, std::size_t b) {
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

}  // namespace engine
