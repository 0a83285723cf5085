/*
 * Numbers renderers from 1 and decides which draw states are equal.
 */
#include "engine/core/renderer.h"

#include <atomic>
#include <cstring>

namespace engine {

Renderer::Renderer() {
    static std::atomic<uint64_t> made{0};
    m_serial = ++made;
}

// Equal program names at different addresses still match; differing pointers must both be
// non-null.
bool DrawState::operator==(const DrawState& o) const {
    return texture == o.texture && blend == o.blend &&
           (program == o.program || std::strcmp(program, o.program) == 0);
}

}  // namespace engine
