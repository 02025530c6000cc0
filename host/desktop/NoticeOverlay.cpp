/*
 * Draws toasts, alerts and a spinner over the game, as children of one root node. Before each
 * frame the runner calls attach(), which hangs the root in the running scene, so a notice raised
 * before there is a scene waits in the root until one runs. A new toast replaces the last, while
 * alerts queue and show one at a time. Among the children the toast lies lowest, the spinner above
 * it and the alert on top.
 */
#include "host/desktop/NoticeOverlay.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/app/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/TextRasterizer.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kOverlayZ = 1 << 30;
constexpr float kPadding = 14;
constexpr float kFontSize = 18;

}  // namespace

NoticeOverlay::NoticeOverlay() {
    root_ = engine::Node::create();
    // The overlay's own reference keeps the root and its children alive between scenes; the
    // destructor gives it back.
    root_->retain();
}

NoticeOverlay::~NoticeOverlay() {
    dropToast();
    if (root_->getParent()) root_->removeFromParentAndCleanup(true);
    root_->release();
}

void NoticeOverlay::dropToast() {
    if (!toast_) return;
    // The toast may have removed itself already; the reference taken in showToast() keeps this
    // pointer valid until the release below.
    if (toast_->getParent()) toast_->removeFromParentAndCleanup(true);
    toast_->release();
    toast_ = nullptr;
}

engine::Node* NoticeOverlay::makeBox(const std::string& text, float maxWidth) {
    engine::TextRequest request;
    request.text = text;
    request.fontName = "Arial";
    request.fontSize = kFontSize;
    engine::TextImage image = engine::TextRasterizer::render(request);
    // The first pass measures the text unwrapped. Only text that is too wide is drawn again with a
    // width limit, so a short notice keeps a narrow box: an image 300 wide gives a box of 300 + 2
    // * 14 = 328.
    if (image.textWidth > maxWidth) {
        request.boxWidth = maxWidth;
        image = engine::TextRasterizer::render(request);
    }
    float width = image.width + 2 * kPadding;
    float height = image.height + 2 * kPadding;
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B(20, 20, 28, 215), width, height);
    // Without a surface or a texture the box stays blank, but the caller still gets a node to
    // place.
    if (image.surface()) {
        if (engine::Texture2D* texture = engine::Texture2D::createWithSurface(image.surface())) {
            engine::Sprite* label = engine::Sprite::createWithTexture(texture);
            label->setPosition(width / 2, height / 2);
            box->addChild(label);
        }
    }
    box->setContentSize(engine::Size(width, height));
    return box;
}

void NoticeOverlay::showToast(const std::string& text) {
    dropToast();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* box = makeBox(text, win.width * 0.8f);
    engine::Size size = box->getContentSize();
    // A tenth of the height up, but at least 20: a height of 600 gives 60, a height of 150 gives
    // 20 rather than 15.
    box->setPosition((win.width - size.width) / 2, std::max(20.0f, win.height * 0.1f));
    root_->addChild(box, 1);
    toast_ = box;
    toast_->retain();  // kept while it may still remove itself
    box->runAction(engine::Sequence::create(engine::DelayTime::create(kToastSeconds), engine::RemoveSelf::create(),
                                            nullptr));
}

void NoticeOverlay::showAlert(const std::string& text) {
    alerts_.push_back(text);
    if (!alert_) showNextAlert();
}

void NoticeOverlay::showNextAlert() {
    if (alerts_.empty()) return;
    std::string text = alerts_.front();
    alerts_.pop_front();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* box = makeBox(text + "\n\n(click to close)", win.width * 0.7f);
    engine::Size size = box->getContentSize();
    // High in the window: the game's own dialogs (a welcome, a tutorial step) stand in its middle
    // and stay readable under the alert.
    box->setPosition((win.width - size.width) / 2, std::max(0.0f, win.height - size.height - win.height * 0.03f));
    root_->addChild(box, 3);
    alert_ = box;
}

void NoticeOverlay::dismissAlert() {
    if (!alert_) return;
    // Unlike the toast, the alert is not retained here: the root's hold on it ends with this call,
    // so the pointer is cleared before the next alert is shown.
    alert_->removeFromParentAndCleanup(true);
    alert_ = nullptr;
    showNextAlert();
}

void NoticeOverlay::setSpinner(bool shown) {
    if (!shown) {
        if (spinner_) spinner_->removeFromParentAndCleanup(true);
        spinner_ = nullptr;
        return;
    }
    // Shows are not counted: a second one changes nothing, and a single hide ends the spinner.
    if (spinner_) return;
    engine::Texture2D* texture = engine::Texture2D::createWithColor(engine::Color4B(255, 255, 255, 230), 28, 28);
    if (!texture) return;
    engine::Sprite* square = engine::Sprite::createWithTexture(texture);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    square->setPosition(win.width / 2, win.height / 2);
    square->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
    root_->addChild(square, 2);
    spinner_ = square;
}

void NoticeOverlay::attach() {
    // A toast that ran its course has removed itself.
    if (toast_ && toast_->getParent() != root_) dropToast();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || root_->getParent() == scene) return;
    // The scene that left (or a game that cleared its children) stopped the overlay's actions:
    // the toast goes and the spinner starts turning again.
    bool moving = root_->getParent() != nullptr || wasAttached_;
    if (root_->getParent()) root_->removeFromParentAndCleanup(false);
    // False only on the first attachment, when a toast or spinner made earlier is kept as it is.
    // The alert runs no action, so it moves along unchanged.
    if (moving) {
        dropToast();
        if (spinner_) {
            setSpinner(false);
            setSpinner(true);
        }
    }
    scene->addChild(root_, kOverlayZ);
    wasAttached_ = true;
}
