#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class Array;
}

class GameObject;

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
    // Drops the current step.
    void removeCurrentStep();
    // Keeps the tutorial's progress; the steps bring the file.
    void saveTutorialdataFile();
    // The tutorial's Next button: the step is done, and the next one shows three ticks later.
    void okButtonAction();

    // Test and caller access to the step list (retained).
    void setSteps(engine::Array* steps);
    engine::Array* getSteps() const { return steps; }

    // True while the step that presents the quests shows.
    bool isQuestStepShown() const { return questStepShown; }
    void setQuestStepShown(bool value) { questStepShown = value; }
    bool isCityTutorialMode() const { return cityTutorialMode; }

    // The object the current step lifts and points at, and the one whose tap it waits for.
    GameObject* highlightedObject = nullptr;
    GameObject* tapTargetObject = nullptr;
    // The ship tutorial's step; a tap in the ship area counts only at step 4.
    int shipTutorialStep = 0;
    // The next shipTutorialSteps() ends the ship tutorial instead of advancing it.
    bool endOnNextStep = false;

    int getUpdates() const { return updates; }
    int getShipSteps() const { return shipSteps; }
    int getShipLaunches() const { return shipLaunches; }

protected:
    TutorialController() = default;
    ~TutorialController() override;

private:
    void endShipTutorial();

    engine::Array* steps = nullptr;
    bool questStepShown = false;
    bool cityTutorialMode = false;
    int updates = 0;
    int shipSteps = 0;
    int shipLaunches = 0;

    // ---- what the shop asks of the tutorial
public:
    // Set when the arrow points at the HUD's shop button; the shop clears it once it shows.
    bool shopStepFlag = false;
    // The bouncing arrow (tag 100) that points at a shop tab.
    void arrowPointingAnimationOnBusinessAlert(engine::Node* tab);
};
