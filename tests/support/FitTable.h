#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/text/Label.h"
#include "support/PanelFit.h"

// The shared part of the screen tables built on PanelFit: a row opens a screen and says on what its
// texts and buttons must lie; the table then measures what it finds there and reports each fault.
namespace fittable {

using Size2 = std::pair<int, int>;

inline engine::Rect window() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return engine::Rect(0, 0, win.width, win.height);
}

// What a row opened: the node whose texts and buttons count, and the screen they must fit.
struct Opened {
    Opened() { screen.window = window(); }
    engine::Node* root = nullptr;
    panelfit::Screen screen;
    // The texts that count, where not every text under the root does.
    std::vector<engine::Label*> only;
};

// The row's texts and buttons lie on `panel`; those under `root` count (the panel's own when null).
inline void onPanel(Opened& opened, engine::Node* panel, engine::Node* root = nullptr) {
    ASSERT_NE(panel, nullptr) << "no panel";
    opened.root = root ? root : panel;
    opened.screen.panel = panelfit::boxOf(panel);
}

// The row's screen is the whole window: the texts and buttons under `root` lie in it.
inline void onWindow(Opened& opened, engine::Node* root) {
    opened.root = root;
    opened.screen.panel = window();
}

struct Expect {
    bool texts = true;     // the screen has texts (or has none)
    bool buttons = false;  // the screen must show a button
};

// The panel inside the window, the texts and buttons found as the row expects, and no fault.
inline void check(Opened& opened, const Expect& expect = {}) {
    ASSERT_NE(opened.root, nullptr) << "the row opened nothing";
    EXPECT_TRUE(panelfit::within(opened.screen.panel, opened.screen.window))
        << "the panel " << panelfit::describe(opened.screen.panel) << " leaves the window";
    panelfit::Found found;
    panelfit::collect(opened.root, found);
    if (!opened.only.empty()) found.labels = opened.only;
    EXPECT_EQ(found.labels.empty(), !expect.texts) << found.labels.size() << " texts found";
    if (expect.buttons) {
        EXPECT_FALSE(found.buttons.empty()) << "no button found";
    }
    panelfit::measureButtons(found, opened.screen);
    panelfit::measureTexts(found, opened.screen);
    const std::vector<std::string> faults = panelfit::faults(found, opened.screen);
    EXPECT_TRUE(faults.empty()) << panelfit::joined(faults);
}

// A case's name: the row's, '-' read as '_', then the window's width ("score_card_480").
inline std::string caseName(std::string row, int width) {
    for (char& c : row)
        if (c == '-') c = '_';
    return row + "_" + std::to_string(width);
}

// The three window sizes every table runs at.
inline auto sizes() { return ::testing::Values(Size2{480, 320}, Size2{960, 640}, Size2{1280, 800}); }

}  // namespace fittable
