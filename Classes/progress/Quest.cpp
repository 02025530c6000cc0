/*
 * Builds a quest and its tasks from a catalogue entry and derives the progress from them. The
 * constructor fixes the total of actions; checkForQuestCompletion() recounts the completed ones
 * and caches the result, so it has to run after a task's count changes and before the counters are
 * read. The quest holds a reference to its task list and its two cost dictionaries until it is
 * destroyed.
 */
#include "progress/Quest.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "catalogue/CatalogueValues.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "progress/Task.h"

using engine::Array;
using engine::Dictionary;
using V = CatalogueValues;

namespace {
// Counts come from outside (catalogue and saved game), so a sum of them stays within an int.
int saturatingAdd(int a, int b) {
    // Added in 64 bits, as an int sum could overflow before the clamp: INT_MAX + 1 gives INT_MAX.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}
}  // namespace

Quest::Quest(Dictionary* entry) {
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    status = V::boolean(entry, "status");
    requiredLevel = V::integer(entry, "level_id");
    maxLevel = V::integer(entry, "max_level");
    questStory = V::text(entry, "queststory_cstm");
    questReward = V::text(entry, "questreward_cstm");
    const Dictionary* cost = V::dictionary(entry, "cost");
    engine::assignRetained(income, V::dictionary(cost, "income"));
    engine::assignRetained(penality, V::dictionary(cost, "penalty"));
    hurryUpCost = V::integer(penality, "gems");
    tasks = Array::createRetained();
    const Array* entries = V::array(entry, "entities");
    for (std::size_t i = 0; entries && i < entries->count(); ++i) {
        Dictionary* taskEntry = V::dictionaryAt(entries, i);
        // An element that yields no dictionary is skipped, so there can be fewer tasks than
        // elements.
        if (!taskEntry) continue;
        Task* task = new Task(taskEntry);
        totalNumberOfActions = V::saturatingAdd(totalNumberOfActions, task->getTotalActions());
        tasks->addObject(task);
        task->release();
    }
    static const char* const kCities[] = {"Paris", "Rome", "Moscow", "London", "NYC", "All"};
    // Paired with kCities by index: "Moscow" at index 2 gives code 3. An unlisted city leaves
    // questCity empty and the code at -1.
    static const int kCityCodes[] = {2, 1, 3, 4, 5, 6};
    const std::string city = V::text(entry, "questcity");
    for (int i = 0; i < 6; ++i) {
        if (city == kCities[i]) {
            questCity = city;
            questCityCode = kCityCodes[i];
            break;
        }
    }
    parentQuestCode = V::text(entry, "parentCode");
    havingParentQuest = !parentQuestCode.empty();
}

Quest::~Quest() {
    engine::safeRelease(tasks);
    engine::safeRelease(income);
    engine::safeRelease(penality);
}

bool Quest::checkForQuestCompletion() {
    numberOfTasksCompleted = 0;
    totalNumberOfActionsCompleted = 0;
    // Starts as true, so a quest without tasks is completed at its first check.
    bool result = true;
    for (std::size_t i = 0; i < tasks->count(); ++i) {
        const Task* task = tasks->objectAtIndexAs<Task>(i);
        totalNumberOfActionsCompleted =
            saturatingAdd(totalNumberOfActionsCompleted, task->getCompletedActions());
        if (task->getIsTaskCompleted()) {
            ++numberOfTasksCompleted;
        } else {
            // No early exit here, because the counters need the remaining tasks too.
            result = false;
        }
    }
    questCompleted = result;
    return result;
}

Task* Quest::getTask(const std::string& taskCode) const {
    for (std::size_t i = 0; i < tasks->count(); ++i) {
        Task* task = tasks->objectAtIndexAs<Task>(i);
        if (task->getCode() == taskCode) return task;
    }
    return nullptr;
}
