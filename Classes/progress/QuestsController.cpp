/*
 * Moves quests from inactive through active and in progress to completed, and counts progress on
 * the way. An action event raises one matching task, while the level pass releases, expires and
 * starts quests and recounts placed objects; both report through showProgressOf(), which shows an
 * arrow or hands over to completeQuestAt(). The index in the in-progress list doubles as the icon
 * index for the arrow, and a completion shifts the quests behind it. Quest counters are cached, so
 * checkForQuestCompletion() has to run before progress is shown.
 */
#include "progress/QuestsController.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "net/JavaBridge.h"
#include "progress/Quest.h"
#include "progress/Task.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Array;

namespace {
QuestsController* sharedQuests = nullptr;

constexpr const char* kArrowImage = "Alerts/QuestAnimArrow.png";
constexpr int kPurchase = 1;

// Placed objects of these categories count for Purchase tasks; the tent (1) never does.
bool isCountedCategory(int category) { return category >= 2 && category <= 6; }

// Counts placed objects of a counted category whose id equals the code; without an object list the
// count is 0.
int placedObjectsWithCode(const std::string& code) {
    const Array* objects = MapLayer::getInstance()->objectList;
    int count = 0;
    for (std::size_t i = 0; objects && i < objects->count(); ++i) {
        auto* object = dynamic_cast<GameObject*>(objects->objectAtIndex(i));
        if (object && isCountedCategory(object->getCatogeryCode()) && object->getObjectId() == code) ++count;
    }
    return count;
}

std::string codesOf(const Array* quests) {
    std::string text;
    for (std::size_t i = 0; i < quests->count(); ++i) {
        if (!text.empty()) text += ' ';
        text += quests->objectAtIndexAs<Quest>(i)->getCode();
    }
    return text;
}
}  // namespace

QuestsController* QuestsController::getInstance() {
    if (!sharedQuests) sharedQuests = new QuestsController();
    return sharedQuests;
}

void QuestsController::destroyInstance() { engine::safeRelease(sharedQuests); }

QuestsController::QuestsController()
    : questsAwaitingDialog(Array::createRetained()),
      inActiveQuests(Array::createRetained()),
      activeQuests(Array::createRetained()),
      completedQuests(Array::createRetained()),
      inPrograssQuests(Array::createRetained()) {}

QuestsController::~QuestsController() {
    engine::safeRelease(questsAwaitingDialog);
    engine::safeRelease(inActiveQuests);
    engine::safeRelease(activeQuests);
    engine::safeRelease(completedQuests);
    engine::safeRelease(inPrograssQuests);
}

// Tests membership of the completed list, so a quest whose level window closed counts as well.
bool QuestsController::isQuestCompleted(const std::string& code) const {
    for (std::size_t i = 0; i < completedQuests->count(); ++i) {
        if (completedQuests->objectAtIndexAs<Quest>(i)->getCode() == code) return true;
    }
    return false;
}

bool QuestsController::isQuestCompletedDialogPending() const { return !questsAwaitingDialog->empty(); }

long QuestsController::inProgressIndexOf(const Quest* quest) const {
    return inPrograssQuests->indexOfObject(quest);
}

int QuestsController::percentOf(const Quest* quest) {
    const int total = quest->getTotalNumberOfActions();
    // A quest without actions counts as full, which also keeps zero out of the division.
    if (total <= 0) return 100;
    // Widened before multiplying, as 30,000,000 * 100 would not fit an int. The division drops the
    // fraction: 3 of 8 actions give 300 / 8 = 37.
    return static_cast<int>(static_cast<int64_t>(quest->getTotalNumberOfActionsCompleted()) * 100 / total);
}

// Walks the first quests in progress in list order and credits the first open task with the same
// type and code. If two quests ask for the same thing, the later one gets the action only when the
// earlier one's task is done.
void QuestsController::updateQuests(int actionType, const std::string& code) {
    const std::size_t limit = std::min<std::size_t>(inPrograssQuests->count(), kMaxQuestsInProgress);
    for (std::size_t i = 0; i < limit; ++i) {
        auto* quest = inPrograssQuests->objectAtIndexAs<Quest>(i);
        const Array* tasks = quest->getTasks();
        for (std::size_t t = 0; t < tasks->count(); ++t) {
            auto* task = tasks->objectAtIndexAs<Task>(t);
            // A task of an unknown action text has type -1 and matches nothing.
            if (task->getIsTaskCompleted() || task->getTaskType() < 0 || task->getTaskType() != actionType)
                continue;
            if (task->getCode() != code) continue;
            const int done = task->getCompletedActions();
            // Held at INT_MAX, where one more would overflow.
            task->setCompletedActions(done == INT_MAX ? done : done + 1);
            quest->checkForQuestCompletion();
            showProgressOf(quest, i);
            // Besides counting the action once, leaving here is needed because the quest may just
            // have been removed, which makes the limit and index stale.
            return;
        }
    }
}

// Goes by the cached completion flag and counters, which both callers refresh first.
void QuestsController::showProgressOf(Quest* quest, std::size_t index) {
    if (quest->getIsQuestCompleted()) {
        completeQuestAt(index);
        return;
    }
    showArrowAnimationForQuestProgress(static_cast<int>(index), percentOf(quest), kArrowImage,
                                       ArrowAnimationTypeProgress);
}

void QuestsController::completeQuestAt(std::size_t index) {
    auto* quest = inPrograssQuests->objectAtIndexAs<Quest>(index);
    // Keeps the quest alive through the list changes and until its label has been read for the
    // event.
    quest->retain();
    // Requested before the removal, while the index still belongs to this quest.
    showArrowAnimationForQuestProgress(static_cast<int>(index), 100, kArrowImage,
                                       ArrowAnimationTypeQuestCompleted);
    completedQuests->addObject(quest);
    questsAwaitingDialog->addObject(quest);
    inPrograssQuests->removeObjectAtIndex(index);
    // Saved after the lists have changed, when the quest is already among the completed ones.
    GameController::getInstance()->saveGameProgress(false);
    QuestCompletedEvent(quest->getLabel(), GameScoreDetails::getInstance()->getCurrentLevel());
    quest->release();
}

// Finds the quest by code, not by pointer; a null quest or one not in progress changes nothing.
void QuestsController::completeQuestWithBanana(Quest* quest) {
    if (!quest) return;
    for (std::size_t i = 0; i < inPrograssQuests->count(); ++i) {
        if (inPrograssQuests->objectAtIndexAs<Quest>(i)->getCode() == quest->getCode()) {
            completeQuestAt(i);
            return;
        }
    }
}

// The order matters: expired quests leave first and free places, then active ones fill them, then
// the recount covers what is in progress. The inactive list is scanned before that, so a parent
// completed during this pass releases its children at the next one.
void QuestsController::updateQuests() {
    totalNewlyAddedQuests = 0;
    const int64_t level = GameScoreDetails::getInstance()->getCurrentLevel();

    // Released one level before the quest's own level, once its parent (if any) is completed.
    for (std::size_t i = 0; i < inActiveQuests->count();) {
        auto* quest = inActiveQuests->objectAtIndexAs<Quest>(i);
        // In 64 bits, so the subtraction cannot overflow. A quest for level 5 is released at level
        // 4, as 4 >= 5 - 1.
        const bool levelReached = level >= static_cast<int64_t>(quest->getRequiredLevel()) - 1;
        const bool parentDone =
            !quest->getIsHavingParentQuest() || isQuestCompleted(quest->getParentQuestCode());
        if (!levelReached || !parentDone) {
            ++i;
            continue;
        }
        // A quest already completed just leaves the inactive list.
        if (!isQuestCompleted(quest->getCode())) activeQuests->addObject(quest);
        // The next quest moves into index i, so i is not advanced.
        inActiveQuests->removeObjectAtIndex(i);
    }

    // A quest whose level window closed is over, without reward.
    for (std::size_t i = inPrograssQuests->count(); i-- > 0;) {
        auto* quest = inPrograssQuests->objectAtIndexAs<Quest>(i);
        // The maximum level is exclusive: with a maximum of 8, the quest runs through level 7 and
        // is over at 8.
        if (quest->getMaxLevel() > level) continue;
        completedQuests->addObject(quest);
        // Walking backwards, a removal shifts only quests already looked at.
        inPrograssQuests->removeObjectAtIndex(i);
    }

    const bool loading = GameController::getInstance()->getState() == GameStateLoading;
    while (inPrograssQuests->count() < kMaxQuestsInProgress && !activeQuests->empty()) {
        auto* quest = activeQuests->objectAtIndexAs<Quest>(0);
        // Leaving the active list could otherwise free the quest before another list holds it.
        quest->retain();
        activeQuests->removeObjectAtIndex(0);
        if (level < quest->getMaxLevel()) {
            inPrograssQuests->addObject(quest);
            ++totalNewlyAddedQuests;
            // This can complete the quest at once and free its place again, so the loop reads the
            // count anew each time.
            if (!loading) updateQuestWithGameObjects(quest);
        } else {
            // Its level window closed before it could start; no dialog is queued for it.
            completedQuests->addObject(quest);
        }
        quest->release();
    }

    // A quest the recount completes leaves the list; the next one takes its index.
    for (std::size_t j = 0; j < inPrograssQuests->count();) {
        auto* quest = inPrograssQuests->objectAtIndexAs<Quest>(j);
        // A place freed by this recount stays empty until the next pass.
        updateQuestWithGameObjects(quest);
        if (j < inPrograssQuests->count() && inPrograssQuests->objectAtIndex(j) == quest) ++j;
    }

    engine::logDebug("QuestsController: level %d, in progress [%s]", static_cast<int>(level),
                codesOf(inPrograssQuests).c_str());
    // Comes last, once the lists are settled for this pass.
    UILayer::getLayer()->loadQuestItems();
}

void QuestsController::updateQuestWithGameObjects(Quest* quest) {
    engine::logDebug("QuestsController::%s", "updateQuestWithGameObjects");
    if (!quest) return;
    // Only the quests that count events count the map, and each object counts once: a task is
    // raised to the number of matching objects, never lowered, however often this runs.
    const long index = inProgressIndexOf(quest);
    if (index < 0 || index >= kMaxQuestsInProgress) return;
    bool raised = false;
    const Array* tasks = quest->getTasks();
    for (std::size_t t = 0; t < tasks->count(); ++t) {
        auto* task = tasks->objectAtIndexAs<Task>(t);
        if (task->getTaskType() != kPurchase || task->getIsTaskCompleted()) continue;
        const int placed = placedObjectsWithCode(task->getCode());
        // With 3 matching objects, a count of 1 is raised to 3 and a count of 4 stays.
        if (placed <= task->getCompletedActions()) continue;
        task->setCompletedActions(placed);
        raised = true;
    }
    if (!raised) return;
    // One check after all the tasks, so that the quest gets a single arrow or completion rather
    // than one for each raised task.
    quest->checkForQuestCompletion();
    showProgressOf(quest, static_cast<std::size_t>(index));
}
