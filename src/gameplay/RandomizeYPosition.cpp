/*
 * Shifts the object's height once, at start, by stepSize times a random whole number: a draw of 2
 * with the default 2.5 adds 5.
 */
#include "gameplay/RandomizeYPosition.h"

#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"

void RandomizeYPosition::OnStart() {
  const int steps = engine::Random::Range(yPositionStepRange.Min, yPositionStepRange.Max);
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() +
                        glm::vec3(0.0f, stepSize * static_cast<float>(steps), 0.0f));
}
