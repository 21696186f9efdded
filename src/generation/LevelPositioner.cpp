#include "generation/LevelPositioner.h"

#include "generation/DoublePointIntervalComponent.h"
#include "generation/LevelGenerator.h"

namespace Hypercasual::Core {

glm::vec3 LevelPositioner::Place(const Data& data) {
  const DoublePointInterval interval = DoublePointIntervalComponent::IntervalOf(data.SceneObject);
  data.Generator.lastGeneratedEntity = interval;

  // A previous level that is already gone (cleared in an earlier frame) leaves nothing to attach
  // to: the new level then starts afresh where its template puts it.
  const auto& previous = data.PreviousGeneratedEntity;
  if (!previous || !previous->Pivot()) return glm::vec3(0.0f);
  const glm::vec3 position = previous->EndingPosition() + interval.VectorFromBeginningToPivot();
  if (engine::Transform* pivot = interval.Pivot()) pivot->SetPosition(position);
  return position;
}

}  // namespace Hypercasual::Core
