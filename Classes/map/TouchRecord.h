#pragma once

namespace engine {
class Touch;
}

// The one touch being followed in the process, shared by the map view and the paged scroll
// layers that sit over it: a copy of the touch as it began, and whether the finger has moved past
// the 5-point slop since. Whoever replaces or drops the copy releases it.
class TouchRecord {
  public:
    static engine::Touch* prevTouch;  // owned copy, or null
    static bool dragEvent;

    // Replaces the copy with a fresh one of `touch` (id and location; previous location (0, 0)).
    static void store(const engine::Touch* touch);
    // Releases the copy and clears the drag flag.
    static void clear();
};
