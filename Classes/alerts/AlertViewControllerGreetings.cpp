// The dialogs that greet the player: the welcome scene before the first tutorial, the daily
// reward ladder and the tickets earned while away. The root scene credits the rewards; these
// only show them.
#include <algorithm>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kDialogFile = "Alerts/questAlerts_optim";
constexpr const char* kWelcomeFile = "Alerts/WelcomeScreen_optim";
constexpr int kLadderFrame = 4;
constexpr int kEarningsFrame = 9;
constexpr int kLastDay = 5;
// The day boxes' size at 960: at 480 the Part's 8 points are about 5 px high, so a caption takes the
// largest size up to this one that still fits its box.
constexpr int kDaySizeLarge = 11;
const engine::Color3B kTitleColour(255, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr const char* kTitleFont = "Fonts/FOO.ttf";
constexpr const char* kTextFont = "Fonts/MyriadPro_Regular.ttf";
constexpr const char* kDayFont = "Fonts/MyriadPro_SemiBold.ttf";

Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

std::string text(engine::Dictionary* data, const char* key) {
    return data ? data->stringForKey(key) : std::string();
}

engine::Menu* addMenu(engine::Node* parent, int z) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    parent->addChild(menu, z);
    return menu;
}

// Where the welcome scene's pieces lie at one window width; `known` is false at widths the scene
// has no layout for, where every piece stays at the origin.
struct WelcomePlaces {
    bool known = false;
    Point top, bottom, board, ok, message;
};

// The OK's centre inside the lower right corner of the board, drawn at `boardScale` about its
// centre, for an OK drawn at `okScale`. The given points put the OK on the board's rim (at 480
// half below it and past its right edge, at 800 and 854 half below it).
Point okInsideBoard(const Point& boardAt, const Size& board, float boardScale, const Size& ok, float okScale) {
    const float right = boardAt.x + board.width * (1 + boardScale) / 2;
    const float bottom = boardAt.y + board.height * (1 - boardScale) / 2;
    const float inset = 24 * okScale;
    return Point(right - okScale * ok.width / 2 - inset, bottom + okScale * ok.height / 2 + inset * 10 / 12);
}

// A backdrop drawn at `scale` about its centre, moved the least from `at` so that it covers the
// window's sides and its top (or bottom) edge: the points given leave a band of the map at the
// foot at 480 (11 px), at both edges at 1280 (5 px), at the right edge at 800 and 854 (2 to 5 px).
Point covering(const Point& at, const Size& art, float scale, const Size& win, bool atTop) {
    const float leftMost = win.width - art.width * (1 + scale) / 2, rightMost = -art.width * (1 - scale) / 2;
    const float x = leftMost <= rightMost ? std::clamp(at.x, leftMost, rightMost) : (win.width - art.width) / 2;
    const float y = atTop ? std::max(at.y, win.height - art.height * (1 + scale) / 2)
                          : std::min(at.y, -art.height * (1 - scale) / 2);
    return Point(x, y);
}

WelcomePlaces welcomePlaces(const Size& win, const Size& top, const Size& bottom, const Size& board,
                            const Size& ok, float backdropScale) {
    const float w = win.width, h = win.height, s = w / 960.0f;
    WelcomePlaces p;
    p.known = true;
    if (w == 960 || w == 1024) {
        p.top = Point(0, h - top.height);
        p.bottom = Point(0, 0);
        p.board = Point(0.4f * w, 0.4f * h - board.height / 2);
        p.ok = okInsideBoard(p.board, board, 1, ok, s);
        p.message = Point(p.board.x + 0.03f * w, p.board.y);
    } else if (w == 1280) {
        p.top = Point(0, h - top.height - 5);
        p.bottom = Point(0, 5);
        p.board = Point(0.45f * w, 0.4f * h - board.height / 2);
        p.ok = okInsideBoard(p.board, board, 1.25f, ok, s);
        p.message = Point(p.board.x - 0.01f * w, p.board.y - 10);
    } else if (w == 854 || w == 800) {
        const float left = (w == 854 ? -0.06f : -0.085f) * top.width;
        p.top = Point(left, h - 0.92f * top.height);
        p.bottom = Point(left, -0.07f * top.height);
        p.board = Point(w / 3, 0.4f * h - board.height / 2);
        p.ok = okInsideBoard(p.board, board, s, ok, s);
        p.message = Point(p.board.x + 0.075f * w, p.board.y + 15);
    } else if (w == 480) {
        p.top = Point(-top.width / 4, h - s * top.height - 34);
        p.bottom = Point(-top.width / 4, -34);
        p.board = Point(0.13f * w, 0.15f * h);
        p.ok = okInsideBoard(p.board, board, s, ok, s);
        p.message = Point((p.board.x + 0.075f * w) / s, p.board.y / s);
    } else {
        return WelcomePlaces{};
    }
    p.top = covering(p.top, top, backdropScale, win, true);
    p.bottom = covering(p.bottom, bottom, backdropScale, win, false);
    return p;
}

// The largest size from kDaySizeLarge down to `size` whose one line is at most `across` wide (and,
// when `tall` is given, at most that high).
int fittedDaySize(const std::string& caption, int size, float across, float tall = 0) {
    for (int k = std::max(size, kDaySizeLarge); k > size; --k) {
        const engine::Size text = engine::Label::create(caption, kDayFont, static_cast<float>(k))->getTextSize();
        if (text.width <= across && (tall <= 0 || text.height <= tall)) return k;
    }
    return size;
}

}  // namespace

// ---- the welcome scene

void AlertViewController::showWelcomeScreenAlert(engine::Dictionary* data) {
    const Size win = windowSize();
    const float s = win.width / 960.0f;
    static const float kBalloonX[] = {0.45f, 0.6f, 0.85f, 0.7f, 0.55f, 0.65f};
    for (int i = 1; i <= 6; ++i) {
        startBallonAnimation(Point(win.width * kBalloonX[i - 1], -100), "Numbers/ballon_" + std::to_string(i) + ".png",
                             i);
    }
    engine::Sprite* character = engine::Sprite::create("Numbers/welcomeScreenChar.png");
    character->setScale(s);
    character->setPosition(Point(win.width / 4, win.height * 0.44f));
    addChild(character);

    int topFrame = 1, bottomFrame = 6;
    if (win.width == 1280) {
        topFrame = 7, bottomFrame = 8;
    } else if (win.width == 1024) {
        topFrame = 9, bottomFrame = 10;
    }
    PlexaCustomSprite* top = createAlertBG(kWelcomeFile, topFrame, false, false);
    PlexaCustomSprite* bottom = createAlertBG(kWelcomeFile, bottomFrame, false, false);
    PlexaCustomSprite* board = createAlertBG(kWelcomeFile, 2, false, false);
    if (win.width == 1280) board->setScale(1.25f);

    engine::MenuItemImage* ok = createMenuItem("Alerts/Alert_Ok.png", "Alerts/Alert_Ok.png", this,
                                               engine::menuSelector(&AlertViewController::okButtonAction));
    ok->setAnchorPoint(Point(0.5f, 0.5f));
    ok->setScale(s);

    const float messageSize = win.width * 0.025f;
    engine::Label* message = engine::Label::create(text(data, "message"), "Arial", messageSize,
                                                   Size(380 * s, 200 * s), engine::TextHAlignment::Left);
    message->setColor(kBlack);
    message->setAnchorPoint(Point(0, 0));
    addChild(message, kLabelZOrder);

    const WelcomePlaces places =
        welcomePlaces(win, top->getContentSize(), bottom->getContentSize(), board->getContentSize(),
                      ok->getContentSize(), top->getScaleX());
    top->setPosition(places.top);
    bottom->setPosition(places.bottom);
    board->setPosition(places.board);
    ok->setPosition(places.ok);
    message->setPosition(places.message);
    if (!places.known) engine::log("AlertViewController: no welcome layout at width %.0f", win.width);

    addMenu(this, 2700)->addChild(ok);
}

// ---- the daily reward

int AlertViewController::dailyRewardForDay(int day) {
    if (day < 1 || day > kLastDay) return 0;
    return day == kLastDay ? 1000 : 500;
}

void AlertViewController::showDailyRewardsAlert(engine::Dictionary* data) {
    const float width = windowSize().width;
    const int day = data ? data->intForKey("dayValue") : 0;
    // A damaged save can hold any day: then no box is today's and no reward is announced.
    const bool known = dailyRewardForDay(day) > 0;
    const int titleSize = width == 480 ? 16 : 22;
    const int daySize = width == 480 ? 8 : 11;
    const int footerSize = width == 480 ? 12 : 17;

    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kLadderFrame, false, false);
    panel->setTag(kPanelTag);
    const Size ps = panel->getContentSize();
    if (auto slot = slotRect(panel, -20, kLadderFrame)) {
        showLabelForQuestDescription("Daily Rewards", panel, kTitleColour, *slot, engine::TextHAlignment::Center,
                                     kTitleFont, titleSize);
    }
    engine::Sprite* ticket = engine::Sprite::create("Alerts/StoreTicket@2x.png");
    ticket->setScale(0.7f);
    ticket->setPosition(Point(ps.width / 2, ps.height * 5.5f / 8));
    panel->addChild(ticket, kLabelZOrder);

    const float labelScale = panelScaleCopy != 0 ? 1 / panelScaleCopy : 1;
    // Tomorrow's box is wider than the others so its caption reads at 480; the row keeps the
    // centre the boxes of one width had, each box stepping on by its own width.
    auto boxFileOf = [&](int k) {
        const bool last = k == kLastDay;
        if (known && k == day) return last ? "Alerts/Today_1.png" : "Alerts/Today.png";
        if (known && k == day + 1) return last ? "Alerts/Tomorrow_1.png" : "Alerts/Tomorrow.png";
        return last ? "Alerts/Empty_Box_Normal.png" : "Alerts/Empty_Box.png";
    };
    // Box k's centre steps on to box k + 1's by 0.9 (0.84 after day 4) of their mean width.
    auto step = [](int k) { return k == 4 ? 0.84f : 0.9f; };
    float widths[kLastDay + 1] = {};
    float standard = 0;
    for (int k = 1; k <= kLastDay; ++k) {
        engine::Sprite* probe = engine::Sprite::create(boxFileOf(k));
        widths[k] = probe ? probe->getContentSize().width : 0;
        if (standard == 0 || (widths[k] > 0 && widths[k] < standard)) standard = widths[k];
    }
    float span = 0, standardSpan = 0;
    for (int k = 1; k < kLastDay; ++k) {
        span += step(k) * (widths[k] + widths[k + 1]) / 2;
        standardSpan += step(k) * standard;
    }
    float x = ps.width / 6 + standardSpan / 2 - (span + (widths[kLastDay] - widths[1]) / 2) / 2;
    int todaysReward = 0;
    for (int k = 1; k <= kLastDay; ++k) {
        const bool last = k == kLastDay;
        std::string caption = "Day " + std::to_string(k);
        std::string boxFile = last ? "Alerts/Empty_Box_Normal.png" : "Alerts/Empty_Box.png";
        std::string mark;
        float factor = 3.5f;
        bool paid = false;
        if (known && k == day) {
            caption = "Today";
            boxFile = last ? "Alerts/Today_1.png" : "Alerts/Today.png";
            mark = "Alerts/Check_Mark.png";
            todaysReward = dailyRewardForDay(k);
            factor = last ? 4 : 3.5f;
            paid = true;
        } else if (known && k == day + 1) {
            caption = "Tomorrow";
            boxFile = last ? "Alerts/Tomorrow_1.png" : "Alerts/Tomorrow.png";
            mark = "Alerts/ticketsIconForQuest.png";
            factor = last ? 4 : 3.5f;
        } else if (known ? k < day : day > kLastDay) {
            mark = "Alerts/ticketsIconForQuest.png";
            paid = true;
        } else {
            mark = "Alerts/Question_Mark.png";
        }

        engine::Sprite* box = engine::Sprite::create(boxFile);
        const Size bs = box->getContentSize();
        box->setPosition(Point(x, ps.height * 9 / 32));
        panel->addChild(box, 16 - k);
        if (k < kLastDay) x += step(k) * (bs.width + widths[k + 1]) / 2;

        // The label is drawn at labelScale over its box: its text must fit the box's 7/8 on screen.
        const float across = bs.width * 7 / 8 / labelScale;
        engine::Label* dayLabel = createLabel(caption, kDayFont, fittedDaySize(caption, daySize, across),
                                              Size(bs.width * 7 / 8, bs.height / 4),
                                              kBlack, engine::TextHAlignment::Center);
        if (engine::Texture2D* texture = dayLabel->getTexture()) texture->setAliasTexParameters();
        dayLabel->setPosition(Point(factor * bs.width / 8, bs.height * 0.7f));
        dayLabel->setScale(labelScale);
        box->addChild(dayLabel, 10);
        if (paid) {
            const std::string reward = std::string("x").append(std::to_string(dailyRewardForDay(k)));
            // Under the mark, in the band between its foot and the box's: a larger amount at the
            // Part's bs.height / 4 stood on the mark.
            engine::Sprite* probe = engine::Sprite::create(mark);
            const float markFoot = bs.height / 2 - (probe ? probe->getContentSize().height * 0.7f / 2 : 0);
            const float amountY = markFoot > bs.height / 8 ? markFoot / 2 : bs.height / 4;
            const float tall = markFoot > bs.height / 8 ? (markFoot - 2) / labelScale : 0;
            engine::Label* amount =
                createLabel(reward, kDayFont, fittedDaySize(reward, daySize, across, tall),
                            Size(bs.width * 7 / 8, bs.height / 4), kBlack, engine::TextHAlignment::Center);
            amount->setPosition(Point(bs.width * 3.5f / 8, amountY));
            amount->setScale(labelScale);
            box->addChild(amount, 2510);
        }
        engine::Sprite* markSprite = engine::Sprite::create(mark);
        markSprite->setScale(0.7f);
        markSprite->setPosition(Point(bs.width * 3.5f / 8, paid ? bs.height / 2 : bs.height / 2.5f));
        box->addChild(markSprite, 2500);
    }

    if (known) {
        if (auto slot = slotRect(panel, -39, kLadderFrame)) {
            showLabelForQuestDescription("Today's reward is " + std::to_string(todaysReward) + " tickets", panel,
                                         kWhite, *slot, engine::TextHAlignment::Center, kTextFont, footerSize);
        }
    } else {
        engine::log("AlertViewController: daily reward for day %d", day);
    }
    engine::Menu* menu = addMenu(panel, kMenuZOrder);
    addFootButton(menu, "Alerts/Alert_Ok.png", ps.width / 2, 8,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), nullptr);
    panel->setScale(panelScaleCopy);
}

// ---- the earnings while away

void AlertViewController::showOfflineEarningsAlert(engine::Dictionary* data) {
    const float width = windowSize().width;
    const bool large = width == 1024 || width == 1280;
    const int titleSize = width == 480 ? 15 : (large ? 28 : 18);
    const int bodySize = width == 480 ? 30 : static_cast<int>(width / 32);
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kEarningsFrame, false, false);
    panel->setTag(kPanelTag);

    if (auto slot = slotRect(panel, -69, kEarningsFrame)) {
        RectVal title = *slot;
        if (large) {
            title = RectVal(slot->x - 200, slot->y - 25, slot->width + 400, slot->height + 50);
        } else if (width == 960) {
            title = RectVal(slot->x - 150, slot->y - 25, slot->width + 300, slot->height + 50);
        } else if (width == 800 || width == 854) {
            // The slot as it stands holds "While You Were" only: the line widens about its middle.
            title = RectVal(slot->x - 150, slot->y - 5, slot->width + 300, slot->height);
        } else {
            title = RectVal(slot->x, slot->y - 5, slot->width, slot->height);
        }
        showLabelForQuestDescription("While You Were Away...", panel, kTitleColour, title,
                                     engine::TextHAlignment::Center, kTitleFont, titleSize);
    }
    if (auto slot = slotRect(panel, -41, kEarningsFrame)) {
        engine::Sprite* picture = engine::Sprite::create("Alerts/ticketFall.png");
        picture->setPosition(Point(slot->x + slot->width / 2.0f + 70,
                                   panel->getContentSize().height - slot->y - slot->height / 2.0f));
        panel->addChild(picture, 2502);
    }
    auto shifted = [](const RectVal& slot, int right) {
        return RectVal(slot.x + right, slot.y, slot.width, slot.height);
    };
    if (auto slot = slotRect(panel, -40, kEarningsFrame)) {
        showLabel("Hey there! You have", panel, kWhite, shifted(*slot, 10), engine::TextHAlignment::Center,
                  kTextFont, 30);
    }
    if (auto slot = slotRect(panel, -43, kEarningsFrame)) {
        showLabel(text(data, "messageBody"), panel, kWhite, shifted(*slot, 10), engine::TextHAlignment::Left,
                  kTextFont, bodySize);
    }
    if (auto slot = slotRect(panel, -42, kEarningsFrame)) {
        showLabel(text(data, "offLineBananas"), panel, kWhite, shifted(*slot, -45), engine::TextHAlignment::Right,
                  kTextFont, 40);
    }
    engine::Menu* menu = addMenu(panel, kMenuZOrder);
    addFootButton(menu, "Alerts/Alert_Ok.png", panel->getContentSize().width / 2, 10,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), nullptr);
}
