// The arrow beside a HUD quest icon and the quest-completed dialog that follows its end.
#include "alerts/AlertViewController.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/text/Label.h"
#include "map/MapLayer.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

using namespace engine;

namespace {
constexpr const char* kArrowFont = "AboutUs/CooperBlackStd.ttf";
constexpr float kArrowFontSize = 20;
constexpr int kArrowZOrder = 2500;
constexpr float kArrowSwing = 20;
constexpr float kArrowSwingSeconds = 0.6f;
constexpr int kQuestCompletedAlert = 16;

void addArrowLabel(Sprite* arrow, const std::string& text, const Size& box, const Point& at) {
    Label* label =
        Label::create(text, kArrowFont, kArrowFontSize, box, TextHAlignment::Center, TextVAlignment::Center);
    if (!label) return;
    label->setColor(Color3B::black());
    label->setPosition(at);
    arrow->addChild(label);
}
}  // namespace

void QuestsController::showArrowAnimationForQuestProgress(int iconIndex, int percent,
                                                          const std::string& imageFile,
                                                          ArrowAnimationTypeForQuest type) {
    if (MapLayer::getInstance()->getTutorialController()) return;

    const float width = Director::getInstance()->getWinSize().width;
    // Between the fixed cases the scale follows the window width: 800 wide gives 800 / 960 - 0.1,
    // about 0.73. The formula would reach 0.9 at 960, so the cap above that width joins without a
    // jump. Exactly 480 would come out at 0.4 and is set to 0.5 instead.
    float pictureScale = width / 960.0f - 0.1f;
    float offsetFactor = 1.0f;
    if (width >= 960) {
        pictureScale = 0.9f;
    } else if (width == 480) {
        pictureScale = 0.5f;
        offsetFactor = 0.7f;
    }

    UILayer* hud = UILayer::getLayer();
    // A newer arrow replaces the one on screen; the old one's end never runs, so a completion
    // still waiting for its dialog waits for this arrow's end.
    if (Sprite* previous = hud->getQuestArrow()) {
        previous->stopAllActions();
        previous->removeFromParentAndCleanup(true);
        // Cleared before the new sprite is made, so that a picture that fails to load leaves the
        // HUD with no arrow and not with a pointer to the removed one.
        hud->setQuestArrow(nullptr);
    }
    Sprite* arrow = Sprite::create(imageFile);
    if (!arrow) return;
    hud->setQuestArrow(arrow);
    arrow->setScale(pictureScale);
    hud->addChild(arrow, kArrowZOrder);

    const Size size = arrow->getContentSize();
    const Size wideBox(180, 25);
    switch (type) {
        case ArrowAnimationTypeNewQuest:
            addArrowLabel(arrow, "New Odd Job", wideBox, Point(size.width / 2, size.height / 2));
            break;
        case ArrowAnimationTypeQuestCompleted:
            addArrowLabel(arrow, "Thank You", wideBox, Point(size.width / 2, size.height / 2));
            break;
        case ArrowAnimationTypeProgress:
            // Set left of the middle to leave room for the percentage, which gets its own narrower
            // box near the right edge.
            addArrowLabel(arrow, "Progress", wideBox, Point(size.width / 2.4f, size.height / 2));
            addArrowLabel(arrow, std::to_string(percent) + "%", Size(70, 25), Point(size.width - 65, 30));
            break;
    }

    const Point icon = hud->getQuestIconPositionForQuestIndex(iconIndex);
    // The shift uses the unscaled picture size: a picture 200 wide moves the arrow 100 to the
    // right of the icon, or 70 on a 480-wide window.
    arrow->setPosition(Point(icon.x + size.width * 0.5f * offsetFactor, icon.y));
    // A hidden arrow still runs the swing below, so its end still opens the waiting dialogs.
    arrow->setVisible(!hud->checkIfMenuIsOutOfTheScreen());

    arrow->runAction(
        Sequence::create(MoveBy::create(kArrowSwingSeconds, Point(-kArrowSwing, 0)),
                         MoveBy::create(kArrowSwingSeconds, Point(kArrowSwing, 0)), CallFunc::create([arrow] {
                             QuestsController::getInstance()->removeQuestProgressIndicatorArrow(arrow);
                         })));
}

void QuestsController::removeQuestProgressIndicatorArrow(Sprite* arrow) {
    if (arrow) {
        UILayer* hud = UILayer::getLayer();
        // The HUD's pointer is cleared only if it still names this arrow; one that has taken its
        // place stays registered.
        if (hud->getQuestArrow() == arrow) hud->setQuestArrow(nullptr);
        arrow->removeFromParentAndCleanup(true);
    }
    // Reached with a null arrow too, so a call without an arrow still opens the waiting dialogs.
    if (questsAwaitingDialog->empty()) return;
    // One dialog per completed quest, in the order they were completed.
    Array* waiting = questsAwaitingDialog;
    // The list is swapped for a fresh one before the loop, so a quest queued while the dialogs
    // open goes into the new list and cannot change the count being walked. The old list is
    // released only after its last quest has been shown.
    questsAwaitingDialog = Array::createRetained();
    for (std::size_t i = 0; i < waiting->count(); ++i)
        showQuestComletedAlert(waiting->objectAtIndexAs<Quest>(i));
    waiting->release();
}

void QuestsController::showQuestComletedAlert(Quest* quest) {
    AlertViewController* alert = AlertViewController::create();
    // In edit mode the alert gets no parent here, so this reference holds it until showAlert has
    // returned.
    alert->retain();
    if (GameController::getInstance()->getState() != GameStateEditMode) UILayer::getLayer()->addChild(alert);
    alert->showAlert(kQuestCompletedAlert, quest);
    alert->release();
}
