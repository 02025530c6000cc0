#pragma once

#include <deque>
#include <string>

namespace engine {
class Node;
}

// What the Java side shows over the game on a phone, drawn on the desktop: toasts at the bottom
// for a few seconds, native alerts in the middle one at a time until a click closes them, and the
// spinner. The overlay rides on top of whichever scene is running.
class NoticeOverlay {
public:
    static constexpr float kToastSeconds = 2.5f;

    NoticeOverlay();
    ~NoticeOverlay();
    NoticeOverlay(const NoticeOverlay&) = delete;
    NoticeOverlay& operator=(const NoticeOverlay&) = delete;

    void showToast(const std::string& text);
    void showAlert(const std::string& text);
    void setSpinner(bool shown);

    // An alert is up: the next click closes it and goes no further.
    bool hasAlert() const { return alert_ != nullptr; }
    void dismissAlert();

    // Called before each frame: keeps the overlay the topmost child of the running scene.
    void attach();

private:
    engine::Node* makeBox(const std::string& text, float maxWidth);
    void showNextAlert();
    void dropToast();

    engine::Node* root_ = nullptr;
    engine::Node* toast_ = nullptr;
    engine::Node* alert_ = nullptr;
    engine::Node* spinner_ = nullptr;
    std::deque<std::string> alerts_;
    bool wasAttached_ = false;
};
