/*
 * Turns the finish's tube mouths into hoop-like openings and finds when to let go of the held ball
 * to drop it into one. Mouths ranks the openings by the number on the cup under each tube's end.
 * ReleaseTime reads the player's flight from the scene into the caller's state, then hands the
 * openings to ThrowPlanner in that order and takes the first that can be hit.
 */
#include "app/TubeAim.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "gameplay/Ball.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/spline/Spline.h"
#include "race/TubeCup.h"
#include "race/TubeTrigger.h"
#include "race/TubesFinish.h"

namespace {

// The number of the cup nearest under the tube's end, across the ground.
int NumberUnder(const TubeTrigger& mouth, const std::vector<TubeCup*>& cups) {
  const engine::Spline* spline = mouth.GetSpline();
  // A mouth without a spline gets 0, as does any mouth when there are no cups, which ranks it
  // behind the positive numbers.
  if (!spline) return 0;
  const glm::vec3 end = spline->Position(mouth.endPercent);
  int number = 0;
  float nearest = std::numeric_limits<float>::max();
  for (const TubeCup* cup : cups) {
    const glm::vec3 at = cup->GetTransform().Position();
    const float d = glm::length(glm::vec2(at.x - end.x, at.z - end.z));
    // The strict comparison leaves the earlier cup in place when two are equally near.
    if (d < nearest) {
      nearest = d;
      number = cup->Multiplier();
    }
  }
  return number;
}

}  // namespace

std::vector<GoalOpening> TubeAim::Mouths(const TubesFinish& finish) {
  const engine::SceneObject* set = finish.tubesFinish.Get();
  if (!set || !set->ActiveInHierarchy()) return {};
  const std::vector<TubeCup*> cups = set->GetComponentsInChildren<TubeCup>();
  std::vector<std::pair<int, GoalOpening>> ranked;
  for (const TubeTrigger* mouth : set->GetComponentsInChildren<TubeTrigger>()) {
    const auto* box = mouth->Object().GetComponent<engine::BoxCollider>();
    if (!box) continue;
    const engine::Bounds bounds = box->WorldBounds();
    GoalOpening opening;
    opening.centre = 0.5f * (bounds.min + bounds.max);
    // ThrowPlanner measures the fall through the plane at centre.y, so that is raised from the
    // box's middle to its top.
    opening.centre.y = bounds.max.y;
    // Well inside the mouth, so a ball aimed there does not graze its rim.
    opening.halfWidth = 0.35f * (bounds.max.x - bounds.min.x);
    // A box 1.0 deep gives a window from -0.35 to 0.35. boardZ stays empty, so only the crossing
    // of the plane counts.
    opening.nearZ = -0.35f * (bounds.max.z - bounds.min.z);
    opening.farZ = -opening.nearZ;
    ranked.emplace_back(NumberUnder(*mouth, cups), opening);
  }
  // The stable sort keeps mouths over equal numbers in the order they were found, so the choice
  // between them is steady.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<GoalOpening> mouths;
  for (const auto& entry : ranked)
    mouths.push_back(entry.second);
  return mouths;
}

std::optional<float> TubeAim::ReleaseTime(const TubesFinish& finish,
                                          const engine::SceneObject& player, ThrowerState& state,
                                          float horizon, float clean) {
  auto* thrower = player.GetComponent<PlayerThrowBehaviour>();
  auto* body = player.GetComponent<engine::Rigidbody>();
  Ball* ball = thrower ? thrower->HeldBall() : nullptr;
  const engine::SceneObject* trampoline = finish.finishTrampoline.Get();
  // state is still untouched on this return; past it, state is filled in even when no mouth can be
  // reached.
  if (!ball || !body || !trampoline) return std::nullopt;
  state.ball = ball->GetTransform().Position();
  state.velocity = body->IsKinematic() ? glm::vec3(0.0f) : body->Velocity();
  const float feet = player.GetTransform().Position().y;
  // The ball is taken to keep its height above the player's position: with the trampoline at 0.5,
  // the player at 2.0 and the ball at 3.2, the lowest ball height is 1.7.
  state.lowestBall = trampoline->GetTransform().Position().y + (state.ball.y - feet);
  engine::Scene& scene = player.GetScene();
  const float gravity = engine::PhysicsWorld::Of(scene).Gravity().y;
  // The search goes in steps of one frame. The floor of a millisecond matters when the clock
  // reports no time passed, as a step of zero would find nothing.
  const float frame = std::max(scene.GetClock().DeltaTime(), 1e-3f);
  // The order decides, not the smallest miss: a lower number is tried only when no release within
  // the horizon suits the ones before it.
  for (const GoalOpening& mouth : Mouths(finish)) {
    if (auto at = ThrowPlanner::BestReleaseTime(state, thrower->LaunchVelocity(), gravity, mouth,
                                                horizon, frame, clean))
      return at;
  }
  return std::nullopt;
}
