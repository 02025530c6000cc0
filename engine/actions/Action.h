#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class ActionManager;

// Something that changes a target over time, advanced only by the director's step.
// create() functions return autoreleased actions; running one retains it.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // An autoreleased copy that has not started, or null when the action cannot be copied.
    virtual Action* clone() const { return nullptr; }
    // An autoreleased action that undoes this one, or null when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Ref* target);
    // Ends the action early or after it is done; the target is dropped. Safe to call twice.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t in 0..1.
    virtual void update(float t);

    Ref* getTarget() const { return target_; }
    Ref* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;

    Ref* target_ = nullptr;
    Ref* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

  private:
    friend class ActionManager;
    bool managed_ = false;
    Ref* managedTarget_ = nullptr;
    uint64_t addedSerial_ = 0;
};

}  // namespace engine
