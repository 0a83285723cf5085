#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Collects autoreleased objects and releases them once each when drained.
// The director drains it after every frame; main thread only.
class ReleasePool {
  public:
    static ReleasePool& instance();

    void add(Ref* object);
    // Releases everything added so far. Objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_spare;  // the storage of the last drained batch, for the next one
};

}  // namespace engine
