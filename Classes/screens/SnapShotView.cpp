#include "screens/SnapShotView.h"

namespace {
SnapShotView* instance = nullptr;
}

SnapShotView* SnapShotView::getInstance() {
    if (!instance) {
        instance = new SnapShotView();
        instance->init();
    }
    return instance;
}

void SnapShotView::destroyInstance() {
    SnapShotView* view = instance;
    instance = nullptr;
    if (view) view->release();
}

bool SnapShotView::exists() { return instance != nullptr; }
