#pragma once

#include <vector>

#include "engine/nodes/Node.h"

namespace engine {

class Sprite;

enum class ProgressTimerType {
    Radial,  // a sweep around the midpoint, clockwise from twelve o'clock
    Bar,     // a rectangle growing from the midpoint along the bar change rate
};

// Shows part of a sprite by a percentage. A bar grows from its midpoint (0..1 of the sprite;
// (0, y) grows rightwards, (1, y) leftwards, 0.5 both ways) along the axes whose change rate is
// 1; an axis with rate 0 is always shown whole. Reversed, a bar shows what the normal bar
// leaves out and a radial sweep turns anticlockwise.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer() = default;
    ~ProgressTimer() override;

    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // 0..100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Clamped to 0..1 on each axis.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The colour and opacity are the sprite's.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // What is shown, in 0..1 of the sprite (origin bottom-left): bar rectangles, or the
    // outline of the radial sweep (its first point the midpoint). Empty when nothing shows.
    std::vector<Rect> visibleBarRects() const;
    std::vector<Point> radialOutline() const;

    void draw(Renderer& renderer) override;

private:
    Sprite* sprite_ = nullptr;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
