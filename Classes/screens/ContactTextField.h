#pragma once

#include <string>
#include <vector>

#include "engine/input/TextFieldDelegate.h"
#include "screens/KeyboardAwareLayer.h"

// The contact form's three fields (name, e-mail, message), built on the box when the layer enters
// the scene. Name and e-mail take at most 17 characters; the message keeps its line breaks. On
// windows wider than 960 the box moves up while the e-mail or message field has the keyboard.
class ContactTextField : public KeyboardAwareLayer, public engine::TextFieldDelegate {
public:
    static constexpr int kNameTag = 1;
    static constexpr int kEmailTag = 2;
    static constexpr int kMessageTag = 3;
    static constexpr std::size_t kMostShortFieldChars = 17;

    static ContactTextField* create();

    void onEnter() override;
    void onClickTrackNode(bool hit) override;

    bool onTextFieldAttachWithIME(engine::TextField* sender) override;
    bool onTextFieldDetachWithIME(engine::TextField* sender) override;
    bool onTextFieldInsertText(engine::TextField* sender, const char* text, std::size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextField* sender, const char* text, std::size_t length) override;
    bool onDraw(engine::TextField* sender) override;

    const std::string& getLastText() const { return lastText; }

private:
    void moveBox(float heightShare);

    std::vector<std::string> texts;
    std::string lastText;
};
