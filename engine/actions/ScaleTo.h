#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Node;

// Scales the node to a scale (x and y) over the duration.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;


protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

}  // namespace engine
