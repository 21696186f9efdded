/*
 * Works as two routines: the first, run from OnStart, fills player and target and subscribes to
 * the earlier hoop; the second, Launch, runs on each passing of that hoop and starts the jump.
 */
#include "gameplay/JumpLevelPartTransition.h"

#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/Switches.h"

void JumpLevelPartTransition::OnStart() {
  StartRoutine(LinkAtEndOfFirstFrame());
}

// Runs after the level has built its lanes (its own end-of-frame step started first).
engine::Routine JumpLevelPartTransition::LinkAtEndOfFirstFrame() {
  co_await engine::EndOfFrame{};
  const LanePart* lanePart = Object().GetComponentInParent<LanePart>();
  if (!lanePart) co_return;
  if (engine::Transform* origin = lanePart->ThrowOrigin()) target = &origin->Object();
  const std::shared_ptr<Lane> lane = lanePart->Lane();
  if (!lane) co_return;
  player = lane->Player();
  const LanePart* previous = lane->GetPreviousLanePart(*lanePart);
  HoopBase* hoop = previous ? previous->Object().GetComponentInChildren<HoopBase>() : nullptr;
  // With no earlier part, or no hoop on it, nothing is subscribed and Launch never runs.
  if (!hoop) co_return;
  onPassed = hoop->OnLevelPartPassed.Subscribe([this] { StartRoutine(Launch()); });
}

engine::Routine JumpLevelPartTransition::Launch() {
  if (SwitchOn(&ABSettings::Polish)) co_await engine::WaitSeconds{kPolishDelay};
  // Looked up after the wait rather than before it, since either object can go during the delay;
  // then there is no jump.
  engine::SceneObject* jumper = player.Get();
  const engine::SceneObject* to = target.Get();
  if (!jumper || !to) co_return;
  if (auto* jump = jumper->GetComponent<PlayerJumpBehaviour>())
    jump->LongJumpToTarget(to->GetTransform().Position());
}
