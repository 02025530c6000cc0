// The quest groups of the saved game: written with the session, restored at start-up.
#include <algorithm>

#include "catalogue/CatalogueValues.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/Task.h"

using engine::Array;
using engine::Dictionary;
using V = CatalogueValues;

namespace {
constexpr const char* kCompletedKey = "completedQuests";
constexpr const char* kInProgressKey = "inPrograssQuests";

// The quest of that code in the list, or null.
Quest* findQuest(const Array* quests, const std::string& code, std::size_t* at = nullptr) {
    for (std::size_t i = 0; i < quests->count(); ++i) {
        auto* quest = quests->objectAtIndexAs<Quest>(i);
        if (quest->getCode() != code) continue;
        // Written only on a match; after a null result the caller's index is unchanged and must
        // not be used.
        if (at) *at = i;
        return quest;
    }
    return nullptr;
}

void appendProgress(Array* out, const Array* quests) {
    for (std::size_t i = 0; i < quests->count(); ++i) {
        const auto* quest = quests->objectAtIndexAs<Quest>(i);
        Dictionary* entry = Dictionary::create();
        entry->setString(quest->getCode(), "code");
        Array* tasks = Array::create();
        const Array* questTasks = quest->getTasks();
        for (std::size_t t = 0; t < questTasks->count(); ++t) {
            const auto* task = questTasks->objectAtIndexAs<Task>(t);
            Dictionary* saved = Dictionary::create();
            saved->setString(task->getCode(), "code");
            // The count is stored as text, under the same key that holds the list of completed
            // codes at session level. Here it belongs to a single task.
            saved->setString(std::to_string(task->getCompletedActions()), "completedQuests");
            tasks->addObject(saved);
        }
        entry->setObject(tasks, "entities");
        out->addObject(entry);
    }
}
}  // namespace

void QuestsController::writeQuestsToSession(Dictionary* session) const {
    if (!session) return;
    Array* completed = Array::create();
    for (std::size_t i = 0; i < completedQuests->count(); ++i) {
        completed->addObject(engine::String::create(completedQuests->objectAtIndexAs<Quest>(i)->getCode()));
    }
    session->setObject(completed, kCompletedKey);
    Array* progress = Array::create();
    // Both groups go into one list with no mark of which they came from, so the restore has to
    // look for each code in both.
    appendProgress(progress, inPrograssQuests);
    appendProgress(progress, activeQuests);
    session->setObject(progress, kInProgressKey);
}

void QuestsController::restoreQuestsFromSession(const Dictionary* session) {
    // Saved completed quests may still be waiting anywhere but in the completed list.
    if (const Array* completed = V::array(session, kCompletedKey)) {
        for (std::size_t i = 0; i < completed->count(); ++i) {
            const auto* code = dynamic_cast<const engine::String*>(completed->objectAtIndex(i));
            if (!code) continue;
            // A code is moved out of the first list that holds it. If the saved list repeats a
            // code, the second pass finds it in none of the three and does nothing.
            for (Array* list : {activeQuests, inPrograssQuests, inActiveQuests}) {
                std::size_t at = 0;
                Quest* quest = findQuest(list, code->getString(), &at);
                if (!quest) continue;
                // Added to the completed list before it leaves its old one, so the quest is never
                // outside every list. The index from findQuest is still valid because that list
                // has not changed since the search.
                completedQuests->addObject(quest);
                list->removeObjectAtIndex(at);
                break;
            }
        }
    }
    // Runs between the two passes: the completed quests are already in place, and the progress
    // below is looked up in the groups as they stand afterwards.
    updateQuests();

    const Array* progress = V::array(session, kInProgressKey);
    for (std::size_t i = 0; progress && i < progress->count(); ++i) {
        const Dictionary* entry = V::dictionaryAt(progress, i);
        const std::string code = V::text(entry, "code");
        Quest* quest = findQuest(inPrograssQuests, code);
        // Inactive quests are not searched, so saved progress for a quest that is still inactive
        // at this point is skipped.
        if (!quest) quest = findQuest(activeQuests, code);
        if (!quest) continue;
        const Array* tasks = V::array(entry, "entities");
        for (std::size_t t = 0; tasks && t < tasks->count(); ++t) {
            const Dictionary* saved = V::dictionaryAt(tasks, t);
            // An entry without a count leaves the task's present count alone instead of setting it
            // to zero.
            if (!saved || !saved->hasKey("completedQuests")) continue;
            if (Task* task = quest->getTask(V::text(saved, "code"))) {
                // A negative saved count becomes 0. Going through the setter also marks the task
                // completed when the count reaches its total, which the quest check after the loop
                // relies on.
                task->setCompletedActions(std::max(0, V::integer(saved, "completedQuests")));
            }
        }
        // The HUD's percentages read the quest's counters.
        quest->checkForQuestCompletion();
    }
    engine::logDebug("QuestsController: restored %zu completed quests", completedQuests->count());
}
