#pragma once

#include "engine/nodes/Layer.h"

// A vertically paged scroll layer: the shop's tab column and item grid, the ship's part list.
// For now it only keeps the page it was asked to rest on; the pages and the finger following
// come with the shop's lists.
class PagedScrollLayer : public engine::Layer {
public:
    static PagedScrollLayer* create();

    void selectPage(unsigned int page) { currentScreen = page; }
    virtual unsigned int getCurrentScreen() const { return currentScreen; }

private:
    unsigned int currentScreen = 0;
};
