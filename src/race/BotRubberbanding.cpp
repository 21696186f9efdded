/*
 * Adjusts the bots to the user's progress by holding their throws and by triggering the hoop of
 * one that lags. A routine fills in the level and the user's lane at the end of the first frame,
 * and OnUpdate does nothing without them. After that each frame sets the bots' throw permission
 * afresh, then times how long the user has been alone, and last may withdraw the permission at the
 * final hoop, so the order of the checks matters.
 */
#include "race/BotRubberbanding.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "core/LevelInfo.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "race/BotPlayerController.h"

namespace {

BotPlayerController* BotOf(const Lane& lane) {
  engine::SceneObject* player = lane.Player();
  return player ? player->GetComponent<BotPlayerController>() : nullptr;
}

PlayerThrowBehaviour* ThrowerOf(const Lane& lane) {
  engine::SceneObject* player = lane.Player();
  return player ? player->GetComponent<PlayerThrowBehaviour>() : nullptr;
}

}  // namespace

// The flight to dz takes dz / forward seconds; the result is the fall in that time less the climb
// along the throw's angle. With gravity 10, dz 4, velocity 8 and 45 degrees it is 2.5 - 4 = -1.5,
// so the ball is 1.5 above its release height.
float BotRubberbanding::Drop(float gravity, float dz, float velocity, float angleDegrees) {
  const float angle = angleDegrees * std::numbers::pi_v<float> / 180.0f;
  const float forward = velocity * std::cos(angle);
  // The negated comparison also catches a forward speed that is not a number.
  if (!(std::abs(forward) > 1e-6f)) return std::numeric_limits<float>::infinity();
  return gravity * dz * dz * 0.5f / (forward * forward) - std::abs(dz) * std::tan(angle);
}

bool BotRubberbanding::PassesNear(const glm::vec3& origin, const glm::vec3& target, float gravity,
                                  float velocity, float angleDegrees) {
  const float drop = Drop(gravity, target.z - origin.z, velocity, angleDegrees);
  // The difference is the ball's height above the target when it gets there: released at 3 with a
  // drop of 0.5 towards a target at 2, it passes 0.5 above, which is near. An infinite drop is
  // never near.
  return std::abs(origin.y - target.y - drop) < kNearMargin;
}

void BotRubberbanding::OnStart() {
  StartRoutine(StartAtEndOfFirstFrame());
}

engine::Routine BotRubberbanding::StartAtEndOfFirstFrame() {
  co_await engine::EndOfFrame{};
  Level* found = Object().GetComponentInParent<Level>();
  if (!found || !found->LanesBuilt()) {
    engine::LogWarning("{}: no built level above it, the bots run without rubber-banding",
                       Object().Name());
    co_return;
  }
  const int userIndex = found->UserPlayerIndex();
  if (userIndex < 0 || static_cast<std::size_t>(userIndex) >= found->Lanes().size()) {
    engine::LogWarning("{}: the level has no user lane, the bots run without rubber-banding",
                       Object().Name());
    co_return;
  }
  // Set only once both tests have passed; OnUpdate takes an empty level as the sign to stay idle.
  level = found;
  // The lane itself is kept, not its index, because ShuffleLanes changes the order of the list.
  userLane = found->Lanes()[static_cast<std::size_t>(userIndex)];
  maxUserAloneDuration = userAloneDurationRange.GetRandom();
}

void BotRubberbanding::OnUpdate() {
  if (!level || !SwitchOn(&ABSettings::Rubberbanding)) return;
  const std::shared_ptr<Lane> user = userLane.lock();
  if (!user) return;
  UserBehindCheck(*user);
  UserAloneCheck(user);
  if (SwitchOn(&ABSettings::BetterAI) &&
      LevelInfo::LevelOf(level->Object()) <= kLastHoopCheckMaxLevel) {
    LastHoopCheck(*user);
  }
}

void BotRubberbanding::UserBehindCheck(const Lane& user) const {
  for (const auto& lane : level->Lanes()) {
    if (lane.get() == &user) continue;
    if (BotPlayerController* bot = BotOf(*lane)) {
      // Level counts as caught up: with the user on part 3, a bot on part 3 may throw and one on
      // part 4 holds.
      bot->SetShouldThrow(user.CurrentPlayerLanePartIndex() >= lane->CurrentPlayerLanePartIndex());
    }
  }
}

void BotRubberbanding::UserAloneCheck(const std::shared_ptr<Lane>& user) {
  bool accompanied = false;
  for (const auto& lane : level->Lanes()) {
    if (lane != user && lane->CurrentPlayerLanePartIndex() == user->CurrentPlayerLanePartIndex()) {
      accompanied = true;
    }
  }
  if (accompanied) {
    userAloneDuration = 0;
  } else {
    userAloneDuration += engine::Time::DeltaTime();
  }
  // Not reset by an advance: while the user stays alone, bots behind keep being moved on.
  if (userAloneDuration > maxUserAloneDuration) AdvanceOneBotBehind(user);
}

// Taking the first suitable lane after a shuffle makes the choice random among the suitable ones.
// When none is suitable the limit stays as it is, so the search is repeated on the next frame the
// user is still alone.
void BotRubberbanding::AdvanceOneBotBehind(const std::shared_ptr<Lane>& user) {
  ShuffleLanes();
  for (const auto& lane : level->Lanes()) {
    if (lane == user) continue;
    if (lane->CurrentPlayerLanePartIndex() >= user->CurrentPlayerLanePartIndex()) continue;
    const PlayerThrowBehaviour* thrower = ThrowerOf(*lane);
    // A thrower was found through the lane's player, so the player is not null here.
    if (!thrower || !thrower->CanThrow() || !lane->Player()->ActiveInHierarchy()) continue;

    maxUserAloneDuration = userAloneDurationRange.GetRandom();
    const LanePart* current = lane->LanePartAt(lane->CurrentPlayerLanePartIndex());
    HoopBase* hoop = current ? current->Object().GetComponentInChildren<HoopBase>() : nullptr;
    if (hoop) hoop->ManualTrigger();  // the lane moves on and its player jumps
    return;
  }
}

// Shuffles in place, swapping each entry from the last down to the second with one at or before
// it. This reorders the level's own list, so an index into it does not keep naming the same lane.
void BotRubberbanding::ShuffleLanes() const {
  auto& lanes = level->Lanes();
  for (std::size_t k = lanes.size(); k-- > 1;) {
    const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(k) + 1));
    std::swap(lanes[k], lanes[j]);
  }
}

void BotRubberbanding::LastHoopCheck(const Lane& user) const {
  const float gravity = glm::length(engine::PhysicsWorld::Of(GetScene()).Gravity());
  for (const auto& lane : level->Lanes()) {
    if (lane.get() == &user) continue;
    const int last = static_cast<int>(lane->LaneParts().size()) - 1;
    if (lane->CurrentPlayerLanePartIndex() != last) continue;
    const LanePart* lanePart = lane->LanePartAt(last);
    BotPlayerController* bot = BotOf(*lane);
    const PlayerThrowBehaviour* thrower = ThrowerOf(*lane);
    const engine::Transform* origin = thrower ? thrower->BallOrigin() : nullptr;
    if (!lanePart || !bot || !origin) continue;

    // The first detector not yet triggered is the one the bot still has to score in; with none
    // open there is nothing to hold back.
    const GoalTrigger* open = nullptr;
    for (const GoalTrigger* goal : lanePart->Object().GetComponentsInChildren<GoalTrigger>()) {
      if (!goal->IsTriggered()) {
        open = goal;
        break;
      }
    }
    if (!open) continue;
    const glm::vec3 target = open->GetTransform().Position() + glm::vec3(0.0f, kTargetLift, 0.0f);
    // Set again by the user-behind check next frame, before this check runs.
    if (PassesNear(origin->Position(), target, gravity, thrower->ThrowVelocity(),
                   thrower->ThrowAngle())) {
      bot->SetShouldThrow(false);
    }
  }
}
