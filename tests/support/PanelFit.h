#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/app/Director.h"
#include "engine/base/Rect.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

// Whether a screen's texts and buttons stand where a player can read and press them: each text
// inside its box, its panel and the window, clear of the other texts and of the buttons it does not
// caption; each button inside its panel and the window. The findings read as sentences.
namespace panelfit {

// The node's content rectangle in window coordinates.
inline engine::Rect boxOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point a = node->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Where a label's glyphs lie in the window: its laid-out text placed in its box by its alignment.
inline engine::Rect textOf(const engine::Label* label) {
    const engine::Size box = label->getContentSize(), text = label->getTextSize();
    float x = (box.width - text.width) / 2, y = (box.height - text.height) / 2;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::Left) x = 0;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::Right) x = box.width - text.width;
    if (label->getVerticalAlignment() == engine::TextVAlignment::Top) y = box.height - text.height;
    if (label->getVerticalAlignment() == engine::TextVAlignment::Bottom) y = 0;
    const engine::Point a = label->convertToWorldSpace(engine::Point(x, y));
    const engine::Point b = label->convertToWorldSpace(engine::Point(x + text.width, y + text.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

inline bool within(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMinY() >= outer.getMinY() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Two rectangles sharing more than a sliver (antialiased edges and line spacing may touch).
inline bool overlap(const engine::Rect& a, const engine::Rect& b, float sliver = 2.0f) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > sliver && h > sliver;
}

inline bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

inline bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

inline bool descends(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

inline std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.getMinX()) << "," << std::lround(r.getMinY()) << ")-(" << std::lround(r.getMaxX())
        << "," << std::lround(r.getMaxY()) << ")";
    return out.str();
}

inline std::string name(const engine::Label* label) {
    std::string text = label->getString();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "\"" + text + "\"";
}

// What a node draws, in window coordinates: the pixels that change when it is hidden (a picture's
// box may hold transparent margins). Draws the scene a few times without moving time; an empty rectangle
// when the node draws nothing.
inline engine::Rect drawnBox(engine::Node* node) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    director->drawScene();
    SDL_Surface* with = renderer->readPixels();
    // What changes from one draw to the next by itself (a spinner) is not the node's.
    director->drawScene();
    SDL_Surface* again = renderer->readPixels();
    const bool visible = node->isVisible();
    node->setVisible(false);
    director->drawScene();
    SDL_Surface* without = renderer->readPixels();
    node->setVisible(visible);
    director->drawScene();
    engine::Rect box;
    if (with && again && without && with->w == without->w && with->h == without->h && again->w == with->w &&
        again->h == with->h) {
        int left = with->w, right = -1, top = with->h, bottom = -1;
        for (int y = 0; y < with->h; ++y) {
            const auto* a = static_cast<const Uint32*>(with->pixels) + y * (with->pitch / 4);
            const auto* b = static_cast<const Uint32*>(without->pixels) + y * (without->pitch / 4);
            const auto* c = static_cast<const Uint32*>(again->pixels) + y * (again->pitch / 4);
            for (int x = 0; x < with->w; ++x) {
                if (a[x] == b[x] || a[x] != c[x]) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Rows count from the top in the picture, from the bottom in the window.
        if (right >= left)
            box = engine::Rect(static_cast<float>(left), static_cast<float>(with->h - 1 - bottom),
                               static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1));
    }
    if (with) SDL_FreeSurface(with);
    if (again) SDL_FreeSurface(again);
    if (without) SDL_FreeSurface(without);
    return box;
}

struct Found {
    std::vector<engine::Label*> labels;
    std::vector<engine::MenuItem*> buttons;
};

// The shown, non-blank labels and the shown buttons under `root`.
inline void collect(engine::Node* root, Found& found) {
    for (engine::Node* child : root->getChildren()) {
        if (!shown(child)) continue;
        if (auto* label = dynamic_cast<engine::Label*>(child); label && !blank(label->getString()))
            found.labels.push_back(label);
        if (auto* button = dynamic_cast<engine::MenuItem*>(child)) found.buttons.push_back(button);
        collect(child, found);
    }
}

struct Screen {
    engine::Rect panel;   // what the texts and buttons must lie on
    engine::Rect window;  // the window
    // Buttons that stand beside the panel by design (they only have to lie inside the window).
    std::vector<const engine::Node*> beside;
    // A button's box where its picture's own box is larger than what it draws (its drawn part).
    std::vector<std::pair<const engine::MenuItem*, engine::Rect>> drawn;
    // The frame's rim in window pixels, where the panel's picture has one: buttons stand inside it.
    float rim = 0;
    // Pictures that no text may stand on (icons beside a number).
    std::vector<const engine::Node*> clear;
    // What each measured text draws: a line its box cuts off or a picture covers draws nothing.
    std::vector<std::pair<const engine::Label*, engine::Rect>> inked;
};

// Each button's drawn part, for the checks below.
inline void measureButtons(const Found& found, Screen& screen) {
    for (engine::MenuItem* button : found.buttons) {
        const engine::Rect box = drawnBox(button);
        if (box.size.width > 0 && box.size.height > 0) screen.drawn.emplace_back(button, box);
    }
}

// What each text draws, for the checks below.
inline void measureTexts(const Found& found, Screen& screen) {
    for (engine::Label* label : found.labels) screen.inked.emplace_back(label, drawnBox(label));
}

// The lines of a text that the window does not show, where its drawn part was measured: a wrapped
// word its box cuts off, or one a picture over it hides. The last line shown draws at least a
// third of a line's height (its glyphs fill less than the line: the space above capitals and below
// descenders), the lines above it whole lines.
inline std::string hiddenPart(const engine::Label* label, const Screen& screen) {
    const auto it = std::find_if(screen.inked.begin(), screen.inked.end(),
                                 [label](const auto& entry) { return entry.first == label; });
    if (it == screen.inked.end()) return {};
    const engine::Rect& drawn = it->second;
    const engine::Rect text = textOf(label);
    // What lies beyond the window (a card on another page) is judged by where it stands, not by what it draws.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!within(text, engine::Rect(0, 0, win.width, win.height))) return {};
    const int lines = std::max(1, label->getLineCount());
    const float line = text.size.height / static_cast<float>(lines);
    if (drawn.size.width <= 0 || drawn.size.height <= 0) return " draws nowhere in the window";
    const int seen =
        std::clamp(1 + static_cast<int>(std::floor((drawn.size.height - 0.3f * line) / line)), 1, lines);
    if (seen < lines) return " shows " + std::to_string(seen) + " of its " + std::to_string(lines) + " lines";
    if (drawn.size.width < 0.8f * text.size.width - line / 2)
        return " shows " + std::to_string(std::lround(drawn.size.width)) + " of its " +
               std::to_string(std::lround(text.size.width)) + " px wide line";
    return {};
}

// What is wrong with the texts and buttons of `found` on `screen`; empty when nothing is.
inline std::vector<std::string> faults(const Found& found, const Screen& screen) {
    std::vector<std::string> out;
    auto buttonBox = [&](const engine::MenuItem* button) {
        for (const auto& [which, box] : screen.drawn)
            if (which == button) return box;
        return boxOf(button);
    };
    for (engine::Label* label : found.labels) {
        const engine::Rect text = textOf(label);
        const engine::Size box = label->getContentSize(), extent = label->getTextSize();
        if (extent.width > box.width + 1 || extent.height > box.height + 1)
            out.push_back(name(label) + " runs over its box");
        else if (const std::string part = hiddenPart(label, screen); !part.empty())
            out.push_back(name(label) + " at " + describe(text) + part);
        if (!within(text, screen.panel)) out.push_back(name(label) + " at " + describe(text) + " leaves its panel " + describe(screen.panel));
        if (!within(text, screen.window)) out.push_back(name(label) + " at " + describe(text) + " leaves the window");
        for (engine::Label* other : found.labels)
            if (other < label && overlap(textOf(other), text))
                out.push_back(name(label) + " at " + describe(text) + " overlaps " + name(other) + " at " +
                              describe(textOf(other)));
        for (const engine::Node* picture : screen.clear)
            if (shown(picture) && overlap(boxOf(picture), text))
                out.push_back(name(label) + " at " + describe(text) + " stands on a picture at " + describe(boxOf(picture)));
        for (engine::MenuItem* button : found.buttons) {
            if (descends(label, button)) continue;
            const engine::Rect pressed = buttonBox(button);
            // A caption lies wholly on its button; a text half under one is hidden by it.
            if (overlap(pressed, text) && !within(text, pressed))
                out.push_back(name(label) + " at " + describe(text) + " is half under a button at " + describe(pressed));
        }
    }
    for (engine::MenuItem* button : found.buttons) {
        const engine::Rect pressed = buttonBox(button);
        const bool beside = std::find(screen.beside.begin(), screen.beside.end(), button) != screen.beside.end();
        if (!beside && !within(pressed, screen.panel))
            out.push_back("a button at " + describe(pressed) + " leaves its panel " + describe(screen.panel));
        const engine::Rect inner(screen.panel.origin.x + screen.rim, screen.panel.origin.y + screen.rim,
                                 screen.panel.size.width - 2 * screen.rim, screen.panel.size.height - 2 * screen.rim);
        if (!beside && screen.rim > 0 && within(pressed, screen.panel) && !within(pressed, inner))
            out.push_back("a button at " + describe(pressed) + " stands on its frame's rim " + describe(inner));
        if (!within(pressed, screen.window)) out.push_back("a button at " + describe(pressed) + " leaves the window");
        // Two buttons that touch read as one bar, and a thumb on the seam presses either.
        for (engine::MenuItem* other : found.buttons) {
            if (other >= button || descends(other, button) || descends(button, other)) continue;
            const engine::Rect near = buttonBox(other);
            const engine::Rect grown(near.origin.x - 3, near.origin.y - 3, near.size.width + 6, near.size.height + 6);
            if (overlap(grown, pressed, 0.0f))
                out.push_back("a button at " + describe(pressed) + " touches a button at " + describe(near));
        }
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

}  // namespace panelfit
