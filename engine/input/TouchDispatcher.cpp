/*
 * Turns finger ids and positions into live Touch objects and hands them to delegates. The id-based
 * entry points call collect() to create or move the touches, then dispatch(), and for ended or
 * cancelled fingers forget(). While a dispatch runs, depth_ is above zero: additions wait in the
 * pending lists, removals only flag the handler and priority changes only set resort_. purge()
 * applies all of this when the outermost dispatch ends, or at once when none is running. touches_,
 * each claim and each running dispatch hold their own reference to a touch.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {

// The delegate interfaces do not derive from Ref, so this finds one only if the concrete object is
// also a Ref. Otherwise it gives null, no counting is done, and the delegate's owner must keep it
// alive while it is registered.
template <class D>
Ref* asRef(D* delegate) {
    return dynamic_cast<Ref*>(delegate);
}

// Keeps a delegate that is also a Ref alive through one call of it.
class DelegateGuard {
public:
    explicit DelegateGuard(Ref* ref) : ref_(ref) {
        if (ref_) ref_->retain();
    }
    ~DelegateGuard() {
        // Handed to the pool rather than released: a node released inside its own handler keeps
        // its memory until the frame ends, not just until the handler returns.
        if (ref_) ref_->autorelease();
    }
    DelegateGuard(const DelegateGuard&) = delete;
    DelegateGuard& operator=(const DelegateGuard&) = delete;

private:
    Ref* ref_;
};

}  // namespace

bool TargetedTouchHandler::claims(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

void TargetedTouchHandler::claim(Touch* touch) {
    if (!touch || claims(touch)) return;
    // The claim has its own reference, so the pointer stays valid after forget() drops the finger.
    // unclaim() or purge() gives it back.
    touch->retain();
    claimed_.push_back(touch);
}

void TargetedTouchHandler::unclaim(const Touch* touch) {
    auto it = std::find(claimed_.begin(), claimed_.end(), touch);
    if (it == claimed_.end()) return;
    // Copied out because the erase invalidates the iterator. The release comes last, as it may
    // destroy the touch.
    Touch* t = *it;
    claimed_.erase(it);
    t->release();
}

TouchDispatcher::~TouchDispatcher() {
    // removeAllDelegates() relies on purge() to free the handlers, and purge() does nothing while
    // depth_ is above zero.
    depth_ = 0;
    removeAllDelegates();
    for (auto& [id, touch] : touches_) touch->release();
    touches_.clear();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows) {
    // Adding a registered delegate again changes nothing, not even its priority. One removed
    // earlier in the running dispatch counts as unregistered and gets a new handler.
    if (!delegate || isRegistered(delegate)) return;
    auto* h = new TargetedTouchHandler();
    h->delegate_ = delegate;
    h->priority_ = priority;
    h->swallows_ = swallows;
    h->serial_ = nextSerial_++;
    if (Ref* r = asRef(delegate)) r->retain();
    // Used outside a dispatch too: purge() then moves the handler over at once, so ordered
    // insertion is done in one place.
    pendingTargeted_.push_back(h);
    purge();
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) return;
    if (Ref* r = asRef(delegate)) r->retain();
    pendingStandard_.push_back(StandardHandler{delegate, priority, false, nextSerial_++});
    purge();
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    // The pending list is searched too, since a delegate may be added and removed within the same
    // dispatch. The flag also ensures that the registration's reference is given back only once.
    for (TargetedTouchHandler* h : pendingTargeted_) {
        if (h->delegate_ == delegate && !h->removed_) {
            h->removed_ = true;
            if (Ref* r = asRef(delegate)) r->autorelease();
        }
    }
    for (TargetedTouchHandler* h : targeted_) {
        if (h->delegate_ == delegate && !h->removed_) {
            h->removed_ = true;
            if (Ref* r = asRef(delegate)) r->autorelease();
        }
    }
    purge();
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    for (StandardHandler& h : pendingStandard_) {
        if (h.delegate == delegate && !h.removed) {
            h.removed = true;
            if (Ref* r = asRef(delegate)) r->autorelease();
        }
    }
    for (StandardHandler& h : standard_) {
        if (h.delegate == delegate && !h.removed) {
            h.removed = true;
            if (Ref* r = asRef(delegate)) r->autorelease();
        }
    }
    purge();
}

void TouchDispatcher::removeAllDelegates() {
    for (TargetedTouchHandler* h : pendingTargeted_) {
        if (!h->removed_) {
            h->removed_ = true;
            if (Ref* r = asRef(h->delegate_)) r->autorelease();
        }
    }
    for (StandardHandler& h : pendingStandard_) {
        if (!h.removed) {
            h.removed = true;
            if (Ref* r = asRef(h.delegate)) r->autorelease();
        }
    }
    for (TargetedTouchHandler* h : targeted_) {
        if (!h->removed_) {
            h->removed_ = true;
            if (Ref* r = asRef(h->delegate_)) r->autorelease();
        }
    }
    for (StandardHandler& h : standard_) {
        if (!h.removed) {
            h.removed = true;
            if (Ref* r = asRef(h.delegate)) r->autorelease();
        }
    }
    purge();
}

void TouchDispatcher::purge() {
    // While a dispatch runs the lists stay as they are; removed handlers are only skipped.
    if (depth_ > 0) return;
    // Must come before the insertions below, which find their place by the first priority that is
    // not lower and so need a sorted list.
    if (resort_) resort();
    for (auto it = targeted_.begin(); it != targeted_.end();) {
        if ((*it)->removed_) {
            // Gives back the references of claims still open when the delegate was removed.
            for (Touch* t : (*it)->claimed_) t->release();
            delete *it;
            it = targeted_.erase(it);
        } else {
            ++it;
        }
    }
    standard_.erase(std::remove_if(standard_.begin(), standard_.end(),
                                   [](const StandardHandler& h) { return h.removed; }),
                    standard_.end());
    // Additions made meanwhile join now, before every handler of the same priority: at equal
    // priority the newest is asked first, so a dialog's buttons win over older ones beneath.
    for (TargetedTouchHandler* h : pendingTargeted_) {
        if (h->removed_) {
            delete h;
            continue;
        }
        // With priorities -1, 0, 0, 5 a new 0 goes to index 1, ahead of both older ones. Pending
        // handlers are taken in registration order, so the latest of them ends up first.
        auto it = std::find_if(targeted_.begin(), targeted_.end(),
                               [&](const TargetedTouchHandler* o) { return o->priority_ >= h->priority_; });
        targeted_.insert(it, h);
    }
    pendingTargeted_.clear();
    for (const StandardHandler& h : pendingStandard_) {
        if (h.removed) continue;
        auto it = std::find_if(standard_.begin(), standard_.end(),
                               [&](const StandardHandler& o) { return o.priority >= h.priority; });
        standard_.insert(it, h);
    }
    pendingStandard_.clear();
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
    TargetedTouchHandler* h = findHandler(delegate);
    if (!h || h->priority_ == priority) return;
    h->priority_ = priority;
    // Sorting is left to purge(): moving handlers during a dispatch could make its index loop skip
    // one or ask it twice. A handler still pending is simply inserted at its new priority.
    resort_ = true;
    purge();
}

void TouchDispatcher::resort() {
    resort_ = false;
    std::stable_sort(targeted_.begin(), targeted_.end(), [](const TargetedTouchHandler* a, const TargetedTouchHandler* b) {
        if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
        // The later registration wins a tie, as with insertion in purge(): serial 7 goes before
        // serial 3. A priority change keeps the old serial.
        return a->serial_ > b->serial_;
    });
}

TargetedTouchHandler* TouchDispatcher::findHandler(TargetedTouchDelegate* delegate) {
    for (auto* list : {&targeted_, &pendingTargeted_}) {
        for (TargetedTouchHandler* h : *list) {
            if (h->delegate_ == delegate && !h->removed_) return h;
        }
    }
    return nullptr;
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return const_cast<TouchDispatcher*>(this)->findHandler(const_cast<TargetedTouchDelegate*>(delegate)) != nullptr;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    for (auto* list : {&standard_, &pendingStandard_}) {
        for (const StandardHandler& h : *list) {
            if (h.delegate == delegate && !h.removed) return true;
        }
    }
    return false;
}

Touch* TouchDispatcher::touchForId(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second;
}

TouchSet TouchDispatcher::collect(const std::vector<int>& ids, const std::vector<Point>& points, Phase phase) {
    TouchSet set;
    // Ids and points are paired by index; a surplus in the longer list is ignored.
    size_t n = std::min(ids.size(), points.size());
    for (size_t i = 0; i < n; ++i) {
        int id = ids[i];
        const Point& p = points[i];
        Touch* t = touchForId(id);
        if (phase == Phase::Began) {
            if (t) continue;  // a finger already down cannot begin again
            t = new Touch();
            t->setTouchInfo(id, p.x, p.y);
            // The map takes over the reference from new; the returned set only borrows its
            // pointers.
            touches_[id] = t;
        } else {
            if (!t) continue;  // never began (or already ended): nobody knows this finger
            t->moveTo(p.x, p.y);
        }
        set.push_back(t);
    }
    return set;
}

void TouchDispatcher::forget(const TouchSet& touches) {
    for (Touch* t : touches) {
        auto it = touches_.find(t->getID());
        // The pointer is compared as well as the id: a nested event may have ended this finger and
        // begun a new one under the same id, which must stay.
        if (it != touches_.end() && it->second == t) {
            touches_.erase(it);
            t->autorelease();
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<Point>& points) {
    TouchSet set = collect(ids, points, Phase::Began);
    if (!set.empty()) dispatch(set, nullptr, Phase::Began);
}

void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<Point>& points) {
    TouchSet set = collect(ids, points, Phase::Moved);
    if (!set.empty()) dispatch(set, nullptr, Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<Point>& points) {
    TouchSet set = collect(ids, points, Phase::Ended);
    if (set.empty()) return;
    dispatch(set, nullptr, Phase::Ended);
    // Done after the dispatch, so touchForId() still finds the finger while its end is being
    // handled.
    forget(set);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<Point>& points) {
    TouchSet set = collect(ids, points, Phase::Cancelled);
    if (set.empty()) return;
    dispatch(set, nullptr, Phase::Cancelled);
    forget(set);
}

// The fingers are still down, so they stay in touches_ and a delegate that claims one afterwards
// gets its later moves.
void TouchDispatcher::touchesCancelled(const TouchSet& touches, Event* event) {
    if (!touches.empty()) dispatch(touches, event, Phase::Cancelled);
}

void TouchDispatcher::dispatch(const TouchSet& touches, Event* event, Phase phase) {
    // collect() and forget() work regardless of this switch, so touches_ keeps following the
    // fingers while it is off.
    if (!dispatchEvents_) return;
    ++depth_;
    // A handler may end these touches through a nested call; this reference keeps the pointers
    // usable until both loops are done.
    for (Touch* t : touches) t->retain();
    TouchSet rest = touches;  // what the standard delegates get: the touches nobody swallowed

    // Handlers added during this dispatch wait in the pending lists for the next touch event.
    for (Touch* touch : touches) {
        for (size_t i = 0; i < targeted_.size(); ++i) {
            TargetedTouchHandler* h = targeted_[i];
            if (h->removed_) continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                DelegateGuard guard(asRef(h->delegate_));
                if (h->delegate_->ccTouchBegan(touch, event)) {
                    claimed = true;
                    // A delegate may remove itself and still return true. Its handler then takes
                    // no claim, but the touch can still be swallowed below.
                    if (!h->removed_) h->claim(touch);
                }
            } else if (h->claims(touch)) {
                claimed = true;
                DelegateGuard guard(asRef(h->delegate_));
                switch (phase) {
                    case Phase::Moved:
                        h->delegate_->ccTouchMoved(touch, event);
                        break;
                    case Phase::Ended:
                        // Unclaimed before the call, so a nested touchesCancelled() from the
                        // handler does not reach this delegate for the same touch.
                        h->unclaim(touch);
                        h->delegate_->ccTouchEnded(touch, event);
                        break;
                    case Phase::Cancelled:
                        h->unclaim(touch);
                        h->delegate_->ccTouchCancelled(touch, event);
                        break;
                    case Phase::Began:
                        break;
                }
            }
            if (claimed && h->swallows_) {
                // A claim without swallowing leaves the touch in rest and lets the next handlers
                // be asked, so several can claim it. The break ends the search for this touch
                // only.
                rest.erase(std::remove(rest.begin(), rest.end(), touch), rest.end());
                break;
            }
        }
    }

    if (!rest.empty()) {
        for (size_t i = 0; i < standard_.size(); ++i) {
            // Read afresh on each pass, so a removal made by an earlier handler in this loop is
            // noticed.
            StandardHandler h = standard_[i];
            if (h.removed) continue;
            DelegateGuard guard(asRef(h.delegate));
            switch (phase) {
                case Phase::Began:
                    h.delegate->ccTouchesBegan(rest, event);
                    break;
                case Phase::Moved:
                    h.delegate->ccTouchesMoved(rest, event);
                    break;
                case Phase::Ended:
                    h.delegate->ccTouchesEnded(rest, event);
                    break;
                case Phase::Cancelled:
                    h.delegate->ccTouchesCancelled(rest, event);
                    break;
            }
        }
    }

    for (Touch* t : touches) t->release();
    --depth_;
    purge();
}

}  // namespace engine
