#include "feedback/RangeVector2.h"

#include "platform/scene/Random.h"

glm::vec2 RangeVector2::GetRandom() const {
  // Separate statements fix the order of the draws, so seeded runs repeat on every compiler.
  const float x = engine::Random::Range(Min.x, Max.x);
  const float y = engine::Random::Range(Min.y, Max.y);
  return {x, y};
}

glm::vec2 RangeVector2::GetRandomPointOnLine() const {
  return Min + (Max - Min) * engine::Random::Value();
}
