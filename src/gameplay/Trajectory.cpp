/*
 * Previews the held ball's flight as a line, recomputed in each frame that draws it. OnCreate
 * either removes the object, when the switch is off, or gathers the references that OnUpdate and
 * Draw rely on. OnUpdate eases currentStep, which scales the time between points and so the length
 * of the line. Draw then integrates the launch velocity under gravity until the points run out or
 * something is hit.
 */
#include "gameplay/Trajectory.h"

#include <algorithm>

#include "core/LevelInfo.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Scene.h"

namespace {

// Clamps at the target: from 0.95 towards 1 with a maxDelta of 0.1 it gives 1, not 1.05.
float MoveTowards(float current, float target, float maxDelta) {
  if (current < target) return std::min(current + maxDelta, target);
  return std::max(current - maxDelta, target);
}

}  // namespace

void Trajectory::OnCreate() {
  if (!SwitchOn(&ABSettings::ShowTrajectory)) {
    // Destruction waits for the end of the frame; should an update still come, the references are
    // empty and Draw returns at once.
    GetScene().Destroy(Object());
    return;
  }
  level = LevelInfo::LevelOf(Object());
  ball = Object().GetComponentInParent<Ball>();
  playerThrowBehaviour = Object().GetComponentInParent<PlayerThrowBehaviour>();
  lineRenderer = GetComponent<engine::LineRenderer>();
  if (engine::LineRenderer* line = lineRenderer.Get()) {
    line->SetPositionCount(static_cast<std::size_t>(std::max(vertexCount, 0)));
    line->SetEnabled(shouldDraw);
  }
  if (Ball* held = ball.Get()) {
    onThrow = held->OnThrow.Subscribe([this] {
      shouldDraw = false;
      GetScene().Destroy(Object());
    });
  }
}

void Trajectory::OnUpdate() {
  const PlayerThrowBehaviour* holder = playerThrowBehaviour.Get();
  const int misses = holder ? holder->MissCount() : 0;
  // Scaled by step, so a full change takes one second whatever positive step is set.
  const float delta = GetScene().GetClock().FrameDeltaTime() * step;
  // With the defaults, level 4 stays in this branch at 3 misses and leaves it at 4; levels up to 3
  // skip it.
  if (misses < missCount && level > kAlwaysShownUpToLevel) {
    currentStep = MoveTowards(currentStep, 0.0f, delta);
    return;
  }
  currentStep = MoveTowards(currentStep, step, delta);
  Draw();
}

void Trajectory::Draw() {
  engine::LineRenderer* line = lineRenderer.Get();
  const PlayerThrowBehaviour* holder = playerThrowBehaviour.Get();
  if (!line || !holder) return;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(GetScene());
  const glm::vec3 gravity = world.Gravity();
  // At half the full step the same number of points covers half the flight time.
  const float h = GetScene().GetClock().PhysicsStep() * currentStep;
  const auto count = static_cast<std::size_t>(std::max(vertexCount, 0));
  // A cut line from the last frame grows back to its full count before it is drawn again.
  line->SetPositionCount(count);
  glm::vec3 p = GetTransform().Position();
  glm::vec3 v = holder->LaunchVelocity();
  for (std::size_t i = 0; i < count; ++i) {
    line->SetPosition(i, p);
    v += gravity * h;
    const glm::vec3 q = p + v * h;
    if (world.Linecast(p, q, layerMask)) {
      // Point i is dropped too: a hit between points 3 and 4 leaves points 0 to 2, and a hit on
      // the first segment leaves none.
      line->SetPositionCount(i);
      return;
    }
    p = q;
  }
}
