#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "progress/TutorialController.h"
#include "shell/MapViewLink.h"

// A tutorial running on the map, at the first of these steps with none of them finished.
inline TutorialController* runTutorialSteps(MapViewLink& map, std::initializer_list<int> codes) {
    TutorialController* tutorial = TutorialController::create();
    engine::Array* steps = engine::Array::create();
    for (int code : codes) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(std::to_string(code), "code");
        entry->setString("NO", "isTaskFinished");
        steps->addObject(entry);
    }
    tutorial->setSteps(steps);
    map.setTutorialController(tutorial);
    return tutorial;
}
