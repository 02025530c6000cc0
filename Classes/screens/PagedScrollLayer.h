#pragma once

#include "engine/base/Point.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Array;
}

class PagedScrollLayer;

// Listener of a paged scroll layer (no screen sets one).
class PagedScrollLayerDelegate {
  public:
    virtual ~PagedScrollLayerDelegate() = default;
    virtual void scrollLayerScrollingStarted(PagedScrollLayer* sender) = 0;
    virtual void scrollLayerScrolledToPageNumber(PagedScrollLayer* sender, unsigned int page) = 0;
};

// A vertically paged scroll layer, always the child of a TkBaseScrollLayer viewport: an ordered
// array of page layers that follows a finger up and down and glides to a page when it lifts.
// Pages run upward: page p shows with the layer raised p page steps. The touch handler sits one
// ahead of the menus and swallows nothing, so the cards under the finger still see every touch
// until sliding starts and steals it from them.
class PagedScrollLayer : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -129;
    static constexpr float kDragSlop = 5.0f;
    static constexpr float kDampingDivisor = 290.0f;
    static constexpr float kGlideSeconds = 0.3f;

    static PagedScrollLayer* create();
    // A layer initialised with the pages (screens 0), or null.
    static PagedScrollLayer* nodeWithLayers(engine::Array* layers, int widthOffset);

    PagedScrollLayer();
    ~PagedScrollLayer() override;

    // screens >= 1 is the page count; otherwise one page per two layers (a row of two cards).
    bool initWithLayers(engine::Array* layers, int widthOffset, int screens);
    void updatePages();

    void selectPage(unsigned int page);
    void moveToPage(unsigned int page);
    void moveToPageEnded();
    void addPage(engine::Layer* page, unsigned int index);
    void addPage(engine::Layer* page);
    void removePage(engine::Layer* page);
    void removePageWithNumber(unsigned int page);

    void claimTouch(engine::Touch* touch);
    void cancelAndStoleTouch(engine::Touch* touch, engine::Event* event);

    engine::Point positionForPageWithNumber(unsigned int page) const;
    unsigned int pageNumberForPosition(const engine::Point& position) const;
    unsigned int getTotalScreens() const;
    float pageStep() const { return contentSize_.height - pagesWidthOffset; }
    int getPageCount() const { return pageCount; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void registerWithTouchDispatcher() override;

    virtual PagedScrollLayerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(PagedScrollLayerDelegate* value) { delegate = value; }
    virtual float getMinimumTouchLengthToSlide() const { return minimumTouchLengthToSlide; }
    virtual void setMinimumTouchLengthToSlide(float value) { minimumTouchLengthToSlide = value; }
    virtual float getMinimumTouchLengthToChangePage() const { return minimumTouchLengthToChangePage; }
    virtual void setMinimumTouchLengthToChangePage(float value) { minimumTouchLengthToChangePage = value; }
    virtual bool getStealTouches() const { return stealTouches; }
    virtual void setStealTouches(bool value) { stealTouches = value; }
    virtual bool getShowPagesIndicator() const { return showPagesIndicator; }
    virtual void setShowPagesIndicator(bool value) { showPagesIndicator = value; }
    virtual engine::Point getPagesIndicatorPosition() const { return pagesIndicatorPosition; }
    virtual void setPagesIndicatorPosition(const engine::Point& value) { pagesIndicatorPosition = value; }
    virtual unsigned int getCurrentScreen() const { return currentScreen; }
    virtual float getPagesWidthOffset() const { return pagesWidthOffset; }
    virtual void setPagesWidthOffset(float value) { pagesWidthOffset = value; }
    virtual float getMarginOffset() const { return marginOffset; }
    virtual void setMarginOffset(float value) { marginOffset = value; }
    virtual engine::Array* getPages() const { return pages; }

    // Leaving the shop or ship state: the layer stops following its touch.
    void clearTrackedTouch() { trackedTouch = nullptr; }
    bool hasTrackedTouch() const { return trackedTouch != nullptr; }
    bool isSliding() const { return slideState == 1; }

  private:
    unsigned int pageLayerCount() const;

    PagedScrollLayerDelegate* delegate = nullptr;
    float minimumTouchLengthToSlide = 1.0f;
    float minimumTouchLengthToChangePage = 1.0f;
    bool stealTouches = true;
    bool showPagesIndicator = false;
    engine::Point pagesIndicatorPosition;
    unsigned int currentScreen = 0;
    float pagesWidthOffset = 0;
    float marginOffset = 290.0f;
    engine::Array* pages = nullptr;  // retained
    float swipeStartY = 0;
    int slideState = 0;
    bool stealingTouch = false;
    int pageCount = 0;
    engine::Touch* trackedTouch = nullptr;  // not owned
    bool touchAccepted = false;
};
