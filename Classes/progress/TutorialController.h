#pragma once

#include "engine/Node.h"

namespace engine {
class Array;
}

// Runs a tutorial's steps. The map model holds and retains it (it is never added to the scene);
// while the map model holds one, a tutorial runs. The steps themselves come with the tutorial.
class TutorialController : public engine::Node {
public:
    static TutorialController* create();

    // The current step's code; 0 with no step array, -1 once no step is left.
    int getcurrentStep();
    // Shows the current step.
    void update();
    void shipTutorialSteps();
    void launchShipTutorial();

    // Test and caller access to the step list (retained).
    void setSteps(engine::Array* steps);
    engine::Array* getSteps() const { return steps; }

    // True while the step that presents the quests shows.
    bool isQuestStepShown() const { return questStepShown; }
    void setQuestStepShown(bool value) { questStepShown = value; }
    bool isCityTutorialMode() const { return cityTutorialMode; }

    int getUpdates() const { return updates; }
    int getShipSteps() const { return shipSteps; }
    int getShipLaunches() const { return shipLaunches; }

protected:
    TutorialController() = default;
    ~TutorialController() override;

private:
    engine::Array* steps = nullptr;
    bool questStepShown = false;
    bool cityTutorialMode = false;
    int updates = 0;
    int shipSteps = 0;
    int shipLaunches = 0;
};
