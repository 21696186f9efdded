/*
 * Waits for the lanes, then works out the jump from the previous lane part's throw origin to this
 * one's and moves the object onto it. The player's own jump settings shape the arc, with defaults
 * when the lane has no jumper.
 */
#include "race/LongJumpArcPlacement.h"

#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

void LongJumpArcPlacement::OnStart() {
  StartRoutine(PlaceWhenLanesBuilt());
}

engine::Routine LongJumpArcPlacement::PlaceWhenLanesBuilt() {
  engine::Ref<Level> level = Object().GetComponentInParent<Level>();
  engine::Ref<LanePart> lanePart = Object().GetComponentInParent<LanePart>();
  if (!level.Get() || !lanePart.Get()) co_return;
  co_await engine::WaitUntil{[level] { return !level.Get() || level->LanesBuilt(); }};
  // Checked again, since the lane part may have gone during the wait.
  if (const LanePart* part = lanePart.Get()) Place(*part);
}

void LongJumpArcPlacement::Place(const LanePart& lanePart) {
  const auto lane = lanePart.Lane();
  const LanePart* previous = lane ? lane->GetPreviousLanePart(lanePart) : nullptr;
  const engine::Transform* from = previous ? previous->ThrowOrigin() : nullptr;
  const engine::Transform* to = lanePart.ThrowOrigin();
  // A missing lane leaves from null too, so lane can be dereferenced below this check.
  if (!from || !to) {
    GetScene().Destroy(Object());
    return;
  }
  const engine::SceneObject* player = lane->Player();
  const PlayerJumpBehaviour* jumper =
      player ? player->GetComponent<PlayerJumpBehaviour>() : nullptr;
  const float angle = jumper ? jumper->LongJumpAngle() : PlayerJumpBehaviour::kDefaultLongJumpAngle;
  const float up = jumper ? jumper->JumpUpVelocity() : PlayerJumpBehaviour::kDefaultJumpUpVelocity;
  const float gravity = glm::length(engine::PhysicsWorld::Of(GetScene()).Gravity());
  // Half the height a bounce rises.
  const float launchHeight = gravity > 0.0f ? 0.25f * up * up / gravity : 0.0f;
  const auto point =
      PlayerJumpBehaviour::LongJumpPoint(from->Position() + glm::vec3(0.0f, launchHeight, 0.0f),
                                         to->Position(), angle, gravity, ArcPoint);
  if (!point) {
    engine::LogWarning("'{}': no long jump at {} degrees reaches its lane part; it stays in place",
                       Name(), angle);
    return;
  }
  GetTransform().SetPosition(*point);
}
