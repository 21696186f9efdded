/*
 * Matches a pattern name exactly, case included, and leaves reporting or replacing an unknown one
 * to the caller.
 */
#include "content/BallPattern.h"

namespace content {

std::optional<BallPattern> ParseBallPattern(std::string_view name) {
  if (name == "plain") return BallPattern::Plain;
  if (name == "stripes") return BallPattern::Stripes;
  if (name == "twoTone") return BallPattern::TwoTone;
  if (name == "seams") return BallPattern::Seams;
  return std::nullopt;
}

}  // namespace content
