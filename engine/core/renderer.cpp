/*
 * Compares draw states for batching; program names count as equal when their text matches, even at
 * different addresses.
 */
#include "engine/core/renderer.h"

#include <cstring>

namespace engine {

bool DrawState::operator==(const DrawState& o) const {
    return texture == o.texture && blend == o.blend &&
           (program == o.program || std::strcmp(program, o.program) == 0);
}

}  // namespace engine
