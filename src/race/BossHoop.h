#pragma once
// The boss duel's hoop between the boss's lane (0) and the user's (1): swinging parts, each
// facing one side. Whoever empties its own side wins: the boss hoop then passes that player's
// lane part by force, and the level's finish, which watches those hoops, declares the winner.
// The lanes' own hoops stand down in a duel: hidden, and their detectors never armed.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BossHoopPart;
class HoopBase;

class BossHoop : public engine::Component {
 public:
  // The active parts among the boss hoop's descendants, in hierarchy order (from its start).
  const std::vector<engine::Ref<BossHoopPart>>& BossHoopParts() const { return bossHoopParts; }
  // The duel is decided.
  bool IsTriggered() const { return isTriggered; }
  // The hoops of the first lane parts of lane 0 and lane 1, once the level has built its lanes.
  HoopBase* BossLaneHoop() const;
  HoopBase* UserLaneHoop() const;
  int PartsFacingUser() const;

  // Called by a part after each goal in it.
  void OnBallTrigger();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FindHoops();

  engine::Ref<HoopBase> bossHoop;
  engine::Ref<HoopBase> userHoop;
  std::vector<engine::Ref<BossHoopPart>> bossHoopParts;
  bool isTriggered = false;
};
