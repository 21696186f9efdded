#include "feedback/RangeVector3.h"

#include "platform/scene/Random.h"

glm::vec3 RangeVector3::GetRandom() const {
  // Separate statements fix the order of the draws, so seeded runs repeat on every compiler.
  const float x = engine::Random::Range(Min.x, Max.x);
  const float y = engine::Random::Range(Min.y, Max.y);
  const float z = engine::Random::Range(Min.z, Max.z);
  return {x, y, z};
}

glm::vec3 RangeVector3::GetRandomPointOnLine() const {
  return Min + (Max - Min) * engine::Random::Value();
}
