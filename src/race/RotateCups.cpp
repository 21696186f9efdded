#include "race/RotateCups.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

void RotateCups::Rotate() {
  engine::Transform& transform = GetTransform();
  const glm::vec3 to = transform.LocalEulerAngles() + glm::vec3(0.0f, kStepDegrees, 0.0f);
  // The end turn is taken as a world orientation; the ring stands upright, under parents that do
  // not turn, so local and world agree.
  engine::Tween::Rotate(transform, to, kSeconds, engine::RotateMode::Shortest);
}
