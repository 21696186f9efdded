#pragma once
// How a ball's two colours are laid out, shared by its model and its shop picture.

#include <optional>
#include <string_view>

namespace content {

enum class BallPattern {
  Plain,    // one colour
  Stripes,  // bands of the second colour round the first
  TwoTone,  // one half in each colour
  Seams,    // thin lines of the second colour, as on a basketball
};

// "plain", "stripes", "twoTone" or "seams"; none for anything else.
std::optional<BallPattern> ParseBallPattern(std::string_view name);

}  // namespace content
