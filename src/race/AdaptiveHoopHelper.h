#pragma once
// Adaptive help, on a hoop collider of the user's lane: in the progressive-difficulty cohort a
// ball that strikes it is sent at the target point once it has bounced, the more firmly the more
// throws in a row the user has missed, and by half as much again on every other lane part.
// Outside the cohort, and on a bot's lane, it removes itself at start; it learns its lane at the
// end of its first frame, when the level has built the lanes.

#include <memory>

#include "feedback/RangeInt.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Lane;
class PlayerThrowBehaviour;

class AdaptiveHoopHelper : public engine::Component {
 public:
  // The help added on odd lane parts.
  static constexpr float kOddLanePartBonus = 0.5f;

  // Valid within the call; nullptr when not set or gone.
  engine::Transform* Target() const;
  void SetTarget(engine::SceneObject* point) { target = point; }
  // The miss counts over which the help grows from none to full.
  const RangeInt& MissCountRange() const { return missCountRange; }
  void SetMissCountRange(const RangeInt& range) { missCountRange = range; }
  // Found at the end of the first frame; none before, and on a lane that is not the user's.
  PlayerThrowBehaviour* GetPlayerThrowBehaviour() const;
  std::shared_ptr<Lane> UserLane() const { return userLane.lock(); }

  // The blend for the user's miss count on the lane part of that index: from 0 at Min to 1 at
  // Max (full from Max when the two are equal), plus the bonus on odd lane parts, in [0, 1].
  static float Blend(int missCount, const RangeInt& range, int lanePartIndex);
  // The blend a redirect would take now: for the user's miss count and lane part; 0 until the
  // user's lane is known.
  float CurrentBlend() const;

  void OnStart() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  engine::Routine FindUserLaneAtEndOfFirstFrame();

  engine::Ref<engine::SceneObject> target;
  RangeInt missCountRange{1, 4};
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  std::weak_ptr<Lane> userLane;
};
