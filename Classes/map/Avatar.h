#pragma once

#include "engine/nodes/Sprite.h"

// A character walking the map; anchored at the middle of its bottom edge.
class Avatar : public engine::Sprite {
public:
    static Avatar* create(int frameWidth, int frameHeight);
    Avatar();

    // The map view's calls when an act is placed or removed. The walk comes with the walking
    // characters: for now a hidden character is shown again where it stood.
    void enableActExists() { actExists = true; }
    void disableActExists() { actExists = false; }
    void selfDestroy();
    void reInitialize();

    int getFrameWidth() const { return frameWidth; }
    int getFrameHeight() const { return frameHeight; }
    bool isGreeting() const { return greeting; }
    // Takes descriptor `descriptorIndex` and stands on the tile (row, col).
    void initialize(int descriptorIndex, int row, int col);
    int getDescriptorIndex() const { return descriptorIndex; }
    int getRowId() const { return rowId; }
    int getColId() const { return colId; }
    void greet();

    int greetings = 0;
    // Set while its act stands on the map; taken off the map by selfDestroy.
    bool actExists = false;
    bool hidden = false;

protected:
    int frameWidth = 0;
    int frameHeight = 0;
    bool greeting = false;
    int descriptorIndex = -1;
    int rowId = -1;
    int colId = -1;
};
