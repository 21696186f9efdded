/*
 * Decides which lane's hoop a ball through the boss hoop counts for, by the side its parts face.
 * OnStart gathers the parts and starts FindHoops, which waits for the lanes, then finds the first
 * hoops of lanes 0 and 1 and stands them down. OnBallTrigger later passes one of those hoops by
 * force, at most once.
 */
#include "race/BossHoop.h"

#include "gameplay/GoalTrigger.h"
#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "race/BossHoopPart.h"

namespace {

HoopBase* FirstHoopOf(const Level& level, std::size_t lane) {
  if (lane >= level.Lanes().size() || !level.Lanes()[lane]) return nullptr;
  const auto& parts = level.Lanes()[lane]->LaneParts();
  const LanePart* first = parts.empty() ? nullptr : parts.front().Get();
  return first ? first->Object().GetComponentInChildren<HoopBase>() : nullptr;
}

// Only the boss hoop is played at: a lane hoop stays out of sight and never credits a goal,
// but can still be passed by force.
void StandDown(HoopBase& hoop) {
  for (const auto& goal : hoop.GoalTriggers()) {
    if (GoalTrigger* trigger = goal.Get()) trigger->SetIsTriggered(true);
  }
  // Only the children are switched off; the hoop's own object is left as it is.
  const engine::SceneObject& object = hoop.Object();
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    object.Child(i).SetActive(false);
}

}  // namespace

HoopBase* BossHoop::BossLaneHoop() const {
  return bossHoop.Get();
}

HoopBase* BossHoop::UserLaneHoop() const {
  return userHoop.Get();
}

int BossHoop::PartsFacingUser() const {
  int n = 0;
  for (const auto& part : bossHoopParts) {
    if (const BossHoopPart* p = part.Get(); p && !p->BossSide()) ++n;
  }
  return n;
}

void BossHoop::OnStart() {
  for (BossHoopPart* part : Object().GetComponentsInChildren<BossHoopPart>())
    bossHoopParts.emplace_back(part);
  StartRoutine(FindHoops());
}

engine::Routine BossHoop::FindHoops() {
  co_await engine::EndOfFrame{};
  engine::SceneObject* parent = Object().Parent();
  Level* level = parent ? parent->GetComponentInParent<Level>() : nullptr;
  if (!level) {
    engine::LogWarning("boss hoop '{}' has no level above it: it decides nothing", Name());
    co_return;
  }
  // The level may go during the wait, so it is held by reference; a lost level also ends the wait.
  engine::Ref<Level> levelRef(*level);
  if (!level->LanesBuilt()) {
    co_await engine::WaitUntil{[levelRef] {
      const Level* l = levelRef.Get();
      return l == nullptr || l->LanesBuilt();
    }};
  }
  level = levelRef.Get();
  if (!level) co_return;
  bossHoop = FirstHoopOf(*level, 0);
  userHoop = FirstHoopOf(*level, 1);
  if (!bossHoop.Get() || !userHoop.Get()) {
    engine::LogWarning("boss hoop '{}': its level has no hoops on lanes 0 and 1", Name());
  }
  for (HoopBase* hoop : {bossHoop.Get(), userHoop.Get()}) {
    if (hoop) StandDown(*hoop);
  }
}

void BossHoop::OnBallTrigger() {
  if (isTriggered) return;
  // With three parts, 0 facing the user passes the user's hoop and 3 the boss's. With 1 or 2
  // nothing is decided, and a later ball may still decide.
  const int facingUser = PartsFacingUser();
  HoopBase* passed = nullptr;
  if (facingUser == 0) {
    passed = userHoop.Get();
  } else if (facingUser == static_cast<int>(bossHoopParts.size())) {
    passed = bossHoop.Get();
  } else {
    return;
  }
  // Set before the hoop is passed, so a call back into here during ManualTrigger does nothing.
  isTriggered = true;
  if (passed) passed->ManualTrigger();
}

// The simulated player finds its level's boss hoop through this registry.
void BossHoop::OnEnable() {
  GetScene().Registry<BossHoop>().Add(*this);
}

// Mirrors OnEnable, so a disabled boss hoop is not found.
void BossHoop::OnDisable() {
  GetScene().Registry<BossHoop>().Remove(*this);
}
