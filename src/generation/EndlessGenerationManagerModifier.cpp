/*
 * Extends the chain until its end point is far enough from the target. Each pass measures,
 * generates, then fetches both transforms again before trusting them.
 */
#include "generation/EndlessGenerationManagerModifier.h"

#include <algorithm>
#include <cmath>

#include "core/TargetManager.h"
#include "platform/log/Log.h"

void EndlessGenerationManagerModifier::SetDistance(float value) {
  // A NaN distance would make the range test in OnUpdate false every time, so generation would
  // never stop for being far enough.
  if (std::isnan(value)) {
    engine::LogWarning("endless generation on '{}': distance NaN ignored", Name());
    return;
  }
  _distance = std::clamp(value, 0.0f, MAX_REASONABLE_DISTANCE);
}

void EndlessGenerationManagerModifier::OnUpdate() {
  IGenerationManager* manager = Manager();
  auto* targets = Hypercasual::Core::TargetManager::Instance();
  engine::Transform* target = targets ? targets->Target() : nullptr;
  if (!manager || !target) return;

  for (int i = 0; i < MAX_GENERATIONS_PER_FRAME; ++i) {
    engine::Transform* end = manager->EndPoint();
    if (!end) return;
    // Copied by value, as the generation may move this very transform. With distance 100 and an
    // end point going from 70 to 90 to 110 away, two generations run.
    const glm::vec3 before = end->Position();
    if (glm::distance(before, target->Position()) >= _distance) return;

    manager->Generate();
    // Generation may have moved or replaced the end point, or taken the target away.
    end = manager->EndPoint();
    target = targets->Target();
    if (!end || !target) return;
    if (glm::distance(end->Position(), before) <= 1e-6f) {
      if (!stalled) {
        engine::LogWarning(
            "endless generation on '{}': a generation did not move the end point; one a frame "
            "until one does",
            Name());
      }
      stalled = true;
      return;
    }
    stalled = false;
  }
}
