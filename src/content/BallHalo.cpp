#include "content/BallHalo.h"

#include "gameplay/Ball.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace content {

void BallHalo::AddTo(engine::SceneObject& ballObject, Ball& ball, float radius,
                     const engine::Color& color) {
  engine::SceneObject& object = ballObject.GetScene().CreateObject("Halo", &ballObject);
  // One still particle that moves with the ball and outlives it: the glow itself.
  auto& glow = object.AddComponent<engine::ParticleSystem>();
  glow.SetPlayOnAwake(false);
  glow.SetLooping(false);
  glow.SetDuration(0.05f);
  glow.SetRateOverTime(0.0f);
  glow.SetBursts({{0.0f, 1, 1, 0.01f}});
  glow.SetMaxParticles(1);
  glow.SetShape(engine::ParticleSystem::ShapeType::Point, 0.0f);
  glow.SetStartSpeed(0.0f);
  glow.SetStartLifetime(Ball::kDefaultDestroyDelay + 60.0f);
  glow.SetStartSize(2.0f * radius * kSize);
  glow.SetStartColor(color);
  glow.SetGravityModifier(0.0f);
  glow.SetSpace(engine::ParticleSystem::SimulationSpace::Local);
  engine::Ref<engine::ParticleSystem> halo(&glow);
  // The glow is a part of the ball and goes with it.
  ball.OnThrow.SubscribeForever([halo] {
    if (engine::ParticleSystem* system = halo.Get()) system->Play();
  });
}

}  // namespace content
