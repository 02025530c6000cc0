#pragma once

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// The working monkey of the package's "ConstructionImages/Monkey1.plist": on the unfinished ship
// and on every building site but a decoration's.
class WorkerAnimation {
  public:
    // A sprite showing the first frame (empty when the sheet is missing).
    static engine::Sprite* createWorker();
    // The frames "Monkey1_1.png" on, as many as the list has entries, 0.1 s each, turned where
    // the list says so; a missing frame is left out. Null without frames.
    static engine::Animate* createAnimate();
};
