#pragma once

#include <cstddef>

namespace engine {

// Intrusive reference count. An object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int retainCount() const { return refCount_; }

protected:
    Ref();

private:
    unsigned int refCount_ = 1;
};

// Releases an object when the pointer is not null; handy for members.
template <class T>
void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Retains the new object before releasing the old, so assigning an object to itself is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// The create() pattern: runs init on a new object and hands it to the pool, or frees it when
// init fails.
template <class T, class Init>
T* autoreleasedIfInit(T* object, Init&& init) {
    if (!init(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
