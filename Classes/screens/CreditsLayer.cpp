/*
 * Stacks the credit lines downwards from the layer's origin and scrolls them by moving the whole
 * layer. A scheduled tick raises it, and touches suspend that tick and drag the layer instead;
 * both go through `moveTo`. The label list is shared by all instances and replaced by each `init`.
 */
#include "screens/CreditsLayer.h"

#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// Holds its own reference, so the list outlives the layer that built it until the next `init`;
// null before the first one.
Array* labels = nullptr;

struct Style {
    const char* font;
    float size;  // of the window width
    Color3B colour;
};

const Style kStyles[] = {
    {"AboutUs/Simonetta-Regular.ttf", 0.03f, Color3B(255, 255, 255)},
    {"AboutUs/Simonetta-Black.ttf", 0.04f, Color3B(255, 255, 0)},
    {"AboutUs/Simonetta-Black.ttf", 0.04f, Color3B(255, 127, 0)},
    {"AboutUs/Simonetta-Black.ttf", 0.03f, Color3B(0, 255, 255)},
    {"AboutUs/Simonetta-Black.ttf", 0.04f, Color3B(0, 255, 0)},
};

}  // namespace

CreditsLayer* CreditsLayer::create() {
    auto* layer = new CreditsLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CreditsLayer::~CreditsLayer() = default;

Array* CreditsLayer::getLabels() { return labels; }

bool CreditsLayer::init() {
    if (!Layer::init()) return false;
    currentPos = Point(0, 0);
    setPosition(currentPos);
    Size win = Director::getInstance()->getWinSize();
    // The list of the previous screen is dropped with it.
    if (labels) labels->release();
    labels = Array::createRetained();
    int row = 0;
    for (const Line& line : lines()) {
        // A kind outside 0..4 takes style 0 rather than reading past the table.
        const Style& style = kStyles[line.kind >= 0 && line.kind <= 4 ? line.kind : 0];
        Label* label = Label::create(line.text, style.font, style.size * win.width);
        label->setColor(style.colour);
        // Row 0 sits at the origin and row 10 at 0.94 window heights below it, so raising the
        // layer brings the later rows into view.
        label->setPosition(win.width / 2, -row * kRowStep * win.height);
        addChild(label);
        labels->addObject(label);
        ++row;
    }
    setTouchEnabled(true);
    schedule(static_cast<SEL_SCHEDULE>(&CreditsLayer::tick), kTickSeconds);
    return true;
}

void CreditsLayer::moveTo(float y) {
    currentPos.y = y;
    setPosition(getPosition().x, y);
}

void CreditsLayer::tick(float) {
    float h = Director::getInstance()->getWinSize().height;
    float y = getPosition().y + kRisePerTick * h;
    // At 0.016 per tick the loop takes 1169 ticks, about 117 seconds. Only the tick wraps: a drag
    // may go past either end, and the next tick carries on from there.
    if (y > kLoopHeight * h) y = 0;
    moveTo(y);
}

void CreditsLayer::ccTouchesBegan(const TouchSet&, Event*) {
    unschedule(static_cast<SEL_SCHEDULE>(&CreditsLayer::tick));
}

void CreditsLayer::ccTouchesMoved(const TouchSet& touches, Event*) {
    if (touches.empty()) return;
    moveTo(getPosition().y + touches.front()->getDelta().y);
}

void CreditsLayer::ccTouchesEnded(const TouchSet&, Event*) {
    schedule(static_cast<SEL_SCHEDULE>(&CreditsLayer::tick), kTickSeconds);
}
