/*
 * Builds a block with one collider and two looks, solid and cracked, both made up front along with
 * a burst of fragments. DestructibleBlock on the root is handed all three and works with them from
 * there.
 */
#include "content/DestructibleBlockPrefab.h"

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/DestructibleBlock.h"

namespace content {

LaneProp DestructibleBlockPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Block", description);
  const glm::vec3 position = data.Vec3("position", kDefaultPosition, 1000.0f);
  glm::vec3 size = data.Vec3("size", kDefaultSize, 10.0f);
  // One side of zero or less discards the whole size, not just that side: {2, 0, 1} becomes
  // kDefaultSize.
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) size = kDefaultSize;
  const engine::Color color = data.Color("color", {0.95f, 0.55f, 0.25f});
  const engine::Color crackedColor = data.Color("crackedColor", {0.7f, 0.38f, 0.18f});

  engine::Template block(data.String("name", "Block"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    // Balls strike it; players go through.
    root.SetLayer(GameLayers::Hoop);
    // The collider sits on the root and has the full size, apart from both looks, so swapping them
    // does not change what a ball strikes.
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetBounciness(0.3f);
    engine::SceneObject& solid =
        LowPolyLook::AddMesh(root, "Solid Block", engine::Primitives::Box(size), color);
    // Cracked: a little sunk and darker, split by two dark seams.
    engine::SceneObject& cracked = LowPolyLook::AddMesh(
        root, "Cracked Block", engine::Primitives::Box(size * 0.97f), crackedColor);
    const engine::Color seam = engine::Color::Lerp(crackedColor, engine::Color::Black(), 0.6f);
    // A child of the cracked look, so it shows and hides with it. It shows on the two z faces: for
    // a block 1 deep it reaches 0.505 from the middle, the cracked face 0.485, so the two surfaces
    // do not coincide and flicker.
    LowPolyLook::AddMesh(cracked, "Crack",
                         engine::Primitives::Box({size.x * 0.08f, size.y * 1.0f, size.z * 1.01f}),
                         seam)
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    // This one shows on the two x faces instead, a level line a little above the middle; at 0.6 of
    // the depth it stays inside the z faces.
    LowPolyLook::AddMesh(cracked, "Crack",
                         engine::Primitives::Box({size.x * 1.01f, size.y * 0.06f, size.z * 0.6f}),
                         seam, {0.0f, size.y * 0.15f, 0.0f});

    engine::SceneObject& burst = scene.CreateObject("Destruction Effect", &root);
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetLooping(false);
    particles.SetDuration(0.5f);
    // With no steady rate and no play on awake, nothing comes out until the effect is played; then
    // the burst gives all the fragments at once.
    particles.SetRateOverTime(0.0f);
    particles.SetBursts({engine::ParticleSystem::Burst{0.0f, 20, 1, 0.01f}});
    particles.SetShape(engine::ParticleSystem::ShapeType::Hemisphere, size.x * 0.5f, 0.0f);
    particles.SetStartSpeed({2.0f, 4.0f});
    particles.SetStartLifetime({0.4f, 0.8f});
    particles.SetStartSize({0.08f, 0.16f});
    particles.SetStartColor(color);
    particles.SetGravityModifier(1.0f);

    // The pointers lead to children of this same root, so they are set once those have been made.
    auto& destructible = root.AddComponent<DestructibleBlock>();
    destructible.solidBlock = &solid;
    destructible.crackedBlock = &cracked;
    destructible.destructionEffect = &particles;
  });
  return {std::move(block), position};
}

}  // namespace content
