#pragma once

#include <string>

#include "engine/nodes/Node.h"

namespace engine {
class Array;
class Dictionary;
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class GameObject;
class PlexaCustomSprite;

// Runs a tutorial's steps: the first city's, the short tutorials of the later cities and the ship
// tutorial. The map model holds and retains it (it is never added to the scene); while the map model
// holds one, a tutorial runs. Its character, bubble and HUD arrow live on the HUD, its map arrow on
// the map view. Ending the tutorial from inside its own calls never frees it before the frame ends.
class TutorialController : public engine::Node {
  public:
    static TutorialController* create();

    // ---- the step list (TutorialController.cpp)
    // Loads "Images/TutorialQuest.plist" of the cache, takes the current city's steps and shows the
    // first open one.
    void initializeTutorialSteps();
    // The character, bubble, Next button, arrows and the mask over the map.
    void defaultSettingsOfTutorial();
    // Shows the current step.
    void update();
    // The current step's code; 0 with no step list; -1 once the list is empty (the tutorial ends).
    int getcurrentStep();
    // Drops the current step and hides the tutorial's figures.
    void removeCurrentStep();
    // The Next button: the step is done, and the next one shows three ticks later.
    void okButtonAction();
    // Writes the remaining steps to the city's progress file.
    void saveTutorialdataFile();
    // The progress file of the current city.
    static std::string progressFilePath(const std::string& cityName);

    // Test and caller access to the step list (retained).
    void setSteps(engine::Array* steps);
    engine::Array* getSteps() const { return steps; }
    int getCurrentIndex() const { return currentIndex; }

    // True while the step that presents the quests shows (it moves the bubble).
    bool isQuestStepShown() const { return questStepShown; }
    void setQuestStepShown(bool value) { questStepShown = value; }
    bool isCityTutorialMode() const { return cityTutorialMode; }
    void setCityTutorialMode(bool value) { cityTutorialMode = value; }
    bool isSaving() const { return saving; }

    // ---- building blocks of the steps (TutorialControllerSteps.cpp)
    void setVisibleAllGameCharacters(bool visible);
    void setPositionOfTutorialvariables(int side);
    void startArrowAnimation(float angle, bool flag);
    void showDescriptionOnDialogeBubble(engine::Dictionary* step);
    void showTextMessage(engine::Dictionary* step);
    void showArrowOnTent(engine::Dictionary* step);
    void showQuestAction(engine::Dictionary* step);
    void intruducePilko(engine::Dictionary* step);
    void welcomeToCircus(engine::Dictionary* step);
    void showWelcomeScreen(engine::Dictionary* step);
    void showArrowOnHud(engine::Dictionary* step);
    void showArrowOnBusiness(engine::Dictionary* step);
    void arrowPointingOnBusinessPopUp(engine::Dictionary* step);
    void arrowPointingOnDecorForGoodsCollect(engine::Dictionary* step);
    void showArrowOnStore(engine::Dictionary* step);
    void showArrowOnStoreSlideShow(engine::Dictionary* step);
    void tapOnConstructionButton(engine::Dictionary* step);
    void tapOnCheckMarkButton(engine::Dictionary* step);
    void showTutorialQuest(engine::Dictionary* step);
    void showTutorialTrain();
    void showFinalMessage();
    void changeCharacterForName(const std::string& frame);
    void changeTutorialTextBubbleForId(int id);
    void changeTutorialTextBubbleForName(const std::string& frame);
    void arrowPointingAnimationOnBusinessAlert(engine::Node* tab);
    // The character, bubble and HUD arrow leave their parents.
    void removeChaildOfTutorials();

    // ---- the later cities and the ship (TutorialControllerShip.cpp)
    void updateNewTutorial();
    void launchShipTutorial();
    void shipTutorialSteps();
    void showShipTutorial();
    void checkShipPurchaseItem();
    void shipTutorialNextAction();

    // Screen factor of the character and bubble.
    static float screenFactor();

    engine::Sprite* getCharacter() const { return character; }
    PlexaCustomSprite* getBubble() const { return bubble; }
    engine::Label* getTextLabel() const { return textLabel; }
    engine::MenuItem* getNextButton() const { return nextButton; }
    engine::Sprite* getHudArrow() const { return hudArrow; }
    engine::Sprite* getMapArrow() const { return mapArrow; }
    // The bubble's frame (the layout frame it was drawn with).
    int getBubbleFrame() const { return bubbleFrame; }
    // The name of the character's picture: a sheet frame or a picture file.
    const std::string& getCharacterName() const { return characterName; }

    // The object the current step lifts above the mask, and the one whose tap it waits for.
    GameObject* highlightedObject = nullptr;
    GameObject* shipObject = nullptr;
    GameObject* tapTargetObject = nullptr;
    // The ship tutorial's step; a tap in the ship area counts only at step 4.
    int shipTutorialStep = 0;
    // The next shipTutorialSteps() ends the ship tutorial's run instead of advancing it.
    bool endOnNextStep = false;

  protected:
    TutorialController() = default;
    ~TutorialController() override;

  private:
    static constexpr int kFigureZ = 2500;
    static constexpr int kHudArrowZ = 99999;
    static constexpr int kMapArrowZ = 250000;

    // Shows the HUD's items with its quest column and bottom menu hidden.
    static void hudForStep();
    void showStep(engine::Dictionary* step, int code);
    engine::Dictionary* stepAt(int index) const;
    // Lifts the highlighted object and its mud patch above the mask, keeping their old z orders.
    void raiseHighlightedObject();
    void raiseObject(GameObject* object);
    void restoreObject(GameObject* object);
    void buildBubble(int frame);
    void setText(engine::Dictionary* step);
    void setNextVisible(bool visible);
    void setMaskVisible(bool visible);
    void bounce(engine::Sprite* arrow, float dx, float dy, float seconds);
    static GameObject* findObject(const std::string& objectId);
    static GameObject* firstStallOrTent();
    void scrollMapTo(float x, float y);
    void saveShipProgress(int count);
    // Ends the tutorial on the map model (or on the map link that holds this controller).
    void endOnMap(bool ship);

    bool saving = false;
    bool emptyRun = false;  // a ship run below level 5: shows nothing
    bool questStepShown = false;
    bool cityTutorialMode = false;
    int currentIndex = 0;
    engine::Dictionary* cityEntry = nullptr;
    engine::Array* steps = nullptr;
    engine::Sprite* character = nullptr;
    PlexaCustomSprite* bubble = nullptr;
    engine::Sprite* hudArrow = nullptr;
    engine::Sprite* mapArrow = nullptr;
    engine::Label* textLabel = nullptr;
    engine::Menu* nextMenu = nullptr;
    engine::MenuItem* nextButton = nullptr;
    int bubbleFrame = 0;
    GameObject* raisedObject = nullptr;  // the object whose old z orders the map model keeps
    std::string characterName;

  public:
    // Set when the arrow points at the HUD's shop button; the shop clears it once it shows.
    bool shopStepFlag = false;
};
