// The completion page of a quest, which pays its reward once by OK or Share, and the reward row it
// shares with the description.
#include <algorithm>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "layout/PlexaCustomSprite.h"
#include "net/FacebookHandler.h"
#include "net/JavaBridge.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "screens/UILayer.h"

using engine::Point;
using engine::Size;

namespace {

// Builds the completion page of a quest on a framed panel, then pays the reward through OK or
// Share. questCompletedAlert fills the text slots, stands the character in its corner, has
// designRewardScreen lay out the amounts and hangs both buttons below. The buttons share one
// payload dictionary with the message and the quest. completedQuest is the shared state: the page
// retains the quest there, and payQuest credits a payload only while its quest is that one. The
// reward row also serves the level-up dialog, at other heights.
constexpr const char* kQuestFile = "Alerts/questAlerts_optim";
constexpr const char* kPlainFont = "Fonts/MyriadPro_Regular.ttf";
constexpr const char* kHeadFont = "Fonts/FOO.ttf";
constexpr const char* kNumberFont = "AboutUs/CooperBlackStd.ttf";
// The foot buttons rest under the reward amounts, their lower edge clear of the frame's rim.
constexpr float kFootButtonScale = 0.75f;
constexpr float kFootY = 15;
// The corner left of the reward row and OK that the character fills, inside the frame's rim.
constexpr float kCharacterInset = 16;
const Size kCharacterCorner(80, 200);
// Above 480, where the rim's bevel is more than a pixel or two, the foot buttons stand a little
// higher and smaller, clear of the bevel and under the reward row's pictures (Share under XP's).
float footButtonScale(float width) { return width > 480 ? 0.58f : kFootButtonScale; }
// Half a rim (a fortieth of the frame's smaller side) above the rim's inner edge.
float footY(float width, const Size& frame) {
    // For a frame of 800 by 400 the rim is 10 thick, so the height is 1.5 * 400 / 40 + 0.5 = 15.5.
    // At 480 and below the fixed kFootY is used.
    return width > 480 ? 1.5f * std::min(frame.width, frame.height) / 40 + 0.5f : kFootY;
}
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kWhite(255, 255, 255);

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

// ---- completion page

void AlertViewController::questCompletedAlert(engine::Ref* data) {
    auto* quest = dynamic_cast<Quest*>(data);
    const float width = windowWidth();
    const int titleSize = width > 960 ? 22 : 18;
    const int greetingSize = width > 960 ? 20 : 16;
    const int rewardTextSize = width <= 480 ? 16 : width <= 960 ? 20 : 22;
    // Set before the reward row is laid out, because designRewardScreen picks its heights by
    // m_alertType.
    m_alertType = AlertTypeQuestCompleted;
    PlexaCustomSprite* panel = createAlertBG(kQuestFile, 7, false, false);
    panel->setTag(kPanelTag);

    const auto centred = engine::TextHAlignment::Center;
    if (auto slot = slotRect(panel, -16, 7))
        showLabelForQuestDescription("Odd Job Done", panel, kYellow, *slot, centred, kHeadFont, titleSize);
    if (auto slot = slotRect(panel, -17, 7)) {
        // At 1024 and 1280 the greeting's letters are taller than the slot's box: 10 taller about
        // its middle.
        const RectVal box = width == 1024 || width == 1280 ? RectVal(slot->x, slot->y - 5, slot->width, slot->height + 10) : *slot;
        showLabelForQuestDescription("Congratulations!", panel, kOrange, box, centred, kHeadFont, greetingSize);
    }
    if (auto slot = slotRect(panel, -18, 7)) {
        const RectVal box = width == 1280 || width == 1024
                                ? RectVal(slot->x - 120, slot->y, slot->width * 3 / 2, slot->height)
                                : *slot;
        showLabelForQuestDescription(quest ? quest->getQuestReward() : std::string(), panel, kWhite, box, centred,
                                     kPlainFont, rewardTextSize);
    }
    if (auto slot = slotRect(panel, -19, 7))
        showLabelForQuestDescription("Rewards", panel, kOrange, *slot, centred, kHeadFont, greetingSize);

    // The character stands on the frame's floor in the lower left corner, left of the reward row and
    // of OK, scaled down only when its picture is larger than that corner.
    engine::Sprite* character = questCharacter(quest);
    const Size art = character->getContentSize();
    // A picture without a size would divide by zero below; it is added unscaled and unplaced
    // instead.
    if (art.width > 0 && art.height > 0) {
        // The 1.0 in the minimum keeps small pictures from being enlarged. A picture of 160 by 250
        // gets min(1, 0.5, 0.8) = 0.5 and is placed at x 16 + 40 = 56, y 16 + 62.5 = 78.5, half
        // its drawn height above the inset.
        const float fit = std::min({1.0f, kCharacterCorner.width / art.width, kCharacterCorner.height / art.height});
        character->setScale(fit);
        character->setPosition(Point(kCharacterInset + kCharacterCorner.width / 2, kCharacterInset + art.height * fit / 2));
    }
    panel->addChild(character, 2500);

    designRewardScreen(7, questIncome(quest, "points"), questIncome(quest, "gems"), questIncome(quest, "ticketStubs"), panel);

    // The quest held for an earlier page is let go before this one is kept; payQuest later
    // compares the payload against it.
    engine::safeRelease(completedQuest);
    completedQuest = quest;
    if (completedQuest) completedQuest->retain();

    const std::string message = "Completed Odd Job " + (quest ? quest->getLabel() : std::string()) +
                                " in Tembolaria - Big Top Dreams. Play the game and interact with Tavo and all his "
                                "Friends at the Circus.";
    engine::Dictionary* payload = engine::Dictionary::create();
    payload->setString(message, "message");
    payload->setString("questCompleted", "shareType");
    // Without a quest the payload has no such entry, so payQuest refuses it and nothing is
    // credited.
    if (quest) payload->setObject(quest, "quest");

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, kMenuZOrder);
    addFootButton(menu, "Alerts/Alert_Ok.png", 160, footY(width, panel->getContentSize()), engine::menuSelector(&AlertViewController::okButtonAction),
                  payload)
        ->setScale(footButtonScale(width));
    addFootButton(menu, "Alerts/Share.png", 376, footY(width, panel->getContentSize()), engine::menuSelector(&AlertViewController::shareButtonAction),
                  payload)
        ->setScale(footButtonScale(width));
    panel->setScale(panelScaleCopy);
}

namespace {

// Pays the quest of the payload once: the first of OK and Share that runs.
bool payQuest(AlertViewController* dialog, engine::Dictionary* payload) {
    Quest* quest = payload ? dynamic_cast<Quest*>(payload->objectForKey("quest")) : nullptr;
    if (!quest || dialog->completedQuest != quest) return false;
    // The order here is tickets, gems, points, the reverse of designRewardScreen's points,
    // bananas, tickets; swapping them would credit the wrong currency.
    UILayer::getLayer()->updateScore(AlertViewController::questIncome(quest, "ticketStubs"),
                                     AlertViewController::questIncome(quest, "gems"),
                                     AlertViewController::questIncome(quest, "points"), 0);
    // The quest's income is read before this release. The once-only rule depends on the member no
    // longer matching the quest afterwards, since the check above compares against it.
    engine::safeRelease(dialog->completedQuest);
    QuestsController::getInstance()->updateQuests();
    return true;
}

}  // namespace

// Closes the panel first and ignores the result of payQuest, so OK dismisses the page whether or
// not there was something to pay.
void AlertViewController::questCompletedOk(engine::Dictionary* payload) {
    removePanel();
    UILayer::getLayer()->loadQuestItems();
    payQuest(this, payload);
    showChartBoostAdds("questReward");
}

void AlertViewController::questCompletedShare(engine::Dictionary* payload) {
    // Paying comes first and decides the rest: a quest that is not paid here is neither posted nor
    // counted as a share. Past this line the payload is known to be non-null.
    if (!payQuest(this, payload)) return;
    FacebookHandler::getInstance()->postMessageOnWall(payload->stringForKey("message"));
    shareEvent("Facebook", "CompletedQuest");
    UILayer::getLayer()->loadQuestItems();
    showChartBoostAdds("questReward");
}

// ---- reward row

void AlertViewController::designRewardScreen(int, int points, int bananas, int tickets, engine::Node* node) {
    if (!node) return;
    // base sets the pictures' height and lift the amounts': they are drawn at base + 64 and lift +
    // 40. A quest page gives 62 and 70; a level-up gives 272 and 275 with entities, 37 and 45
    // without.
    float base = -2, lift = 30;
    if (m_alertType == AlertTypeLevelUp && levelUpData) {
        auto* entities = dynamic_cast<engine::Array*>(levelUpData->objectForKey("entities"));
        const bool any = entities && !entities->empty();
        base = any ? 208 : -27;
        lift = any ? 235 : 5;
    }
    struct Reward {
        int amount;
        const char* picture;
        float scale;
    };
    // The order tickets, bananas, points is fixed: the index in this table is what kinds stores
    // and what the tables for a single reward are looked up by.
    const Reward all[] = {{tickets, "Alerts/ticketsIconForQuest.png", 0.5f},
                          {bananas, "Alerts/premiumCurrency.png", 0.6f},
                          {points, "Alerts/Star.png", 0.6f}};
    int kinds[3];
    int count = 0;
    // Collects the indices of the amounts that are not zero, in table order. With 0 tickets, 5
    // bananas and 100 points, kinds starts with 1, 2 and count is 2; with nothing to pay, count is
    // 0 and no row is drawn.
    for (int i = 0; i < 3; ++i)
        if (all[i].amount != 0) kinds[count++] = i;
    for (int k = 0; k < count; ++k) {
        const Reward& reward = all[kinds[k]];
        // Amounts are centred in their box and so widen to both sides; each digit moves the
        // picture 6 further left to leave them room.
        const float d = static_cast<float>(getNumberOfDigitsInNumber(reward.amount));
        float pictureX = 0, labelX = 0;
        if (count == 1) {
            static const float pictures[] = {240, 244, 245};
            static const float labels[] = {288, 292, 288};
            // One reward is placed by its kind. 250 tickets put the picture at 240 - 18 = 222 and
            // the amount at 288.
            pictureX = pictures[kinds[k]] - 6 * d;
            labelX = labels[kinds[k]];
        } else if (count == 2) {
            // Two rewards are placed by their order, not their kind; tickets followed by bananas
            // put the second amount at 380, other pairs at 376.
            pictureX = (k == 0 ? 184 : 338) - 6 * d;
            labelX = k == 0 ? 230 : (kinds[0] == 0 && kinds[1] == 1 ? 380 : 376);
        } else {
            static const float pictures[] = {130, 266, 390};
            static const float labels[] = {176, 310, 432};
            pictureX = pictures[k] - 6 * d;
            labelX = labels[k];
        }
        engine::Sprite* picture = engine::Sprite::create(reward.picture);
        picture->setScale(reward.scale);
        picture->setPosition(Point(pictureX, base + 64));
        node->addChild(picture, 2520);
        engine::Label* amount =
            createLabelForQuestDescription(std::to_string(reward.amount), kNumberFont, 30, Size(100, 50), kWhite,
                                           engine::TextHAlignment::Center);
        amount->setVerticalAlignment(engine::TextVAlignment::Center);
        amount->setPosition(Point(labelX, lift + 40));
        node->addChild(amount, 2520);
    }
}

// ---- label placers the game's own flow does not call

engine::Label* AlertViewController::createLabelForQuestTask(const std::string& text, const std::string& font,
                                                            int size, const Size& box,
                                                            const engine::Color3B& colour,
                                                            engine::TextHAlignment alignment) {
    return createLabel(text, font, size, box, colour, alignment);
}

engine::Label* AlertViewController::showLabelForQuestTask(const std::string& text, engine::Node* node,
                                                          const engine::Color3B& colour, const RectVal& slot,
                                                          engine::TextHAlignment alignment, const std::string& font,
                                                          int size) {
    // The label's box is half the slot in each direction, but it is placed at the slot's centre.
    // Slot y counts down from the node's top: slot (10, 20, 100, 40) in a node 200 high gives a
    // box of 50 by 20 at (60, 160).
    const Size half(slot.width / 2.0f, slot.height / 2.0f);
    engine::Label* label = createLabelForQuestTask(text, font, size, half, colour, alignment);
    label->setPosition(Point(slot.x + slot.width / 2.0f, node->getContentSize().height - slot.y - slot.height / 2.0f));
    node->addChild(label, kLabelZOrder);
    return label;
}

engine::Label* AlertViewController::showLabelForQuestStoryDescription(const std::string& text, engine::Node* node,
                                                                      const engine::Color3B& colour,
                                                                      const RectVal& slot,
                                                                      engine::TextHAlignment alignment,
                                                                      const std::string& font, int size) {
    return showLabelForQuestDescription(text, node, colour, slot, alignment, font, size);
}
