/*
 * Fills a layer with a dimmed picture, a title strip and the scrolling credit lines, and takes it
 * all down again. `create` gives an empty layer, and `createCreditScreen` must then run on it
 * once, since a second call would add every child again. The close button calls back into the
 * screen, which detaches itself and then tells the alert controller that the panel has closed.
 */
#include "screens/CreditScreen.h"

#include <algorithm>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/ClippingRectNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "screens/CreditsLayer.h"
#include "screens/UILayer.h"

using namespace engine;

namespace {


// The background's scale by window width: {width, x, y}.
struct BackgroundScale {
    float width, x, y;
};
// Matched by exact width: a window of 1280 stretches the picture by 1.335 and 1.25, while a width
// not listed here leaves its scale untouched.
const BackgroundScale kScales[] = {{480, 0.5f, 0.5f},      {800, 0.84f, 0.75f}, {854, 0.88f, 0.75f},
                                   {960, 1.0f, 0.845f},    {1024, 1.0667f, 0.907f}, {1280, 1.335f, 1.25f}};

}  // namespace

CreditScreen* CreditScreen::create() {
    auto* screen = new CreditScreen();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CreditScreen* CreditScreen::createCreditScreen() {
    Size win = Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    Sprite* background = Sprite::create("LoadingScreen/960X640.png");
    background->setPosition(w / 2, h / 2);
    for (const BackgroundScale& s : kScales) {
        if (s.width == w) {
            background->setScaleX(s.x);
            background->setScaleY(s.y);
        }
    }
    addChild(background);

    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 170), w, h);
    dim->setPosition(0, 0);
    addChild(dim, 2);

    // The viewport takes the lower 7/8 of the window and the strip the upper 1/8, so rising lines
    // are cut off at the strip's lower edge.
    ClippingRectNode* viewport = ClippingRectNode::create(Size(w, 0.875f * h));
    viewport->setPosition(0, 0);
    addChild(viewport, 3);

    Layer* strip = Layer::create();
    strip->setContentSize(Size(w, 0.125f * h));
    strip->setPosition(0, 0.875f * h);
    addChild(strip, 3);
    Label* title = Label::create("CREDITS", "Fonts/FOO.ttf", 0.04f * w);
    title->setColor(Color3B(255, 255, 0));
    title->setPosition(w / 2, 0.065f * h);
    strip->addChild(title);
    MenuItemSprite* close = MenuItemSprite::create(Sprite::create("AboutUs/about_us_close.png"), nullptr,
                                                   [this](Ref* sender) { closeButtonAction(sender); });
    close->setScale(0.5f);
    // 0.95 w leaves the half-scaled button's right end past a 480 window's edge: keep it inside.
    const float halfClose = close->getContentSize().width * close->getScale() / 2;
    // At a width of 480 the first value is 456, so the second one wins once half the button is
    // wider than 20.
    close->setPosition(std::min(0.95f * w, w - halfClose - 4), 0.065f * h);
    Menu* menu = Menu::create({close});
    menu->setPosition(0, 0);
    strip->addChild(menu);

    creditsLayer = CreditsLayer::create();
    viewport->addChild(creditsLayer, 5);
    return this;
}

void CreditScreen::closeButtonAction(Ref*) {
    // Held through the removal: the close button belongs to this screen.
    retain();
    removeAllChildren();
    // The pointer does not own the layer, so it is cleared along with the children.
    creditsLayer = nullptr;
    removeFromParentAndCleanup(true);
    AlertViewController::closeHudPanelRequest();
    // Balances the `retain` above, but later, so the screen outlives the button callback that is
    // still running.
    autorelease();
}
