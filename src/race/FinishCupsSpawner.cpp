/*
 * Stacks the cups upward from the spawner's own position as its children, carrying a running
 * multiplier from one to the next. Everything is read once in OnStart, so settings changed later
 * have no effect on cups already built.
 */
#include "race/FinishCupsSpawner.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "race/FinishCup.h"

void FinishCupsSpawner::SetHalfCount(int value) {
  if (value < 0 || value > kMaxHalfCount) {
    engine::LogWarning("cups spawner '{}': half count {} refused; keeping {}", Name(), value,
                       halfCount);
    return;
  }
  halfCount = value;
}

float FinishCupsSpawner::GradientTimeAt(int i, int half) {
  if (half <= 0) return 0.0f;
  const float t = static_cast<float>(i) / static_cast<float>(half);
  // Folds the second half back: with half 20, cup 30 gives 1.5, which becomes 0.5.
  return std::clamp(t <= 1.0f ? t : 2.0f - t, 0.0f, 1.0f);
}

void FinishCupsSpawner::OnStart() {
  if (!finishCupTemplate) {
    engine::LogWarning("cups spawner '{}' has no cup template: no cups", Name());
    return;
  }
  engine::Scene& scene = GetScene();
  float multiplier = 1.0f;
  for (int i = 0; i <= 2 * halfCount; ++i) {
    engine::SceneObject& cup = scene.Instantiate(finishCupTemplate, &Object());
    cup.GetTransform().SetLocalPosition({0.0f, yStep * static_cast<float>(i), 0.0f});
    if (auto* finishCup = cup.GetComponent<FinishCup>()) {
      finishCup->SetMultiplier(multiplier);
      finishCup->SetColor(gradient.Evaluate(GradientTimeAt(i, halfCount)));
    }
    // With the defaults, cup 20 reaches 11 and cup 40 is back at 1.
    multiplier += i < halfCount ? multiplierStep : -multiplierStep;
  }
}
