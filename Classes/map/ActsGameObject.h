#pragma once

#include "map/AttractionGameObject.h"

class ActsEntity;

// A circus act: built with the monkey and the hammer, then collects; a collect shows the built
// act before it pays. Its animation may play forward and back. During a tutorial only the step's
// tap target takes a tap.
class ActsGameObject : public AttractionGameObject {
  public:
    ActsGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    void setStoreObject(ActsEntity* entity);
    ActsEntity* getStoreObject() const;
    int getCatogeryCode() override { return 4; }

  protected:
    bool tutorialAllowsTap(TutorialController* tutorial) const override;
    bool rendersBeforePaying() const override { return true; }
    bool playsBackwards() const override;
    const char* speedUpKind() const override { return "ActsGameObject"; }
};
