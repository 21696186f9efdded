#include "content/PlayerPrefab.h"

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/DrawBallAfterLongJump.h"
#include "gameplay/GameLayers.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/PlayerThrowCooldownBehaviour.h"
#include "gameplay/PlayerTrampolineTrigger.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"

namespace content {

engine::Template PlayerPrefab::Build(const nlohmann::json& description, engine::Template ball) {
  const PrefabData data("Player", description);
  const float mass = data.Float("mass", 50.0f, 0.1f, 1000.0f);
  const float radius = data.Float("radius", 0.3f, 0.05f, 2.0f);
  const float height = std::max(data.Float("height", 1.5f, 0.2f, 5.0f), radius * 2.0f);
  const glm::vec3 ballOrigin = data.Vec3("ballOrigin", {0.0f, 1.0f, 0.45f}, 10.0f);
  const float throwAngle =
      data.Float("throwAngle", PlayerThrowBehaviour::kDefaultThrowAngle, 0.0f, 90.0f);
  const float throwVelocity =
      data.Float("throwVelocity", PlayerThrowBehaviour::kDefaultThrowVelocity, 0.0f, 100.0f);
  const float jumpUpVelocity =
      data.Float("jumpUpVelocity", PlayerJumpBehaviour::kDefaultJumpUpVelocity, 0.0f, 100.0f);
  // Strictly between flat and straight up: the long-jump arc has no solution at either end.
  const float longJumpAngle =
      data.Float("longJumpAngle", PlayerJumpBehaviour::kDefaultLongJumpAngle, 1.0f, 89.0f);
  const float cooldown =
      data.Float("cooldown", PlayerThrowCooldownBehaviour::kDefaultCooldown, 0.0f, 60.0f);
  const engine::Color color = data.Color("color", {0.2f, 0.55f, 1.0f});
  const engine::Color headColor = data.Color("headColor", {1.0f, 0.85f, 0.7f});

  return engine::Template(data.String("name", "Player"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    root.SetLayer(GameLayers::Player);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetCenter({0.0f, height * 0.5f, 0.0f});

    const float headRadius = radius * 0.75f;
    const float bodyHeight = height - headRadius * 1.6f;
    LowPolyLook::AddMesh(root, "Body", engine::Primitives::Capsule(radius, bodyHeight, 10), color,
                         {0.0f, bodyHeight * 0.5f, 0.0f});
    LowPolyLook::AddMesh(root, "Head", engine::Primitives::Sphere(headRadius, 10, 6), headColor,
                         {0.0f, height - headRadius, 0.0f});

    engine::SceneObject& origin = scene.CreateObject("Ball Origin", &root);
    origin.GetTransform().SetLocalPosition(ballOrigin);

    root.AddComponent<PlayerStateBehaviour>();
    auto& thrower = root.AddComponent<PlayerThrowBehaviour>();
    thrower.SetBallTemplate(ball);
    thrower.SetBallOrigin(&origin);
    thrower.SetThrowAngle(throwAngle);
    thrower.SetThrowVelocity(throwVelocity);
    auto& jump = root.AddComponent<PlayerJumpBehaviour>();
    jump.SetJumpUpVelocity(jumpUpVelocity);
    jump.SetLongJumpAngle(longJumpAngle);
    root.AddComponent<PlayerTrampolineTrigger>();
    root.AddComponent<DrawBallAfterLongJump>();
    root.AddComponent<PlayerThrowCooldownBehaviour>().SetCooldown(cooldown);
  });
}

}  // namespace content
