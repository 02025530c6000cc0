#pragma once

#include <vector>

#include "engine/input/KeypadDelegate.h"

namespace engine {

// Tells every registered delegate, in registration order, about the back and menu keys.
// Delegates that are Refs are retained while registered and around each call.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    // A delegate removed during a dispatch gets no call of it afterwards.
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;

    void keyBack();
    void keyMenu();

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };
    void dispatch(bool back);
    void purge();

    std::vector<Entry> delegates_;
    int depth_ = 0;
};

}  // namespace engine
