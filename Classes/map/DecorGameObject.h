#pragma once

#include "map/AttractionGameObject.h"

class DecorEntity;

// A decoration: placed built, it pays its construction income at once and then collects. Any
// tap counts during a tutorial; it builds without worker or hammer.
class DecorGameObject : public AttractionGameObject {
  public:
    DecorGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    void setStoreObject(DecorEntity* entity);
    DecorEntity* getStoreObject() const;
    int getCatogeryCode() override { return 2; }

  protected:
    bool tutorialAllowsTap(TutorialController*) const override { return true; }
    bool buildsWithWorker() const override { return false; }
    const char* speedUpKind() const override { return "DecorGameObject"; }
};
