/*
 * Builds quests, level-up data and cities from literal values, and picks parts of an open dialog
 * out of its node tree. Numbers go into the dictionaries as strings, nested the way the quest and
 * level-up entries are keyed. Quests stay in a list that holds the fixture's references until
 * TearDown, while a level-up dictionary is left to its caller and a city to the game's array. The
 * lookups go down from a node by child type, height or order and return plain pointers without
 * retaining them, so results must be used while the dialog still stands.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "catalogue/CityEntity.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
#include "progress/Quest.h"
#include "progress/Task.h"

// Quests, level-up data and cities made in code for the quest and level dialogs.
class QuestDialogFixture : public DialogFixture {
  protected:
    // count is written into the task's dictionary, while done is applied to the built Task
    // afterwards. {"o340", "Purchase", 3, 3, "Flower Pot"} is thus a task for three pots with
    // three already bought.
    struct TaskSpec {
        std::string code;
        std::string action;  // "Make", "Collect", ...
        int count = 2;
        int done = 0;
        std::string label = {};  // "Item " + code when empty
    };

    // Gives back the reference each quest got from new in makeQuest, and does so before the base
    // class takes its own part down.
    void TearDown() override {
        for (Quest* quest : made) quest->release();
        made.clear();
        DialogFixture::TearDown();
    }

    // A quest of the tasks; the fixture keeps it alive for the test.
    Quest* makeQuest(const std::vector<TaskSpec>& tasks, int hurryUp = 0, const std::string& city = "Rome",
                     int points = 10, int bananas = 0, int tickets = 100, const std::string& label = "Snack Time") {
        engine::Dictionary* entry = engine::Dictionary::create();
        // The count of quests made so far numbers the code, so the first quest of a test is q0 and
        // the second q1, with no clash between them.
        entry->setString("q" + std::to_string(made.size()), "code");
        entry->setString(label, "label");
        entry->setString("1", "status");
        entry->setString("1", "level_id");
        entry->setString("40", "max_level");
        entry->setString("The ringmaster has a job for you and your friends at the circus.", "queststory_cstm");
        entry->setString("100 tickets and 10 points", "questreward_cstm");
        engine::Dictionary* income = engine::Dictionary::create();
        income->setString(std::to_string(points), "points");
        income->setString(std::to_string(bananas), "gems");
        income->setString(std::to_string(tickets), "ticketStubs");
        engine::Dictionary* penalty = engine::Dictionary::create();
        penalty->setString(std::to_string(hurryUp), "gems");
        // "gems" occurs twice under cost: in income it is the bananas earned, in penalty the
        // hurryUp price.
        engine::Dictionary* cost = engine::Dictionary::create();
        cost->setObject(income, "income");
        cost->setObject(penalty, "penalty");
        entry->setObject(cost, "cost");
        engine::Array* entities = engine::Array::create();
        for (const TaskSpec& wanted : tasks) {
            engine::Dictionary* task = engine::Dictionary::create();
            task->setString(wanted.code, "code");
            const std::string label = wanted.label.empty() ? "Item " + wanted.code : wanted.label;
            task->setString(label, "label");
            // The description repeats the action, label and count, as in "Collect Strongman Bell
            // x3".
            task->setString(wanted.action + " " + label + " x" + std::to_string(wanted.count), "description");
            task->setString(std::to_string(wanted.count), "count");
            task->setString(wanted.action, "actionType");
            entities->addObject(task);
        }
        entry->setObject(entities, "entities");
        entry->setString(city, "questcity");
        entry->setString("", "parentCode");
        Quest* quest = new Quest(entry);
        // Progress has no key in the dictionary, so it is set on the Task objects by index. This
        // relies on getTasks() keeping the order and number of the specs.
        for (std::size_t i = 0; i < tasks.size(); ++i)
            static_cast<Task*>(quest->getTasks()->objectAtIndex(i))->setCompletedActions(tasks[i].done);
        made.push_back(quest);
        return quest;
    }

    // The fixture keeps no reference to the result, so a caller that needs it across frames must
    // retain it. Codes count from o10 and labels from 1: four items give o10 to o13, "Item 1" to
    // "Item 4".
    static engine::Dictionary* levelUpData(int level, int tickets, int bananas, int points, int items) {
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString(std::to_string(level), "level_id");
        data->setString(std::to_string(tickets), "ticketStubs");
        data->setString(std::to_string(bananas), "gems");
        data->setString(std::to_string(points), "points");
        engine::Array* entities = engine::Array::create();
        for (int i = 0; i < items; ++i) {
            engine::Dictionary* item = engine::Dictionary::create();
            item->setString("o" + std::to_string(10 + i), "code");
            item->setString("Item " + std::to_string(i + 1), "label");
            entities->addObject(item);
        }
        data->setObject(entities, "entities");
        return data;
    }

    void addCity(const std::string& code, const std::string& name, bool active) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(name, "label");
        entry->setString(code, "code");
        entry->setString(active ? "1" : "0", "status");
        auto* city = new CityEntity(entry);
        game->getCityEntitiesArray()->addObject(city);
        // The reference from new is given up after the array has been handed the city; the other
        // way round the city could be gone before it was added.
        city->release();
    }

    // The task rows of a description, in the order they were built.
    static std::vector<engine::Node*> rows(AlertViewController* dialog) {
        // Stays empty when the dialog has no panel, so a caller's loop simply does nothing.
        std::vector<engine::Node*> found;
        if (engine::Node* panel = panelOf(dialog))
            for (engine::Node* child : panel->getChildren())
                if (dynamic_cast<PlexaCustomSprite*>(child)) found.push_back(child);
        return found;
    }
    // Returns the first menu item found in the row's menus, or null when there is none; the row
    // itself must not be null.
    static engine::MenuItem* rowButton(engine::Node* row) {
        for (engine::Node* child : row->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                for (engine::Node* item : menu->getChildren())
                    if (auto* button = dynamic_cast<engine::MenuItem*>(item)) return button;
        return nullptr;
    }
    // Children of a node of one kind.
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* node) {
        // Looks at direct children, not deeper ones, and a null node gives an empty list. The cast
        // accepts subclasses too, so callers asking for sprites sort out the labels among them.
        std::vector<T*> found;
        if (node)
            for (engine::Node* child : node->getChildren())
                if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        return found;
    }
    // The level-up's buttons (its menu hangs on the layer itself).
    static std::vector<engine::MenuItem*> layerButtons(AlertViewController* dialog) {
        std::vector<engine::MenuItem*> found;
        for (engine::Menu* menu : childrenOf<engine::Menu>(dialog))
            for (engine::Node* item : menu->getChildren())
                if (auto* button = dynamic_cast<engine::MenuItem*>(item)) found.push_back(button);
        return found;
    }
    // Sprites of a node standing at height y, left to right.
    static std::vector<engine::Sprite*> spritesAt(engine::Node* node, float y) {
        std::vector<engine::Sprite*> found;
        // Heights are the sprites' positions in the node's own coordinates, compared with a small
        // tolerance because they come from float arithmetic.
        for (engine::Sprite* sprite : childrenOf<engine::Sprite>(node))
            if (std::abs(sprite->getPositionY() - y) < 0.01f) found.push_back(sprite);
        std::sort(found.begin(), found.end(),
                  [](engine::Sprite* a, engine::Sprite* b) { return a->getPositionX() < b->getPositionX(); });
        return found;
    }

    // Holds one reference to each quest until TearDown; its size also numbers the next quest's
    // code.
    std::vector<Quest*> made;
};
