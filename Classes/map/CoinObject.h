#pragma once

#include <memory>

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

namespace engine {
class Sprite;
}

// An income token: it pops out above a placed object, waits, flies to its HUD counter and
// credits its amount on arrival. The map model's token list holds it until then; its picture is a
// child of the map view layer.
class CoinObject : public engine::Ref {
  public:
    static constexpr int kTokenZ = 1607;
    static constexpr float kSpeed = 480;  // units a second

    CoinObject(int currency, int amount, engine::Sprite* source);
    ~CoinObject() override;

    bool isCoinCollected() const { return collected; }
    void setIsCoinCollected(bool value) { collected = value; }

    // Shows the token and starts its life; `target` is in the map view layer's coordinates.
    void coinPopupAnimation(engine::Sprite* picture, const engine::Point& target, int tag);
    // The flight to the HUD counter.
    void parabolicaction(engine::Sprite* picture);
    // End of the wait: flies unless a tap sent it already.
    void checkCoinCollected(engine::Sprite* picture);
    // Arrival: credits, removes the picture and leaves the token list.
    void coinDisappear(engine::Sprite* picture);
    void initiateSqueezeAction(engine::Sprite* picture);
    void setCoinsVisible(engine::Sprite* picture);
    static float calculateMovementSpeed(const engine::Point& a, const engine::Point& b);

    bool collected = false;
    engine::Sprite* sourceSprite = nullptr;  // not retained
    engine::Sprite* tokenSprite = nullptr;   // not retained; the map view layer holds it
    int currency = -1;
    int amount = 0;

  private:
    std::shared_ptr<CoinObject> hold();

    bool arrived = false;
};
