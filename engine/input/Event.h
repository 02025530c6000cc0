#pragma once

namespace engine {

// What accompanies a touch callback. It carries nothing yet; handlers take it for the shape of
// the calls the game's code makes.
class Event {
public:
    Event() = default;
};

}  // namespace engine
