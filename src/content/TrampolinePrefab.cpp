/*
 * Reads the sizes and colours once, then returns a template whose builder hangs the trigger, ring,
 * mat, legs and particle burst on the root it is given. Placement follows from the radius and the
 * height, and the meshes and the burst get their skin tags as they are made.
 */
#include "content/TrampolinePrefab.h"

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/SkinnedLook.h"
#include "gameplay/TrampolineBase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "skins/SceneSkinTags.h"

namespace content {

using Tags = Hypercasual::Core::SceneSkinTags;

engine::Template TrampolinePrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Trampoline", description);
  const float radius = data.Float("radius", 0.75f, 0.2f, 5.0f);
  const float height = data.Float("height", 0.4f, 0.05f, 5.0f);
  // Thick enough that a player falling at bounce speed cannot pass it in one step.
  const float triggerHeight = data.Float("triggerHeight", 0.6f, 0.3f, 5.0f);
  const engine::Color matColor = data.Color("matColor", {0.15f, 0.85f, 0.95f});
  const engine::Color frameColor = data.Color("frameColor", {1.0f, 0.82f, 0.15f});
  const engine::Color particleColor = data.Color("particleColor", {1.0f, 1.0f, 0.6f});

  // Captured by value, because the builder can run after Build has returned and its locals are
  // gone.
  return engine::Template(data.String("name", "Trampoline"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({radius * 2.0f, triggerHeight, radius * 2.0f});
    // The volume's bottom stays 0.2 below the mat's height whatever its thickness, so extra
    // thickness grows upwards. With the defaults the centre is 0.4 + 0.3 - 0.2 = 0.5, and the
    // volume spans 0.2 to 0.8.
    trigger.SetCenter({0.0f, height + triggerHeight * 0.5f - 0.2f, 0.0f});
    auto& trampoline = root.AddComponent<TrampolineBase>();

    engine::SceneObject& ring =
        LowPolyLook::AddMesh(root, "Ring", engine::Primitives::Cylinder(radius, 0.08f, 12),
                             frameColor, {0.0f, height, 0.0f});
    SkinnedLook::Renderer(ring, Tags::TrampolineFrame());
    // The mat is a child of the ring, so it moves along when the ring wobbles, while the legs hang
    // on the root and stay still. Being thicker and raised by 0.02, it shows 0.03 above the ring's
    // top instead of sharing its surface.
    SkinnedLook::Renderer(
        LowPolyLook::AddMesh(ring, "Mat", engine::Primitives::Cylinder(radius * 0.85f, 0.1f, 12),
                             matColor, {0.0f, 0.02f, 0.0f}),
        Tags::TrampolineMat());
    trampoline.SetRing(&ring);
    for (int i = 0; i < 4; ++i) {
      // The parity of i picks the side in x and its half the side in z, giving the four corners.
      // At radius 0.75 the legs stand at 0.45 on both axes, about 0.64 from the centre and so
      // under the ring.
      const float x = (i % 2 == 0 ? 1.0f : -1.0f) * radius * 0.6f;
      const float z = (i < 2 ? 1.0f : -1.0f) * radius * 0.6f;
      SkinnedLook::Renderer(
          LowPolyLook::AddMesh(root, "Leg", engine::Primitives::Cylinder(0.05f, height, 6),
                               frameColor, {x, height * 0.5f, z}),
          Tags::TrampolineFrame());
    }

    engine::SceneObject& burst = scene.CreateObject("Particles", &root);
    burst.GetTransform().SetLocalPosition({0.0f, height + 0.05f, 0.0f});
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.SetPlayOnAwake(false);
    particles.SetLooping(false);
    particles.SetDuration(0.5f);
    // With no steady rate, the burst below is the only source of particles each time the system is
    // played.
    particles.SetRateOverTime(0.0f);
    particles.SetBursts({engine::ParticleSystem::Burst{0.0f, 12, 1, 0.01f}});
    particles.SetShape(engine::ParticleSystem::ShapeType::Cone, radius * 0.8f, 35.0f);
    particles.SetStartSpeed({1.5f, 3.0f});
    particles.SetStartLifetime({0.3f, 0.6f});
    particles.SetStartSize({0.05f, 0.12f});
    particles.SetStartColor(particleColor);
    particles.SetGravityModifier(0.5f);
    SkinnedLook::Particles(burst, Tags::Sparkle());
  });
}

}  // namespace content
