#pragma once

#include "map/AttractionGameObject.h"

class FunEntity;

// A fun attraction: built with the monkey and the hammer, then collects. During a tutorial only
// the object the step highlights takes a tap.
class FunGameObject : public AttractionGameObject {
  public:
    FunGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    void setStoreObject(FunEntity* entity);
    FunEntity* getStoreObject() const;
    int getCatogeryCode() override { return 3; }

  protected:
    bool tutorialAllowsTap(TutorialController* tutorial) const override;
    const char* speedUpKind() const override { return "FunGameObject"; }
};
