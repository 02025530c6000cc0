#pragma once

#include "map/StallGameObject.h"

class StoresEntity;

// A business stall, bought as a `StoresEntity`. The tutorial's own booth "o4" earns no construction
// income when the tick finishes it while the tutorial runs (its Hurry still pays).
class BusinessGameObject : public StallGameObject {
  public:
    BusinessGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    ~BusinessGameObject() override;
    void setStoreObject(StoresEntity* entity);
    StoresEntity* getStoreObject() const;
    int getCatogeryCode() override { return 5; }
};
