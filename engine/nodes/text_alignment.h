#pragma once

namespace engine {

// Where lines sit in a label's box, across and down.
enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
