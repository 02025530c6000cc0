/*
 * Keeps one slot for a finished purchase: a request fills it, and later requests are refused until
 * reset() empties it. A declined request still returns true but leaves the slot empty.
 */
#include "host/java/DesktopStore.h"

#include "engine/base/Log.h"

bool DesktopStore::requestPurchase(const std::string& productId) {
    if (finished_) {
        engine::log("store: %s refused, %s is not handled yet", productId.c_str(), productId_.c_str());
        return false;
    }
    if (!approving_) {
        engine::log("store: purchase of %s declined", productId.c_str());
        return true;
    }
    finished_ = true;
    productId_ = productId;
    engine::log("store: purchase of %s finished", productId.c_str());
    return true;
}

bool DesktopStore::reset() {
    finished_ = false;
    productId_.clear();
    return true;
}
