#include "content/CoinPrefab.h"

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/CoinBehaviour.h"
#include "race/LongJumpArcPlacement.h"
#include "race/UserLaneOnly.h"

namespace content {

LaneProp CoinPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Coin", description);
  const float arcPoint =
      data.Float("arcPoint", LongJumpArcPlacement::kDefaultArcPoint, kMinArcPoint, kMaxArcPoint);
  const float radius = data.Float("radius", 0.3f, 0.05f, 3.0f);
  const engine::Color color = data.Color("color", {1.0f, 0.8f, 0.15f});

  engine::Template coin(data.String("name", "Coin"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(radius * 1.2f);
    engine::SceneObject& face = LowPolyLook::AddMesh(
        root, "Coin Mesh", engine::Primitives::Cylinder(radius, radius * 0.2f, 16), color);
    face.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    engine::SceneObject& sparkle = scene.CreateObject("Particles", &root);
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetLooping(false);
    particles.SetDuration(0.4f);
    particles.SetRateOverTime(0.0f);
    particles.SetBursts({engine::ParticleSystem::Burst{0.0f, 14, 1, 0.01f}});
    particles.SetShape(engine::ParticleSystem::ShapeType::Sphere, radius, 0.0f);
    particles.SetStartSpeed({1.0f, 2.5f});
    particles.SetStartLifetime({0.3f, 0.6f});
    particles.SetStartSize({0.05f, 0.1f});
    particles.SetStartColor(color);

    auto& behaviour = root.AddComponent<CoinBehaviour>();
    behaviour.Particles = &particles;
    behaviour.PickupLayerMask = GameLayers::Mask(GameLayers::Player);
    root.AddComponent<UserLaneOnly>();
    root.AddComponent<LongJumpArcPlacement>().ArcPoint = arcPoint;
  });
  // A goal at the last hoop earns the jump into the finish as much as any other.
  return {std::move(coin), kUnplacedPosition, true};
}

}  // namespace content
