#pragma once
// What the level positioner is told about one new level. Lives for one Place call.

#include <optional>

#include "generation/DoublePointInterval.h"
#include "platform/scene/SceneObject.h"

namespace Hypercasual::Core {

class LevelGenerator;

struct LevelPositionerData {
  LevelGenerator& Generator;
  engine::SceneObject& SceneObject;  // the new level
  std::optional<DoublePointInterval> PreviousGeneratedEntity;
};

}  // namespace Hypercasual::Core
