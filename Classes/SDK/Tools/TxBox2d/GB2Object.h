#pragma once

namespace gbox2d {

// What contact dispatch needs of a physical object: the class name its handlers are registered under.
class GB2Object {
  public:
    virtual ~GB2Object() = default;
    virtual const char* nameForObject() const = 0;
};

}  // namespace gbox2d
