#pragma once
// Builds the finish's column of multiplier cups at start: 2 * halfCount + 1 cups stacked
// yStep apart, the multiplier climbing by multiplierStep to the middle cup and back down, the
// colour running along the gradient to its end at the middle and back.

#include "platform/render/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class FinishCupsSpawner : public engine::Component {
 public:
  static constexpr float kDefaultYStep = 1.0f;
  static constexpr float kDefaultMultiplierStep = 0.5f;
  static constexpr int kDefaultHalfCount = 20;
  static constexpr int kMaxHalfCount = 500;

  const engine::Template& FinishCupTemplate() const { return finishCupTemplate; }
  void SetFinishCupTemplate(engine::Template value) { finishCupTemplate = std::move(value); }
  float YStep() const { return yStep; }
  void SetYStep(float value) { yStep = value; }
  float MultiplierStep() const { return multiplierStep; }
  void SetMultiplierStep(float value) { multiplierStep = value; }
  int HalfCount() const { return halfCount; }
  // 0 .. kMaxHalfCount; anything else is refused with a log line.
  void SetHalfCount(int value);
  const engine::Gradient& GetGradient() const { return gradient; }
  void SetGradient(engine::Gradient value) { gradient = std::move(value); }

  // Where cup i of 2 * halfCount + 1 takes its colour: 0 at the ends, 1 at the middle.
  static float GradientTimeAt(int i, int halfCount);

  void OnStart() override;

 private:
  engine::Template finishCupTemplate;
  float yStep = kDefaultYStep;
  float multiplierStep = kDefaultMultiplierStep;
  int halfCount = kDefaultHalfCount;
  engine::Gradient gradient;
};
