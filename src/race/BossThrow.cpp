/*
 * Times the boss's throws by its height. On each frame OnUpdate passes the height to Decide, which
 * compares it with the previous one, looks for a band just entered whose part faces the boss, and
 * then draws against the current rate; a returned index leads to a throw. The hoop supplies both
 * the parts and the count that lowers the rate.
 */
#include "race/BossThrow.h"

#include <algorithm>
#include <cmath>

#include "core/LevelInfo.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "race/BossHoop.h"
#include "race/BossHoopPart.h"

float BossThrow::HitRateFor(const RangeFloat& range, int level) {
  const float t =
      std::clamp(static_cast<float>(level) / static_cast<float>(kFullRateLevel), 0.0f, 1.0f);
  // With the default range, level 5 gives t = 0.25 and a rate of 0.2 + 0.6 * 0.25 = 0.35; levels
  // past 20 stay at 0.8.
  return range.Min + (range.Max - range.Min) * t;
}

void BossThrow::SetBossHoop(BossHoop* hoop) {
  bossHoop = hoop;
}

BossHoop* BossThrow::GetBossHoop() const {
  if (BossHoop* found = bossHoop.Get()) return found;
  // The one of the boss's own level, else any in the scene.
  const Level* level = Object().GetComponentInParent<Level>();
  BossHoop* found = level ? level->Object().GetComponentInChildren<BossHoop>() : nullptr;
  if (!found) found = GetScene().FindFirst<BossHoop>();
  // A failed search leaves this empty, so the next call searches again.
  bossHoop = found;
  return found;
}

float BossThrow::CurrentRate() const {
  const BossHoop* hoop = GetBossHoop();
  if (!hoop) return hitRate;
  const int count = static_cast<int>(hoop->BossHoopParts().size());
  return hoop->PartsFacingUser() == count - 1 ? hitRate * lastBallChanceMultiplier : hitRate;
}

void BossThrow::OnCreate() {
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
  hitRate = HitRateFor(hitRateRange, LevelInfo::LevelOf(Object()));
  // Starting from the real height keeps a boss created inside a band from counting as entering it.
  prevY = GetTransform().Position().y;
}

std::optional<std::size_t> BossThrow::Decide(float y, double now, bool mayThrow,
                                             const std::function<float()>& draw) {
  const float previous = prevY;
  prevY = y;
  const BossHoop* hoop = mayThrow ? GetBossHoop() : nullptr;
  if (!hoop) return std::nullopt;
  const auto& parts = hoop->BossHoopParts();
  const float rate = CurrentRate();
  for (std::size_t i = 0; i < targetHeight.size(); ++i) {
    // With a height of 2.0, moving from 2.10 to 2.03 enters the band; 1.98 on the next frame is
    // still inside and brings no second draw.
    const float h = targetHeight[i];
    // Only on entering the band round the height, from above or below.
    if (!(std::abs(y - h) < kDelta && std::abs(previous - h) >= kDelta)) continue;
    const BossHoopPart* part = i < parts.size() ? parts[i].Get() : nullptr;
    if (!part || !part->BossSide()) continue;
    // A lost draw starts no cooldown, but a band must be entered anew before there is another
    // chance.
    if (now > nextThrowTime && draw() < rate) {
      nextThrowTime = now + static_cast<double>(throwCooldown);
      return i;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

void BossThrow::OnUpdate() {
  PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
  const bool holding = thrower && thrower->HasBall();
  if (Decide(GetTransform().Position().y, GetScene().GetClock().GameTime(), holding && shouldThrow,
             [] { return engine::Random::Value(); }) &&
      thrower)
    thrower->Throw();
}
