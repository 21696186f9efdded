/*
 * Trims collected objects from the oldest end. OnCreate looks the collector up once, and OnUpdate
 * stops at the first object within range, so farther ones collected after it stay.
 */
#include "generation/DistanceBasedCollectorModifier.h"

#include <algorithm>
#include <cmath>

#include "core/TargetManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void DistanceBasedCollectorModifier::SetDistance(float value) {
  // Clamping would let NaN through, and every comparison with it is false, so OnUpdate would clear
  // the whole collection.
  if (std::isnan(value)) {
    engine::LogWarning("distance-based trimming on '{}': distance NaN ignored", Name());
    return;
  }
  _distance = std::clamp(value, 0.0f, MAX_REASONABLE_DISTANCE);
}

void DistanceBasedCollectorModifier::OnCreate() {
  _collector = Object().GetComponent<Collector>();
  if (!_collector)
    engine::LogWarning("distance-based trimming on '{}': no collector there", Name());
}

void DistanceBasedCollectorModifier::OnUpdate() {
  Collector* collector = _collector.Get();
  auto* targets = Hypercasual::Core::TargetManager::Instance();
  engine::Transform* target = targets ? targets->Target() : nullptr;
  if (!collector || !target) return;
  const glm::vec3 from = target->Position();
  // With distance 40 and objects 60, 45 and 30 away, two are cleared and the third ends the loop.
  while (engine::SceneObject* first = collector->FirstCollectedEntity().Get()) {
    if (glm::distance(first->GetTransform().Position(), from) <= _distance) return;
    const std::size_t before = collector->Collection().size();
    collector->ClearFirst();
    if (collector->Collection().size() >= before) return;  // a collector that does not shrink
  }
}
