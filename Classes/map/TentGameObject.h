#pragma once

#include "map/GameObject.h"

// The big top: put up once by the loaders and starter layouts, it earns nothing; a tap on the
// built tent offers the cannon mini-game.
class TentGameObject : public GameObject {
  public:
    static constexpr int kAlertTypeMiniGame = 9;

    TentGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);

    int getStartTime() const { return startTime; }
    void setStartTime(long time) { startTime = static_cast<int>(time); }

    void update() override;
    void touchUpdate() override;
    void render() override;
    int getCatogeryCode() override { return 1; }

  private:
    int startTime = 0;
};
