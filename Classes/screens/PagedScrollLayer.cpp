/*
 * Scrolls a column of pages vertically by moving the layer that holds them, and settles on one
 * page when the finger lifts. A touch passes from began through moved to ended, with
 * `trackedTouch` naming the one finger that counts and `slideState` telling whether it has become
 * a slide. `currentScreen` is the page the layer rests on or is gliding to, and positions during a
 * swipe are measured from it. Once a slide starts, the touch can be taken from the other handlers.
 * The delegate hears of the start of a slide and of the end of each completed glide.
 */
#include "screens/PagedScrollLayer.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Rect.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "map/TouchRecord.h"
#include "screens/TkShop.h"

namespace {
// Lets a running glide be found and stopped without touching other actions on the layer.
constexpr int kGlideActionTag = 0x5c401;
}

PagedScrollLayer* PagedScrollLayer::create() {
    auto* layer = new PagedScrollLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

PagedScrollLayer* PagedScrollLayer::nodeWithLayers(engine::Array* layers, int widthOffset) {
    auto* layer = new PagedScrollLayer();
    if (!layer->initWithLayers(layers, widthOffset, 0)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PagedScrollLayer::PagedScrollLayer() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
}

PagedScrollLayer::~PagedScrollLayer() {
    engine::safeRelease(pages);
    delegate = nullptr;
}

bool PagedScrollLayer::initWithLayers(engine::Array* layers, int widthOffset, int screens) {
    if (!engine::Layer::init() || !layers || layers->count() == 0) return false;
    setTouchEnabled(true);
    stealTouches = true;
    minimumTouchLengthToSlide = 1.0f;
    minimumTouchLengthToChangePage = 1.0f;
    marginOffset = 290.0f;
    showPagesIndicator = true;
    pagesIndicatorPosition =
        engine::Point(contentSize_.width * 0.5f, std::ceil(contentSize_.height * 0.125f));
    currentScreen = 0;
    pagesWidthOffset = static_cast<float>(widthOffset);
    engine::assignRetained(pages, layers);
    const int n = static_cast<int>(layers->count());
    // Without an explicit count, two layers make one screen, rounded up: 5 layers give 2 + 1 = 3.
    pageCount = screens >= 1 ? screens : n / 2 + n % 2;
    updatePages();
    return true;
}

void PagedScrollLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

unsigned int PagedScrollLayer::pageLayerCount() const {
    return pages ? static_cast<unsigned int>(pages->count()) : 0u;
}

// Can be repeated after every change: a page that already has a parent is not added again. Where
// the pages stand is not decided here.
void PagedScrollLayer::updatePages() {
    for (unsigned int i = 0; i < pageLayerCount(); ++i) {
        auto* page = dynamic_cast<engine::Node*>(pages->objectAtIndex(i));
        if (!page) continue;
        page->setAnchorPoint(engine::Point(0, 0));
        if (!page->getParent()) addChild(page);
    }
}

engine::Point PagedScrollLayer::positionForPageWithNumber(unsigned int page) const {
    return engine::Point(getPositionX(), static_cast<float>(page) * pageStep());
}

// Ignores its argument and reads the layer's own position, so a caller asking about another
// position must move the layer there first. It rounds to the nearest page with halves going down:
// 2.6 steps give 3, 2.5 give 2.
unsigned int PagedScrollLayer::pageNumberForPosition(const engine::Point&) const {
    const float step = pageStep();
    const float f = step != 0 ? getPositionY() / step : 0;
    float p = std::ceil(f);
    if (p - f >= 0.5f) p -= 1;
    if (p > static_cast<float>(pageCount - 1)) p = static_cast<float>(pageCount - 1);
    // Comes after the upper limit because a `pageCount` of 0 makes that limit -1, which must not
    // reach the unsigned result.
    if (p < 0) p = 0;
    return static_cast<unsigned int>(p);
}

unsigned int PagedScrollLayer::getTotalScreens() const {
    const unsigned int n = pageLayerCount();
    return n / 2 + n % 2;
}

// Jumps without a glide, and so without telling the delegate.
void PagedScrollLayer::selectPage(unsigned int page) {
    if (page >= pageLayerCount()) return;
    stopActionByTag(kGlideActionTag);
    setPosition(positionForPageWithNumber(page));
    currentScreen = page;
}

void PagedScrollLayer::moveToPage(unsigned int page) {
    if (page >= pageLayerCount()) return;
    // Changed before the glide arrives, so a touch during the glide already counts from the target
    // page.
    currentScreen = page;
    // An earlier glide would pull against the new one and report its own end to the delegate.
    stopActionByTag(kGlideActionTag);
    engine::Action* glide =
        engine::Sequence::create(engine::MoveTo::create(kGlideSeconds, positionForPageWithNumber(page)),
                                 engine::CallFunc::create([this] { moveToPageEnded(); }));
    glide->setTag(kGlideActionTag);
    runAction(glide);
}

void PagedScrollLayer::moveToPageEnded() {
    if (delegate) delegate->scrollLayerScrolledToPageNumber(this, currentScreen);
}

void PagedScrollLayer::addPage(engine::Layer* page, unsigned int index) {
    if (!page) return;
    if (!pages) pages = engine::Array::createRetained();
    if (index > pageLayerCount()) index = pageLayerCount();
    pages->insertObject(page, index);
    updatePages();
    // The page number stays, but the glide still runs and the delegate is told at its end.
    moveToPage(currentScreen);
}

void PagedScrollLayer::addPage(engine::Layer* page) { addPage(page, pageLayerCount()); }

void PagedScrollLayer::removePage(engine::Layer* page) {
    if (!page || !pages) return;
    page->retain();  // the array may hold the last reference
    pages->removeObject(page);
    removeChild(page, true);
    page->release();
    updatePages();
    const unsigned int n = pageLayerCount();
    // Removing one of 3 pages while on page 2 leaves 2 pages, so the current one becomes 1. With
    // no page left, `moveToPage` returns at once.
    if (n > 0 && currentScreen > n - 1) currentScreen = n - 1;
    moveToPage(currentScreen);
}

void PagedScrollLayer::removePageWithNumber(unsigned int page) {
    if (page >= pageLayerCount()) return;
    removePage(dynamic_cast<engine::Layer*>(pages->objectAtIndex(page)));
}

void PagedScrollLayer::claimTouch(engine::Touch* touch) {
    engine::TargetedTouchHandler* handler =
        engine::Director::getInstance()->getTouchDispatcher()->findHandler(this);
    if (handler) handler->claim(touch);
}

void PagedScrollLayer::cancelAndStoleTouch(engine::Touch* touch, engine::Event* event) {
    engine::TouchSet set{touch};
    // The cancellation sent here can come back to this layer. The flag makes `ccTouchCancelled`
    // ignore it; otherwise the layer would drop the finger it is tracking and jump back to the
    // current page.
    stealingTouch = true;
    engine::Director::getInstance()->getTouchDispatcher()->touchesCancelled(set, event);
    stealingTouch = false;
    claimTouch(touch);
}

bool PagedScrollLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Point p = touch->getLocation();
    // The viewport is tested where it is drawn: in the space of its own parent (the shop, or the
    // ship screen's list placed and scaled otherwise).
    engine::Node* viewport = getParent();
    engine::Node* viewportParent = viewport ? viewport->getParent() : nullptr;
    bool inside = false;
    if (viewportParent) {
        const engine::Rect rect(viewport->getPosition(), viewport->getContentSize());
        inside = rect.containsPoint(viewportParent->convertToNodeSpace(p));
    }
    if (!inside) {
        touchAccepted = false;
        trackedTouch = nullptr;
        return false;
    }
    // A second finger does not replace the tracked one, and its moves are ignored later. While the
    // shop is busy no swipe starts.
    if (!trackedTouch && !TkShop::getInstance()->isBusy()) {
        trackedTouch = touch;
        touchAccepted = true;
        TouchRecord::store(touch);
        swipeStartY = p.y;
        slideState = 0;
        return true;
    }
    return touchAccepted;
}

void PagedScrollLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch != trackedTouch || !touchAccepted) return;
    // Until the shared drag flag is set, the finger must leave the slop around the recorded start
    // on at least one axis, so a slightly unsteady tap does not move the list.
    if (!TouchRecord::dragEvent) {
        if (!TouchRecord::prevTouch) return;
        const engine::Point start = TouchRecord::prevTouch->getLocationInView();
        const engine::Point now = touch->getLocationInView();
        if (std::fabs(now.x - start.x) <= kDragSlop && std::fabs(now.y - start.y) <= kDragSlop) return;
        TouchRecord::dragEvent = true;
    }
    const engine::Point p = touch->getLocation();
    if (slideState == 0) {
        if (std::fabs(p.y - swipeStartY) >= minimumTouchLengthToSlide) {
            slideState = 1;
            // Measured anew from here, so the layer does not jump by the distance spent on passing
            // the thresholds.
            swipeStartY = p.y;
            if (stealTouches) cancelAndStoleTouch(touch, event);
            if (delegate) delegate->scrollLayerScrollingStarted(this);
        }
        if (slideState == 0) return;
    }
    const float step = pageStep();
    // Built from the page's resting place and the whole finger travel, not from the last position,
    // so damping in one move does not add up in the next.
    const float desiredY = static_cast<float>(currentScreen) * step + p.y - swipeStartY;
    const engine::Point here = getPosition();
    // The layer is moved only for the lookup, which reads its real position, and is put back
    // straight after.
    setPosition(engine::Point(here.x, desiredY));
    const unsigned int page = pageNumberForPosition(getPosition());
    setPosition(here);
    float offset = desiredY - static_cast<float>(page) * step;
    const unsigned int n = pageLayerCount();
    if ((page == 0 && offset > 0) || (n > 0 && page == n - 1 && offset < 0)) {
        // Keeps only `marginOffset / kDampingDivisor` of the distance from the page: an offset of
        // 40 ends as 40 * 290 / `kDampingDivisor`. In the other branch the zero lets the layer
        // follow the finger exactly.
        offset -= marginOffset * offset / kDampingDivisor;
    } else {
        offset = 0;
    }
    setPosition(engine::Point(here.x, desiredY - offset));
}

void PagedScrollLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch != trackedTouch) return;
    trackedTouch = nullptr;
    if (!touchAccepted) return;
    touchAccepted = false;
    const engine::Point p = touch->getLocation();
    unsigned int page = currentScreen;
    const float delta = p.y - swipeStartY;
    if (std::fabs(delta) >= minimumTouchLengthToChangePage) {
        // Taken from where the layer stands now, so a long drag can land several pages from where
        // it began.
        page = pageNumberForPosition(getPosition());
        const int pg = static_cast<int>(page);
        if (delta < 0 && pg >= 1 && pg < pageCount - 1) {
            page -= 1;
        } else if (delta > 0 && pg < pageCount - 2) {
            page += 1;
        }
    }
    // Runs even when the page has not changed, to bring a slightly shifted layer back to rest.
    moveToPage(page);
    TouchRecord::clear();
}

void PagedScrollLayer::ccTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (stealingTouch) return;
    if (touch != trackedTouch) return;
    trackedTouch = nullptr;
    selectPage(currentScreen);
}
