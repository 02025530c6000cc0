#pragma once

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger. Locations are kept in view coordinates (points, origin top-left, y down) as the
// window reports them; getLocation() gives GL coordinates (origin bottom-left, y up).
class Touch : public Ref {
public:
    static Touch* create(int id, float viewX, float viewY);  // autoreleased
    Touch() = default;

    int getID() const { return id_; }
    // Starts the touch: location and previous location both become (x, y).
    void setTouchInfo(int id, float viewX, float viewY);
    // A later position of the same finger: the current location becomes the previous one.
    void moveTo(float viewX, float viewY);
    // Sets the previous location alone (copies of a touch start from (0, 0)).
    void setPreviousLocationInView(const Point& p) { previous_ = p; }

    Point getLocationInView() const { return point_; }
    Point getPreviousLocationInView() const { return previous_; }
    Point getLocation() const;
    Point getPreviousLocation() const;
    // Movement since the previous location, in GL coordinates.
    Point getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    int id_ = 0;
    Point point_;
    Point previous_;
};

}  // namespace engine
