// The HUD's column of quest icons at the left edge, one per quest in progress.
#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {
// The icon at list index i carries tag 100 + i, so the fifth is 104;
// getQuestIconPositionForQuestIndex and the fifth-icon test in questAlert both rely on this.
constexpr int kQuestIconTag = 100;
constexpr int kQuestAlert = 4;

// The quest's own picture from its image pack, or the shared stand-in while it is missing.
std::string questIconFile(const Quest* quest) {
    const std::string images = DeviceHandler::getInstance()->getCachePath() + "Images/";
    const std::string own = images + quest->getCode() + "_1.png";
    if (FileManager::getInstance()->isFileExist(own)) return own;
    return images + "e3_1.png";
}
}  // namespace

// Rebuilds the whole column on each call: the old menu is removed and the new one takes over its
// position, so a column that was moved stays where it was.
void UILayer::loadQuestItems() {
    QuestsController* quests = QuestsController::getInstance();
    const Array* inProgress = quests->getInPrograssQuests();
    const Size win = Director::getInstance()->getWinSize();

    float iconScale = 0.4f, stepFactor = 0.3f, xFactor = 0.3f;
    if (win.width > 480) {
        iconScale = 0.6f;
        stepFactor = 0.5f;
        xFactor = 0.4f;
    }
    // The larger icons at 1280 stand further in, keeping a tenth of their picture's width from
    // the left edge as at the other widths (at 0.4 they stood on the edge).
    if (win.width == 1280) iconScale = stepFactor = 0.8f, xFactor = 0.5f;
    // The first icon's height is a share of the window's: 576 in a window 1024 by 768, 254 in one
    // 320 high.
    float height = win.height * (win.width == 1024 ? 12.0f / 16 : 12.7f / 16);

    Point columnPosition;
    if (questColumn) {
        columnPosition = questColumn->getPosition();
        questColumn->removeFromParentAndCleanup(true);
        questColumn = nullptr;
    }

    Menu* column = Menu::create();
    const std::size_t count = inProgress->count();
    // With no quests, or more than the limit, the loop is skipped but the empty menu is still
    // added below, so questColumn is set after every call.
    if (count > 0 && count <= static_cast<std::size_t>(QuestsController::kMaxQuestsInProgress)) {
        for (std::size_t i = 0; i < count; ++i) {
            auto* quest = inProgress->objectAtIndexAs<Quest>(i);
            const std::string file = questIconFile(quest);
            MenuItemImage* icon = MenuItemImage::create(file, file, this, menuSelector(&UILayer::questAlert));
            // A picture that fails to load uses up its index but no room: later icons keep the
            // tags of their list index, and the next one takes this height.
            if (!icon) continue;
            icon->setUserObject(quest);
            icon->setScale(iconScale);
            const Size size = icon->getContentSize();
            icon->setPosition(Point(size.width * xFactor, height));
            if (i == 0) firstQuestIconPosition = icon->getPosition();
            // The step uses the unscaled picture height: a picture 100 high at factor 0.3 puts the
            // next icon 50 lower.
            height -= 20 + size.height * stepFactor;
            column->addChild(icon, 0, kQuestIconTag + static_cast<int>(i));
        }
    }
    column->setPosition(columnPosition);
    const bool dialogShowing = GameController::getInstance()->getState() == GameStateAlert;
    column->setVisible(!dialogShowing && isQuestColumnVisible());
    column->setTouchEnabled(true);
    addChild(column);
    questColumn = column;

    const int added = quests->getTotalNewlyAddedQuests();
    // New quests are taken to be the last ones in the list: with 5 in progress and 2 added, the
    // arrow starts at index 3. A negative result, from more added than listed, shows no arrow.
    const int first = static_cast<int>(count) - added;
    if (dialogShowing && added > 0 && first >= 0) {
        quests->showArrowAnimationForQuestProgress(first, 0, "Alerts/QuestAnimArrow.png",
                                                   ArrowAnimationTypeNewQuest);
    }
}

// The position is relative to the column, whose own offset is not added. (0, 0) also stands for a
// missing column or icon.
Point UILayer::getQuestIconPositionForQuestIndex(int index) {
    if (!questColumn) return Point(0, 0);
    const Node* icon = questColumn->getChildByTag(kQuestIconTag + index);
    return icon ? icon->getPosition() : Point(0, 0);
}

void UILayer::questAlert(Ref* sender) {
    GameController* game = GameController::getInstance();
    if (game->getState() < GameStateCircus) return;
    MapViewLink* link = game->getMapViewLink();
    // While a tutorial runs, a tap counts only during its quest step, and it ends that step before
    // anything else happens.
    if (TutorialController* tutorial = link ? link->getTutorialController() : nullptr) {
        if (!tutorial->isQuestStepShown()) return;
        tutorial->removeCurrentStep();
    }
    auto* icon = dynamic_cast<Node*>(sender);
    auto* quest = icon ? dynamic_cast<Quest*>(icon->getUserObject()) : nullptr;
    if (!quest) return;
    // From the progress panel a tap first calls moveDownAnimation, except on the fifth icon with
    // more than three quests in progress.
    if (game->getState() == GameStateProgressPanel) {
        const Array* inProgress = QuestsController::getInstance()->getInPrograssQuests();
        const std::size_t count = inProgress ? inProgress->count() : 0;
        const bool fifth = icon->getTag() == kQuestIconTag + 4;
        if (count <= 3 || !fifth) moveDownAnimation();
    }
    // The state is read afresh because moveDownAnimation may have run since the last test; outside
    // the circus state no dialog opens.
    if (game->getState() != GameStateCircus) return;
    AlertViewController* dialog = AlertViewController::create();
    if (!dialog) return;
    questDialog = dialog;
    addChild(dialog, 2);
    dialog->showAlert(kQuestAlert, quest);
}
