#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace uikit_test {

// The target of menu handlers in tests: remembers which item called, in order.
class ClickRecorder : public engine::Ref {
  public:
    void onClick(engine::Ref* sender) { clicks.push_back(sender); }
    std::vector<engine::Ref*> clicks;
};

}  // namespace uikit_test
