#pragma once
// The named haptic patterns the game asks for.

namespace engine {

enum class HapticTypes {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

}  // namespace engine
