#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
class Sprite;
}  // namespace engine
class Quest;

// The kind of the arrow beside a HUD quest icon.
enum ArrowAnimationTypeForQuest : int {
    ArrowAnimationTypeProgress = 1,
    ArrowAnimationTypeNewQuest = 2,
    ArrowAnimationTypeQuestCompleted = 3,
};

// Keeps every used quest of the catalogue in one of four lists, counts the player's actions into
// the tasks of the quests in progress and asks for the quest-completed dialog. It pays no reward:
// the dialog does, once the player confirms it.
class QuestsController : public engine::Ref {
  public:
    static QuestsController* getInstance();
    // Drops the controller on quit; the next getInstance() starts empty.
    static void destroyInstance();

    // At most this many quests are in progress after a level pass, and only these count events.
    static constexpr int kMaxQuestsInProgress = 5;

    virtual int getTotalNewlyAddedQuests() const { return totalNewlyAddedQuests; }
    virtual void setTotalNewlyAddedQuests(int value) { totalNewlyAddedQuests = value; }
    virtual engine::Array* getInActiveQuests() const { return inActiveQuests; }
    virtual engine::Array* getActiveQuests() const { return activeQuests; }
    virtual engine::Array* getCompletedQuests() const { return completedQuests; }
    virtual engine::Array* getInPrograssQuests() const { return inPrograssQuests; }

    // One action of the player (TaskActionType, entity or product code).
    void updateQuests(int actionType, const std::string& code);
    // The level pass: moves quests between the lists as the level changes, then rebuilds the
    // HUD's quest icons.
    void updateQuests();
    // Raises the quest's open Purchase tasks to the objects of that kind already on the map.
    void updateQuestWithGameObjects(Quest* quest);
    bool isQuestCompleted(const std::string& code) const;
    // Finishes an in-progress quest at once (its banana price is the caller's to take).
    void completeQuestWithBanana(Quest* quest);

    // The short arrow beside quest icon `iconIndex`; nothing while a tutorial runs.
    void showArrowAnimationForQuestProgress(int iconIndex, int percent, const std::string& imageFile,
                                            ArrowAnimationTypeForQuest type);
    // The arrow's end (also called by the dialog queue with the arrow on screen): removes it and
    // requests the quest-completed dialog of every completed quest still waiting for one.
    void removeQuestProgressIndicatorArrow(engine::Sprite* arrow);
    // Requests dialog 16 for the quest.
    void showQuestComletedAlert(Quest* quest);

    // Completed quests whose dialog has not been requested yet, in completion order.
    bool isQuestCompletedDialogPending() const;
    engine::Array* getQuestsAwaitingDialog() const { return questsAwaitingDialog; }

    // The quest groups of the saved game. Writing puts "completedQuests" (codes) and
    // "inPrograssQuests" (in progress, then active, with each task's completed actions) into
    // `session`. Restoring, after the catalogue's own level pass, moves the saved completed quests
    // to the completed list, runs the level pass and sets the saved task counts of the quests in
    // progress or active; anything malformed in the groups is skipped.
    void writeQuestsToSession(engine::Dictionary* session) const;
    void restoreQuestsFromSession(const engine::Dictionary* session);

  private:
    QuestsController();
    ~QuestsController() override;

    // Moves in-progress quest `index` to the completed list with its arrow, save and analytics.
    void completeQuestAt(std::size_t index);
    // Arrow of type 3 for a completed quest, or type 1 with its percentage.
    void showProgressOf(Quest* quest, std::size_t index);
    // Where the quest is in the in-progress list, or -1.
    long inProgressIndexOf(const Quest* quest) const;
    static int percentOf(const Quest* quest);

    int totalNewlyAddedQuests = 0;
    // Every completion waits here for its dialog; each arrow's end requests them all.
    engine::Array* questsAwaitingDialog = nullptr;
    engine::Array* inActiveQuests = nullptr;
    engine::Array* activeQuests = nullptr;
    engine::Array* completedQuests = nullptr;
    engine::Array* inPrograssQuests = nullptr;
};
