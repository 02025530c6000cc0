#pragma once

#include <map>
#include <vector>

#include "engine/base/Point.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Ref;

// A registration of a targeted delegate: its priority, whether it swallows what it claims, and
// the touches it claimed.
class TargetedTouchHandler {
public:
    TargetedTouchDelegate* getDelegate() const { return delegate_; }
    int getPriority() const { return priority_; }
    bool isSwallowsTouches() const { return swallows_; }
    std::vector<Touch*>& getClaimedTouches() { return claimed_; }
    bool claims(const Touch* touch) const;
    // Adds the touch to the claimed ones unless it is there already.
    void claim(Touch* touch);
    void unclaim(const Touch* touch);

private:
    friend class TouchDispatcher;
    TargetedTouchDelegate* delegate_ = nullptr;
    int priority_ = 0;
    bool swallows_ = false;
    bool removed_ = false;
    unsigned long serial_ = 0;
    std::vector<Touch*> claimed_;
};

// Hands touches to delegates: targeted ones first, by priority (lower first; at equal priority the
// one registered last first), then the standard ones, in the same order, with whatever was not
// swallowed.
// Delegates that are also Refs are retained while registered and around each call, so a delegate
// that removes or releases itself inside its handler survives until the handler returns.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Removes the delegate from both lists; a removed delegate gets no further calls, even
    // within the dispatch that is running.
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    TargetedTouchHandler* findHandler(TargetedTouchDelegate* delegate);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Entry points of the window (points in view coordinates, origin top-left).
    void touchesBegan(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Point>& viewPoints);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Point>& viewPoints);

    // Cancels these touches for every delegate that holds them; a delegate that wants to keep
    // the touch claims it again afterwards (scroll layers stealing a drag from buttons).
    void touchesCancelled(const TouchSet& touches, Event* event);

    // The live touch of an id, or null.
    Touch* touchForId(int id) const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct StandardHandler {
        StandardTouchDelegate* delegate;
        int priority;
        bool removed;
        unsigned long serial;
    };

    void dispatch(const TouchSet& touches, Event* event, Phase phase);
    void purge();
    void resort();
    TouchSet collect(const std::vector<int>& ids, const std::vector<Point>& points, Phase phase);
    void forget(const TouchSet& touches);

    std::vector<TargetedTouchHandler*> targeted_;
    std::vector<StandardHandler> standard_;
    std::vector<TargetedTouchHandler*> pendingTargeted_;
    std::vector<StandardHandler> pendingStandard_;
    std::map<int, Touch*> touches_;
    int depth_ = 0;
    unsigned long nextSerial_ = 1;
    bool dispatchEvents_ = true;
    bool resort_ = false;
};

}  // namespace engine
