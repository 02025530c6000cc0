#pragma once

#include "engine/base/Point.h"
#include "engine/input/IMEDelegate.h"
#include "engine/nodes/Layer.h"

namespace engine {
class TextField;
}

// A layer over a form's text fields that tells taps from drags: a tap on a field makes it the
// tracked field and calls onClickTrackNode(true), a tap beside every field onClickTrackNode(false).
// It sees every touch without taking it from the buttons under it.
class KeyboardAwareLayer : public engine::Layer, public engine::IMEDelegate {
public:
    // Farther than this on either axis, a touch is a drag.
    static constexpr float kTapSlop = 5;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void keyboardWillShow(engine::KeyboardNotificationInfo& info) override;
    // Left to the form.
    virtual void onClickTrackNode(bool hit);

    engine::TextField* getNameField() const { return nameField; }
    engine::TextField* getEmailField() const { return emailField; }
    engine::TextField* getMessageField() const { return messageField; }
    engine::TextField* getTrackNode() const { return trackNode; }

protected:
    engine::TextField* nameField = nullptr;
    engine::TextField* emailField = nullptr;
    engine::TextField* messageField = nullptr;
    engine::TextField* trackNode = nullptr;
    engine::Point beginPos{-1, -1};
};
