#pragma once
// Keeps generating ahead of the target (TargetManager's Target): every frame, while the
// manager's end point is closer to the target than Distance, one more generation.
//
// Bound of the per-frame loop: at most MAX_GENERATIONS_PER_FRAME generations a frame (the rest
// follow in the next frames), and a generation that leaves the end point where it was (a
// zero-length piece, an empty provider) ends the frame's loop; that is logged once, until a
// generation moves the end point again.

#include "generation/GenerationManagerModifier.h"

class EndlessGenerationManagerModifier : public GenerationManagerModifier {
 public:
  static constexpr float MAX_REASONABLE_DISTANCE = 10000.0f;
  static constexpr int MAX_GENERATIONS_PER_FRAME = 32;

  float Distance() const { return _distance; }
  // Clamped to [0, MAX_REASONABLE_DISTANCE]; NaN is ignored.
  void SetDistance(float value);

  void OnUpdate() override;

 private:
  float _distance = 100.0f;
  bool stalled = false;
};
