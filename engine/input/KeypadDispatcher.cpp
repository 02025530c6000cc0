/*
 * Passes the back and menu keys to the registered delegates through dispatch(), while letting
 * those delegates add and remove one another. Removal only flags an entry; purge() erases flagged
 * entries once depth_ is back at zero, so indexes stay valid even when a handler sends another
 * key.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

KeypadDispatcher::~KeypadDispatcher() {
    for (Entry& e : delegates_) {
        if (!e.removed) {
            if (Ref* r = dynamic_cast<Ref*>(e.delegate)) r->release();
        }
    }
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    if (Ref* r = dynamic_cast<Ref*>(delegate)) r->retain();
    delegates_.push_back(Entry{delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (Entry& e : delegates_) {
        if (e.delegate == delegate && !e.removed) {
            e.removed = true;
            // The reference goes to the pool, so a delegate that removes itself can still finish
            // the method it is in.
            if (Ref* r = dynamic_cast<Ref*>(delegate)) r->autorelease();
        }
    }
    purge();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

void KeypadDispatcher::keyBack() { dispatch(true); }
void KeypadDispatcher::keyMenu() { dispatch(false); }

void KeypadDispatcher::dispatch(bool back) {
    ++depth_;
    // Delegates added during the dispatch wait for the next key.
    const size_t count = delegates_.size();
    // Indexes rather than iterators: addDelegate() called from a handler may reallocate the
    // vector.
    for (size_t i = 0; i < count; ++i) {
        if (delegates_[i].removed) continue;
        KeypadDelegate* d = delegates_[i].delegate;
        Ref* r = dynamic_cast<Ref*>(d);
        if (r) r->retain();
        if (back) {
            d->keyBackClicked();
        } else {
            d->keyMenuClicked();
        }
        if (r) r->autorelease();
    }
    --depth_;
    purge();
}

void KeypadDispatcher::purge() {
    // Only the outermost dispatch compacts the list; erasing in a nested one would shift entries
    // under the outer loop.
    if (depth_ > 0) return;
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return e.removed; }),
                     delegates_.end());
}

}  // namespace engine
