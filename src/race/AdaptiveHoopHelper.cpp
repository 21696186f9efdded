/*
 * Steers a ball that struck the hoop towards a target, more strongly as the user misses more.
 * OnStart begins a search for the user's lane and thrower, and contacts do nothing until it has
 * succeeded. OnContactBegin then passes the ball to BallRedirect with CurrentBlend as a callback,
 * so the strength is read at the redirect, not at the contact.
 */
#include "race/AdaptiveHoopHelper.h"

#include <algorithm>

#include "gameplay/Ball.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Scene.h"
#include "race/BallRedirect.h"

engine::Transform* AdaptiveHoopHelper::Target() const {
  engine::SceneObject* point = target.Get();
  return point ? &point->GetTransform() : nullptr;
}

PlayerThrowBehaviour* AdaptiveHoopHelper::GetPlayerThrowBehaviour() const {
  return playerThrowBehaviour.Get();
}

float AdaptiveHoopHelper::Blend(int missCount, const RangeInt& range, int lanePartIndex) {
  float blend = 0.0f;
  // An empty or reversed range would divide by zero or turn the slope round, so it becomes a step
  // at Max.
  if (range.Max > range.Min) {
    blend = static_cast<float>(missCount - range.Min) / static_cast<float>(range.Max - range.Min);
  } else {
    blend = missCount >= range.Max ? 1.0f : 0.0f;
  }
  // Clamped before the bonus too: with range 1 to 4, no misses give -0.33, held to 0, and an odd
  // part then gets the full 0.5. Three misses give 0.67, and 1 on an odd part.
  blend = std::clamp(blend, 0.0f, 1.0f);
  if (lanePartIndex % 2 != 0) blend = std::clamp(blend + kOddLanePartBonus, 0.0f, 1.0f);
  return blend;
}

void AdaptiveHoopHelper::OnStart() {
  if (!SwitchOn(&ABSettings::ProgressiveDifficulty)) {
    GetScene().Destroy(*this);
    return;
  }
  StartRoutine(FindUserLaneAtEndOfFirstFrame());
}

engine::Routine AdaptiveHoopHelper::FindUserLaneAtEndOfFirstFrame() {
  co_await engine::EndOfFrame{};
  const LanePart* lanePart = Object().GetComponentInParent<LanePart>();
  const Level* level = Object().GetComponentInParent<Level>();
  const std::shared_ptr<Lane> lane = lanePart ? lanePart->Lane() : nullptr;
  const int userIndex = level ? level->UserPlayerIndex() : -1;
  // The index is checked for a negative value before the cast, which would make it huge.
  const bool onUserLane = lane && userIndex >= 0 &&
                          static_cast<std::size_t>(userIndex) < level->Lanes().size() &&
                          level->Lanes()[static_cast<std::size_t>(userIndex)] == lane;
  engine::SceneObject* player = onUserLane ? lane->Player() : nullptr;
  PlayerThrowBehaviour* thrower = player ? player->GetComponent<PlayerThrowBehaviour>() : nullptr;
  if (!thrower) {
    GetScene().Destroy(*this);  // a bot's hoop, or one outside any lane
    co_return;
  }
  // Held weakly, so the helper does not keep the lane alive.
  userLane = lane;
  playerThrowBehaviour = thrower;
}

float AdaptiveHoopHelper::CurrentBlend() const {
  const PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
  const std::shared_ptr<Lane> lane = userLane.lock();
  if (!thrower || !lane) return 0.0f;
  return Blend(thrower->MissCount(), missCountRange, lane->CurrentPlayerLanePartIndex());
}

void AdaptiveHoopHelper::OnContactBegin(const engine::Contact& contact) {
  // The switch is asked again here, so help stops if it goes off after the start.
  if (!playerThrowBehaviour || !SwitchOn(&ABSettings::ProgressiveDifficulty) ||
      !contact.otherObject) {
    return;
  }
  const Ball* ball = contact.otherObject->GetComponent<Ball>();
  if (!ball || !ball->Rigidbody()) return;
  StartRoutine(
      BallRedirect::AfterBounce(ball->Rigidbody(), target, [this] { return CurrentBlend(); }));
}
