#pragma once
// What the default positioner is told about one new piece. Lives for one Place call.

#include <optional>

#include "generation/DoublePointInterval.h"
#include "platform/scene/SceneObject.h"

class DefaultGenerator;

struct DefaultPositionerData {
  DefaultGenerator& Generator;
  engine::SceneObject& SceneObject;  // the new piece
  std::optional<DoublePointInterval> PreviousGeneratedEntity;
};
