#include "content/BallPrefab.h"

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/Ball.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Trajectory.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

constexpr engine::Color kOrange{1.0f, 0.48f, 0.1f};

engine::Template Model(std::string name, float radius, const engine::Color& color) {
  return engine::Template(std::move(name), [radius, color](engine::SceneObject& root) {
    LowPolyLook::AddMesh(root, "Sphere", engine::Primitives::Sphere(radius, 12, 8), color);
  });
}

}  // namespace

engine::Template BallPrefab::BuildModel(const nlohmann::json& description) {
  const PrefabData data("Ball Model", description);
  return Model(data.String("name", "Ball Model"), data.Float("radius", kDefaultRadius, 0.05f, 1.0f),
               data.Color("color", kOrange));
}

engine::Template BallPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Ball", description);
  const float radius = data.Float("radius", kDefaultRadius, 0.05f, 1.0f);
  const float mass = data.Float("mass", 0.6f, 0.01f, 100.0f);
  const float bounciness = data.Float("bounciness", 0.6f, 0.0f, 1.0f);
  const float friction = data.Float("friction", 0.4f, 0.0f, 1.0f);
  const float destroyDelay =
      data.Float("destroyDelay", Ball::kDefaultDestroyDelay, Ball::kMissDelay, 600.0f);
  const engine::Template model = Model("Ball Model", radius, data.Color("color", kOrange));

  const PrefabData line("Ball Trajectory", data.Section("trajectory"));
  const int vertexCount = line.Int("vertexCount", Trajectory::kDefaultVertexCount, 0, 500);
  const float step = line.Float("step", 1.0f, 0.0f, 10.0f);
  const int missCount = line.Int("missCount", Trajectory::kDefaultMissCount, 0, 1000);
  const float width = line.Float("width", 0.06f, 0.001f, 1.0f);
  const engine::Color lineColor = line.Color("color", engine::Color(1.0f, 1.0f, 1.0f, 0.8f));

  return engine::Template(data.String("name", "Ball"), [=](engine::SceneObject& root) {
    root.SetLayer(GameLayers::Ball);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(true);
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.SetRadius(radius);
    collider.SetBounciness(bounciness);
    collider.SetFriction(friction);
    auto& ball = root.AddComponent<Ball>();
    ball.SetBallModelTemplate(model);
    ball.SetDestroyDelay(destroyDelay);

    engine::SceneObject& preview = root.GetScene().CreateObject("Trajectory", &root);
    auto& renderer = preview.AddComponent<engine::LineRenderer>();
    renderer.SetWidth(width);
    renderer.SetColor(lineColor);
    auto& trajectory = preview.AddComponent<Trajectory>();
    trajectory.SetVertexCount(vertexCount);
    trajectory.SetStep(step);
    trajectory.SetMissCount(missCount);
  });
}

}  // namespace content
