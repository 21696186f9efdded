#pragma once
// How the boss throws: never at random like a racing bot, but only as its bounce carries it into
// the height band from which a ball drops into one of the parts facing it, at most once per
// cooldown, and then only by a chance that grows with the level number (a third as likely, and
// less, with its last part left).

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "feedback/RangeFloat.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BossHoop;
class PlayerThrowBehaviour;

class BossThrow : public engine::Component {
 public:
  // Half the height band round each target height.
  static constexpr float kDelta = 0.05f;
  // From this level on the boss throws at its highest rate.
  static constexpr int kFullRateLevel = 20;

  // Scene data, set before the component is created.
  RangeFloat hitRateRange{0.2f, 0.8f};
  // Entry i: the boss player's world height at which a throw drops into part i.
  std::vector<float> targetHeight;
  float lastBallChanceMultiplier = 0.3f;
  float throwCooldown = 1.0f;

  bool ShouldThrow() const { return shouldThrow; }
  void SetShouldThrow(bool value) { shouldThrow = value; }
  float HitRate() const { return hitRate; }
  // This level's rate: from the range's low end at level 0 to its high end at level 20.
  static float HitRateFor(const RangeFloat& range, int level);
  // The chance of a throw now: the level's rate, cut with one part left on the boss's side.
  float CurrentRate() const;
  // Valid within the call; found on first use when not set.
  BossHoop* GetBossHoop() const;
  void SetBossHoop(BossHoop* hoop);

  // One frame of the rule for a boss at height `y` at game time `now`, holding a ball it may
  // throw or not: the part it throws at, or none. `draw` gives a uniform value in [0, 1], asked
  // only when a throw is due. The height is kept for the next frame either way.
  std::optional<std::size_t> Decide(float y, double now, bool mayThrow,
                                    const std::function<float()>& draw);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  mutable engine::Ref<BossHoop> bossHoop;
  bool shouldThrow = true;
  float hitRate = 0.0f;
  float prevY = 0.0f;
  double nextThrowTime = 0.0;
};
