/*
 * Makes a template whose instances carry two empty marker objects and a LanePart that points at
 * them. The description is read once in Build, and the lambda keeps copies of the two positions,
 * so the JSON need not outlive the call.
 */
#include "content/LanePartPrefab.h"

#include "content/PrefabData.h"
#include "gameplay/JumpLevelPartTransition.h"
#include "gameplay/LanePart.h"
#include "platform/scene/Scene.h"

namespace content {

engine::Template LanePartPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Lane Part", description);
  const glm::vec3 throwOrigin = data.Vec3("throwOrigin", glm::vec3(0.0f), 1000.0f);
  const glm::vec3 hoopOrigin = data.Vec3("hoopOrigin", kDefaultHoopOrigin, 1000.0f);

  return engine::Template(data.String("name", "Lane Part"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    engine::SceneObject& throwAt = scene.CreateObject("Throw Origin", &root);
    // Local to the root, so both markers move along when LevelPartPrefab shifts the lane part
    // sideways to its lane.
    throwAt.GetTransform().SetLocalPosition(throwOrigin);
    engine::SceneObject& hoopAt = scene.CreateObject("Hoop Origin", &root);
    hoopAt.GetTransform().SetLocalPosition(hoopOrigin);
    auto& lanePart = root.AddComponent<LanePart>();
    lanePart.SetThrowOrigin(&throwAt);
    lanePart.SetHoopOrigin(&hoopAt);
    root.AddComponent<JumpLevelPartTransition>();
  });
}

}  // namespace content
