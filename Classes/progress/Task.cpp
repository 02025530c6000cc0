/*
 * Builds a quest task from its catalogue entry, turning the action text into a number and choosing
 * an icon, then tracks how many of its actions are done.
 */
#include "progress/Task.h"

#include "catalogue/CatalogueValues.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"

using V = CatalogueValues;

Task::Task(engine::Dictionary* entry) {
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    description = V::text(entry, "description");
    categoryCode = V::text(entry, "catCode");
    iconName = code;
    totalActions = V::integer(entry, "count");
    taskType = actionTypeForText(V::text(entry, "actionType"));
    // Stock and Make tasks show the picture of the stall that makes the product.
    if (taskType == 2 || taskType == 4) {
        // A product missing from the catalogue leaves the icon name equal to the task's own code.
        if (const ProductsEntity* product = ProductsController::getInstance()->getProduct(code)) {
            iconName = product->getParentID();
        }
    }
}

int Task::actionTypeForText(const std::string& text) {
    static const struct {
        const char* text;
        int type;
    } kTypes[] = {{"Purchase", 1}, {"Stock", 2}, {"Collect", 0}, {"Make", 4}, {"Build", 3}, {"Upgrade", 5}};
    for (const auto& row : kTypes) {
        if (text == row.text) return row.type;
    }
    return -1;
}

void Task::setCompletedActions(int count) {
    completedActions = count;
    // With a total of 3, a count of 2 leaves the mark as it was and 3 sets it; a total of 0 is met
    // by a count of 0.
    if (count >= totalActions) completed = true;
}
