#pragma once

#include "map/GameObject.h"

class TutorialController;

// What decorations, fun attractions and acts share: a construction (none for a decoration), then a
// repeating collection cycle whose ready state a tap collects. The subclasses give the tutorial
// gate, the worker, the order of a collect and the animation direction.
class AttractionGameObject : public GameObject {
  public:
    int getStartTime() const { return startTime; }
    void setStartTime(long time) { startTime = static_cast<int>(time); }
    int getCollectionDuration() const { return collectionDuration; }
    void setCollectionDuration(long milliseconds) { collectionDuration = static_cast<int>(milliseconds); }
    BaseEntity* getEntity() const { return storeObject; }

    void update() override;
    void touchUpdate() override;
    void render() override;
    // The HUD's Hurry on the construction panel.
    void constructionHurryButtonTapped();

  protected:
    AttractionGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    ~AttractionGameObject() override;
    void retainEntity(BaseEntity* entity);

    // Whether a running tutorial lets this object take a tap.
    virtual bool tutorialAllowsTap(TutorialController* tutorial) const = 0;
    // Fun attractions and acts build with the monkey and the hammer.
    virtual bool buildsWithWorker() const { return true; }
    // An act shows its built state before it pays; the others pay first.
    virtual bool rendersBeforePaying() const { return false; }
    virtual bool playsBackwards() const { return false; }
    virtual const char* speedUpKind() const = 0;

    int startTime = 0;
    int collectionDuration = 0;

  private:
    void finishConstruction();
    std::string label() const;
};
