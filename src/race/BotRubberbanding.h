#pragma once
// Keeps the race close to the user without touching any speed or accuracy figure. One per level;
// every frame, while the rubber-banding cohort is on:
//   1. a bot ahead of the user holds its throws until the user catches up;
//   2. once the user has had no bot on its lane part for longer than a drawn limit, one bot
//      behind it (chosen at random, never a frozen or inactive one) is moved on one lane part;
//   3. in the better-AI cohort, on the first ten levels, a bot on its last lane part holds any
//      throw that would pass near its hoop's goal.
// Inert until the end of its first frame, when the level has built its lanes.

#include <memory>

#include <glm/glm.hpp>

#include "feedback/RangeFloat.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Lane;
class Level;

class BotRubberbanding : public engine::Component {
 public:
  // The last-hoop check aims this far above the goal detector.
  static constexpr float kTargetLift = 0.65f;
  // A throw passing closer than this to the target is held.
  static constexpr float kNearMargin = 1.3f;
  static constexpr int kLastHoopCheckMaxLevel = 10;

  const RangeFloat& UserAloneDurationRange() const { return userAloneDurationRange; }
  void SetUserAloneDurationRange(const RangeFloat& range) { userAloneDurationRange = range; }
  // Seconds the user has had no bot on its lane part, and the current limit.
  float UserAloneDuration() const { return userAloneDuration; }
  float MaxUserAloneDuration() const { return maxUserAloneDuration; }
  // The level once the start sequence has run; nullptr before (and once it is gone).
  Level* GetLevel() const { return level.Get(); }

  // How far below its release height a ball thrown now at `angleDegrees` and `velocity` is when
  // it has travelled `dz` along the track (negative: above it), under a gravity of magnitude
  // `gravity`. Infinite for a throw with no forward speed.
  static float Drop(float gravity, float dz, float velocity, float angleDegrees);
  // Whether a throw made now from `origin` would pass within kNearMargin of `target` (height at
  // the target's z).
  static bool PassesNear(const glm::vec3& origin, const glm::vec3& target, float gravity,
                         float velocity, float angleDegrees);

  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine StartAtEndOfFirstFrame();
  void UserBehindCheck(const Lane& user) const;
  void UserAloneCheck(const std::shared_ptr<Lane>& user);
  void AdvanceOneBotBehind(const std::shared_ptr<Lane>& user);
  void LastHoopCheck(const Lane& user) const;
  void ShuffleLanes() const;

  RangeFloat userAloneDurationRange{4.0f, 8.0f};
  engine::Ref<Level> level;
  std::weak_ptr<Lane> userLane;
  float userAloneDuration = 0;
  float maxUserAloneDuration = 0;
};
