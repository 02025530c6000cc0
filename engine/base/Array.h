#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered array of retained objects.
class Array : public Ref {
public:
    static Array* create();          // autoreleased
    static Array* createRetained();  // one reference owned by the caller
    ~Array() override;

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    template <class T>
    T* objectAtIndexAs(std::size_t index) const {
        return dynamic_cast<T*>(objectAtIndex(index));
    }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    bool containsObject(const Ref* object) const;
    // The index of the object, or -1.
    long indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, std::size_t index);
    void replaceObjectAtIndex(std::size_t index, Ref* object);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectsAtIndex(std::size_t a, std::size_t b);

    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }
    const std::vector<Ref*>& data() const { return items_; }

private:
    Array() = default;
    std::vector<Ref*> items_;
};

}  // namespace engine
