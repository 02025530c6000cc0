#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The one pool of the run: objects handed to it lose a reference when the director drains it
// at the end of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases everything added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
