#include "screens/ContactTextField.h"

#include <algorithm>

#include "engine/actions/MoveTo.h"
#include "engine/app/Director.h"
#include "engine/data/UserDefault.h"
#include "engine/input/TextField.h"
#include "shell/Utility.h"

using namespace engine;

namespace {

constexpr float kBoxMoveSeconds = 0.2f;
// The fields stand this far inside their painted grounds, so the text does not begin on the border.
constexpr float kTextInset = 8;

constexpr int kFieldFontSize = 28;
constexpr const char* kFieldFont = "Thonburi";
const Size kShortFieldSize(240 - 2 * kTextInset, 40);

// A name or an e-mail stays on its one line: a 17-character address at 28 points wraps, and
// the line under it is cut away, so the font steps down as far as the text needs.
void fitOnOneLine(TextField* field, const std::string& text) {
    const int size = text.empty() ? kFieldFontSize
                                  : Utility::sizelabel(kFieldFontSize, kFieldFont, text.c_str(), kShortFieldSize);
    if (field->getFontSize() != static_cast<float>(size)) field->setFontSize(static_cast<float>(size));
}

struct FieldPlan {
    int tag;
    const char* placeholder;
    float width, height;
};

}  // namespace

ContactTextField* ContactTextField::create() {
    auto* layer = new ContactTextField();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void ContactTextField::onEnter() {
    KeyboardAwareLayer::onEnter();
    Node* box = getParent();
    if (!box || nameField) return;
    Size size = box->getContentSize();
    const float x = size.width * 2 / 3 - 10;
    const FieldPlan plans[] = {{kNameTag, "name", kShortFieldSize.width, kShortFieldSize.height},
                                {kEmailTag, "email", kShortFieldSize.width, kShortFieldSize.height},
                                {kMessageTag, "message", 260 - 2 * kTextInset, 150 - 2 * kTextInset}};
    const float ys[] = {size.height * 4 / 5, size.height * 2 / 3 - 5, size.height / 3};
    TextField** slots[] = {&nameField, &emailField, &messageField};
    for (int i = 0; i < 3; ++i) {
        TextField* field = TextField::create(plans[i].placeholder, Size(plans[i].width, plans[i].height),
                                             TextHAlignment::Left, kFieldFont, kFieldFontSize);
        field->setColor(Color3B(0, 0, 0));
        field->setPosition(x, ys[i]);
        field->setTag(plans[i].tag);
        field->setDelegate(this);
        box->addChild(field, 4);
        *slots[i] = field;
    }
}

void ContactTextField::onClickTrackNode(bool hit) {
    if (!trackNode) return;
    trackNode->setDelegate(this);
    if (hit) {
        trackNode->attachWithIME();
        return;
    }
    trackNode->detachWithIME();
    lastText = trackNode->getString();
    texts.push_back(lastText);
    UserDefault::getInstance()->setStringForKey("string", lastText);
}

void ContactTextField::moveBox(float heightShare) {
    Node* box = getParent();
    Size win = Director::getInstance()->getWinSize();
    if (!box || win.width <= 960) return;
    box->runAction(MoveTo::create(kBoxMoveSeconds, Point(win.width / 2, win.height * heightShare)));
}

bool ContactTextField::onTextFieldAttachWithIME(TextField* sender) {
    // The keyboard would cover the lower fields.
    if (sender == messageField) moveBox(5.0f / 6);
    else if (sender == emailField) moveBox(2.0f / 3);
    return false;
}

bool ContactTextField::onTextFieldDetachWithIME(TextField*) {
    moveBox(0.5f);
    return false;
}

bool ContactTextField::onTextFieldInsertText(TextField* sender, const char* text, std::size_t length) {
    std::string typed(text, length);
    bool lineBreak = typed.find('\n') != std::string::npos;
    if (sender->getTag() == kMessageTag) {
        // The message keeps the line break; the field then gives the keyboard back.
        if (lineBreak) sender->setString(sender->getString() + "\n");
        return false;
    }
    if (lineBreak || sender->getCharCount() >= kMostShortFieldChars) return !lineBreak;
    fitOnOneLine(sender, sender->getString() + typed);
    return false;
}

bool ContactTextField::onTextFieldDeleteBackward(TextField* sender, const char*, std::size_t length) {
    if (sender->getTag() != kMessageTag) {
        const std::string& text = sender->getString();
        fitOnOneLine(sender, text.substr(0, text.size() - std::min(length, text.size())));
    }
    return false;
}

bool ContactTextField::onDraw(TextField* sender) {
    // A message longer than its box shows its last lines, where the player is typing.
    if (sender == messageField) {
        const bool over = sender->getTextSize().height > sender->getDimensions().height;
        sender->setVerticalAlignment(over ? TextVAlignment::Bottom : TextVAlignment::Top);
    }
    return false;
}
