#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Point.h"

class ZoomController;

// Animates the controlled layer's scale to a value while the layer point under a window point
// stays under it; the controller keeps the layer inside its bounds at every step.
class ZoomControllerScale : public engine::ActionInterval {
public:
    static ZoomControllerScale* create(float duration, float scale, ZoomController* controller,
                                       const engine::Point& windowPoint);
    void startWithTarget(engine::Ref* target) override;
    void update(float t) override;
    ZoomControllerScale* clone() const override;

private:
    ZoomControllerScale(float duration, float scale, ZoomController* controller, const engine::Point& windowPoint);
    ~ZoomControllerScale() override;

    ZoomController* controller;  // retained: the action may outlive a released controller's last owner
    engine::Point windowPoint;
    engine::Point layerPoint;
    float startScale = 1;
    float endScale;
};
