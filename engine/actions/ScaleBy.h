#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class Node;

// Multiplies the node's scale (x and y) over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Ref* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;


private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

}  // namespace engine
