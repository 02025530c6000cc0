#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/nodes/Node.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

// A window-sized node that can take touches and the back key. It is placed by its lower-left
// corner and scales and turns around its anchor point (the centre unless changed).
// With touch enabled it registers on entering the scene and leaves the dispatcher on exit:
// as a standard delegate by default, as a targeted one in one-by-one mode.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    Layer();
    bool init() override;

    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Whether a targeted registration swallows the touches it claims.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    // Targeted callbacks: a plain layer claims nothing.
    bool ccTouchBegan(Touch*, Event*) override { return false; }

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

}  // namespace engine
