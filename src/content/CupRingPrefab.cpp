/*
 * Builds a turntable with three cups standing on it, sized from the ring's radius, and puts the
 * two components that turn it on their common parent.
 */
#include "content/CupRingPrefab.h"

#include <cmath>
#include <numbers>

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/RotateCups.h"
#include "race/RotateCupsOnHoopPassed.h"

namespace content {

LaneProp CupRingPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Cup Ring", description);
  const glm::vec3 position = data.Vec3("position", kDefaultPosition, 1000.0f);
  const float radius = data.Float("radius", 0.35f, 0.1f, 3.0f);
  const engine::Color cupColor = data.Color("cupColor", {0.95f, 0.25f, 0.3f});
  const engine::Color baseColor = data.Color("baseColor", {0.95f, 0.95f, 1.0f});

  engine::Template ring(data.String("name", "Cup Ring"), [=](engine::SceneObject& root) {
    // Neighbouring cups stand about 1.73 radii apart and are 0.9 radii wide, so they stay clear of
    // one another at any radius.
    const float cupRadius = radius * 0.45f;
    const float cupHeight = radius * 0.9f;
    // Reaches 0.05 beyond the cups' outer edges. It is 0.1 thick and raised by half of that, so
    // its top, where the cups stand, is at 0.1.
    LowPolyLook::AddMesh(root, "Turntable",
                         engine::Primitives::Cylinder(radius + cupRadius + 0.05f, 0.1f, 16),
                         baseColor, {0.0f, 0.05f, 0.0f});
    for (int i = 0; i < 3; ++i) {
      // Angles of 0, 120 and 240 degrees: after a third of a turn each cup stands where another
      // stood.
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
      LowPolyLook::AddMesh(
          root, "Cup", engine::Primitives::Cylinder(cupRadius, cupHeight, 12), cupColor,
          {radius * std::cos(angle), 0.1f + cupHeight * 0.5f, radius * std::sin(angle)});
    }
    root.AddComponent<RotateCups>();
    root.AddComponent<RotateCupsOnHoopPassed>();
  });
  return {std::move(ring), position};
}

}  // namespace content
