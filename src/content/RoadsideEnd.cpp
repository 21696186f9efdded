/*
 * Watches a generated chain grow and ends it once. After a generation event it measures the
 * chain's end point in the object's own space, so the level may be moved or turned without
 * changing the result.
 */
#include "content/RoadsideEnd.h"

#include "generation/FinishObjectGenerationManagerModifier.h"
#include "generation/GenerationManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace content {

void RoadsideEnd::OnCreate() {
  auto* manager = Object().GetComponent<GenerationManager>();
  if (!manager) {
    engine::LogWarning("roadside '{}': no generation manager; it never closes", Name());
    return;
  }
  generated = manager->OnGenerate.Subscribe(
      [this](const engine::Ref<engine::SceneObject>&) { OnGenerated(); });
}

void RoadsideEnd::OnGenerated() {
  if (closed) return;
  auto* manager = Object().GetComponent<GenerationManager>();
  engine::Transform* end = manager ? manager->EndPoint() : nullptr;
  if (!end) return;
  const glm::vec3 local = Object().GetTransform().InverseTransformPoint(end->Position());
  // Reaching the length exactly also closes: with 60 set, an end at 54 waits and one at 60 closes.
  if (local.z < length) return;
  // Before generating: the finish raises OnGenerate again.
  closed = true;
  if (auto* finish = Object().GetComponent<FinishObjectGenerationManagerModifier>())
    finish->Generate();
}

}  // namespace content
