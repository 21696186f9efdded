/*
 * Computes where a new piece goes and moves its pivot there. The anchor is the generator, the
 * previous piece's ending or the stored end point, in that order of fallback as pieces come and
 * go.
 */
#include "generation/DefaultPositioner.h"

#include "generation/DefaultGenerator.h"
#include "generation/DoublePointIntervalComponent.h"

glm::vec3 DefaultPositioner::Place(const Data& data) {
  DefaultGenerator& generator = data.Generator;
  const DoublePointInterval interval = DoublePointIntervalComponent::IntervalOf(data.SceneObject);
  generator.lastGeneratedEntity = interval;

  glm::vec3 anchor = generator.GetTransform().Position();
  if (const auto& previous = data.PreviousGeneratedEntity) {
    // No pivot means the previous piece is gone. EndPoint() still describes that piece here, as
    // Generate updates it only after Place returns.
    if (previous->Pivot()) {
      anchor = previous->EndingPosition();
    } else if (engine::Transform* endPoint = generator.EndPoint()) {
      // The previous piece is gone; the generator still knows where it ended.
      anchor = DoublePointInterval(*endPoint).EndingPosition();
    }
  }
  // With the anchor at z = 10 and the pivot 2 past the beginning, the pivot goes to 12 and the
  // beginning lands on 10.
  const glm::vec3 position = anchor + interval.VectorFromBeginningToPivot();
  if (engine::Transform* pivot = interval.Pivot()) pivot->SetPosition(position);
  return position;
}
