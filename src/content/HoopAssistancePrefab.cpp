#include "content/HoopAssistancePrefab.h"

#include <algorithm>

#include "content/BallPrefab.h"
#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "gameplay/GoalTrigger.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "race/AdaptiveHoopHelper.h"
#include "race/HoopHelper.h"
#include "race/PerfectHelper.h"
#include "race/PerfectShotTrigger.h"

namespace content {

namespace {

constexpr int kMaxMissCount = 1000;

// A trigger box whose object sits at the ring's centre, towards which the pull draws.
engine::BoxCollider& AddAssistVolume(engine::SceneObject& parent, const char* name,
                                     const glm::vec3& center, const glm::vec3& size) {
  engine::SceneObject& volume = parent.GetScene().CreateObject(name, &parent);
  volume.SetLayer(GameLayers::Hoop);
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetCenter(center);
  box.SetSize(size);
  box.SetIsTrigger(true);
  return box;
}

}  // namespace

HoopAssistancePrefab::Settings HoopAssistancePrefab::Read(const nlohmann::json& hoop) {
  const PrefabData data("Hoop Assistance", PrefabData("Hoop", hoop).Section("assistance"));
  const Settings defaults;
  Settings settings;
  settings.target = data.Vec3("target", defaults.target, 2.0f);
  settings.percent = data.Float("percent", defaults.percent, 0.0f, 1.0f);
  const int min = data.Int("missCountMin", defaults.missCountRange.Min, 0, kMaxMissCount);
  int max = data.Int("missCountMax", defaults.missCountRange.Max, 0, kMaxMissCount);
  if (max < min) {
    engine::LogWarning("{}: missCountMax {} is below missCountMin {}; it reads as {}",
                       data.Prefab(), max, min, min);
    max = min;
  }
  settings.missCountRange = RangeInt(min, max);
  settings.perfectForce = data.Float("perfectForce", defaults.perfectForce, 0.0f, 100.0f);
  return settings;
}

void HoopAssistancePrefab::AddTo(engine::SceneObject& model,
                                 std::initializer_list<engine::SceneObject*> colliders,
                                 GoalTrigger& goal, const Shape& shape, const Settings& settings) {
  engine::Scene& scene = model.GetScene();
  engine::SceneObject& target = scene.CreateObject("Assist Target", &model);
  target.GetTransform().SetLocalPosition(settings.target);
  for (engine::SceneObject* collider : colliders) {
    auto& attractor = collider->AddComponent<HoopHelper>();
    attractor.SetTarget(&target);
    attractor.SetPercent(settings.percent);
    auto& adaptive = collider->AddComponent<AdaptiveHoopHelper>();
    adaptive.SetTarget(&target);
    adaptive.SetMissCountRange(settings.missCountRange);
  }

  // Over the ring and in front of it, where a clean throw comes down; it pulls towards the
  // middle of the ring.
  const float rim = shape.rimRadius;
  const float height = 0.6f;
  const float front = rim + 0.5f;
  AddAssistVolume(model, "Perfect Pull", {0.0f, height * 0.5f, (rim - front) * 0.5f},
                  {rim * 2.0f, height, rim + front})
      .Object()
      .AddComponent<PerfectHelper>()
      .SetForce(settings.perfectForce);

  // A ball reaches it from above only through the clear middle of the ring (its top lies deep
  // enough that one touching the rim has been counted by then); it holds a fast one to the
  // board, and a falling one until it has left the goal detector.
  const float top = -0.1f;
  const float bottom = shape.goalBottom - 0.4f;
  const float half = std::max(shape.clearHalfWidth - BallPrefab::kDefaultRadius, 0.05f);
  const float back = std::max(shape.back, half);
  auto& perfect =
      AddAssistVolume(model, "Perfect Shot", {0.0f, (top + bottom) * 0.5f, (back - half) * 0.5f},
                      {half * 2.0f, top - bottom, back + half})
          .Object()
          .AddComponent<PerfectShotTrigger>();
  goal.OnBallTrigger.Bind([shot = engine::Ref<PerfectShotTrigger>(&perfect)](Ball& /*ball*/) {
    if (PerfectShotTrigger* trigger = shot.Get()) trigger->OnBallTrigger();
  });
}

}  // namespace content
