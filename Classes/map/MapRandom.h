#pragma once

#include <functional>

// Every random draw of the map (litter tiles, walking characters, their start tiles) comes from
// here: lrand48() in the game, a scripted source while a test installs one.
class MapRandom {
  public:
    using Source = std::function<long()>;

    // The next draw, never negative.
    static long draw();
    // An empty source puts lrand48() back.
    static void setSource(Source source);
};
