#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/nodes/Sprite.h"

class AvatarSprite;

// A character walking the unlocked area tile by tile, anchored at the middle of its bottom edge
// on the centre of its tile. Each step is one engine action whose end picks the next tile; a tap
// makes it greet, after which the interrupted step starts again.
class Avatar : public engine::Sprite {
  public:
    // Directions, as the neighbour they lead to: 0 column - 1, 1 row - 1, 2 row + 1, 3 column + 1.
    static constexpr int kUpLeft = 0;
    static constexpr int kUpRight = 1;
    static constexpr int kDownLeft = 2;
    static constexpr int kDownRight = 3;
    static constexpr int kGreetTag = 600;

    // An empty sprite, autoreleased.
    static Avatar* create();
    // An empty sprite; the caller owns the one reference and calls init().
    Avatar();
    ~Avatar() override;

    // Takes descriptor `index`, stands on the tile (row, col) and starts walking, or stays hidden
    // while its act stands on the map.
    void initialize(int index, int row, int col);
    // Places it again on a random walkable tile of the unlocked area; unchanged when none is drawn.
    void reInitialize();
    // The walking step: runs when a step's move ends.
    void nextPoint();
    void topLeftMovement();
    void topRightMovement();
    void bottomLeftMovement();
    void bottomRightMovement();
    void greet();
    void continueWalking();
    void reorderAvatar();
    // Takes it off the map until it is placed again.
    void selfDestroy();
    void enableActExists() { actExists = true; }
    void disableActExists() { actExists = false; }

    int getFrameWidth() const { return static_cast<int>(frameWidth); }
    int getFrameHeight() const { return static_cast<int>(frameHeight); }
    bool isGreeting() const { return greeting; }
    bool isActExists() const { return actExists; }
    bool isHidden() const { return hidden; }
    int getDescriptorIndex() const { return descriptorIndex; }
    // The descriptor it shows, or null before it is placed.
    const AvatarSprite* getDescriptor() const;
    // Special characters: the code an act names as its performer; empty for ordinary ones.
    std::string getCharacterCode() const;
    // Cells as (row, column).
    engine::Point getCurrentCell() const { return currentCell; }
    engine::Point getNextCell() const { return nextCell; }
    engine::Point getStartCell() const { return startCell; }
    int getDirection() const { return direction; }
    int getStepLimit() const { return stepLimit; }

  private:
    // One step's move in the direction towards the next cell, from where the character stands.
    void move(int towards);
    bool isWalkable(const engine::Point& cell) const;
    static engine::Point neighbour(const engine::Point& cell, int towards);
    static engine::Point tileCentre(const engine::Point& cell);

    int descriptorIndex = -1;
    engine::Point currentCell;
    engine::Point nextCell;
    engine::Point startCell;
    int direction = kUpLeft;
    int steps = 0;
    int stepLimit = 0;
    bool turn = true;
    bool actExists = false;
    bool hidden = false;
    bool greeting = false;
    float frameWidth = 0;
    float frameHeight = 0;
    // Nested re-placements of a character boxed in on every tile it is put on.
    int replacements = 0;
};
