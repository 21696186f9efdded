#include "content/CoinPrefab.h"

#include "content/JoinedMesh.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/SelfGlow.h"
#include "gameplay/GameLayers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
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
  const engine::Color color = data.Color("color", {1.0f, 0.82f, 0.2f});
  // The rim and the field round the boss, a deeper gold than the boss itself.
  const engine::Color rim =
      data.Color("rimColor", engine::Color::Lerp(color, {0.75f, 0.42f, 0.0f}, 0.45f));

  engine::Template coin(data.String("name", "Coin"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(radius * 1.2f);
    // A thick disc with a raised rim round each face and a raised boss in the middle, standing
    // on its edge: its faces towards the players, turning about its upright.
    const float thickness = radius * 0.22f;
    const float edge = radius * 0.09f;
    auto body = JoinedMesh::Of({
        {engine::Primitives::Cylinder(radius, thickness, 28), JoinedMesh::At({})},
        {engine::Primitives::Torus(radius - edge, edge, 28, 6),
         JoinedMesh::At({0.0f, thickness * 0.5f, 0.0f})},
        {engine::Primitives::Torus(radius - edge, edge, 28, 6),
         JoinedMesh::At({0.0f, -thickness * 0.5f, 0.0f})},
    });
    engine::SceneObject& coinBody = LowPolyLook::AddMesh(root, "Coin Mesh", std::move(body), rim);
    coinBody.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    SetSelfGlow(coinBody, rim, 0.25f);
    engine::SceneObject& boss = LowPolyLook::AddMesh(
        coinBody, "Coin Face", engine::Primitives::Cylinder(radius * 0.55f, thickness * 1.3f, 24),
        color);
    SetSelfGlow(boss, color, 0.35f);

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
