/*
 * Declares a tint by relative amounts; the starting colour is not an argument but is taken from
 * the node when the action starts.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include <cstdint>

namespace engine {

class Node;

// Shifts the node's colour by signed amounts over the duration.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;


private:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db) : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    // Signed, so a channel can also go down; -255 to 255 covers the whole range.
    int16_t dr_, dg_, db_;
    int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

}  // namespace engine
