/*
 * Runs the end of a race in which the tubes set may come before the podium. OnStart hides both
 * sets and starts the watch, whose winner reaches FinishRace; that either shows the podium at once
 * or starts NewFinish. NewFinish advances on flags set from outside: a tube mouth calls
 * TriggerTube, a cup calls TriggerCup, and both read the same flags to refuse later balls.
 * OnCreate has to run before OnStart, as it decides whether this component stays.
 */
#include "race/TubesFinish.h"

#include "core/LevelInfo.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

Level* TubesFinish::GetLevel() const {
  return finishHoops.GetLevel();
}

void TubesFinish::OnCreate() {
  if (SwitchOn(&ABSettings::TubesFinish)) return;
  // The standard finish decides here: its podium stays, the tubes never show.
  if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
  if (engine::SceneObject* set = tubesFinish.Get()) set->SetActive(false);
  GetScene().Destroy(*this);
}

void TubesFinish::OnStart() {
  // OnCreate may already have asked for removal; going on would hide the podium it has just shown
  // and start a watch.
  if (PendingDestroy()) return;
  if (engine::SceneObject* set = podium.Get()) set->SetActive(false);
  if (engine::SceneObject* set = tubesFinish.Get()) set->SetActive(false);
  StartRoutine(finishHoops.Watch(*this, "tubes finish",
                                 [this](engine::SceneObject* winner) { FinishRace(winner); }));
}

void TubesFinish::FinishRace(engine::SceneObject* winner) {
  if (isFinishTriggered) return;
  isFinishTriggered = true;
  // A null winner, a winner who is not the user and a level below 3 all lead to the podium branch.
  const bool bonus = winner && FinishHoops::IsUserPlayer(*winner) &&
                     LevelInfo::LevelOf(Object()) >= kFirstBonusLevel;
  if (bonus) {
    if (engine::SceneObject* set = tubesFinish.Get()) set->SetActive(true);
    StartRoutine(NewFinish(winner));
  } else {
    if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
    StartRoutine(finishHoops.PodiumAtOnce(winner, playerReferencePoints, podium, virtualCamera,
                                          levelCompleteDelay, "tubes finish", *this));
  }
}

engine::Routine TubesFinish::NewFinish(engine::Ref<engine::SceneObject> winnerRef) {
  // Hidden with the podium until the bonus is over.
  const auto losers = finishHoops.PlaceLosers(winnerRef.Get(), playerReferencePoints, podium.Get(),
                                              false, "tubes finish", *this);
  engine::SceneObject* winner = winnerRef.Get();
  if (!winner) co_return;
  const engine::SceneObject* trampoline = finishTrampoline.Get();
  if (auto* jump = winner->GetComponentInChildren<PlayerJumpBehaviour>(); jump && trampoline)
    jump->LongJumpToTarget(trampoline->GetTransform().Position());
  // Kept as a Ref because the waits below span many frames, in which the thrower may go.
  engine::Ref<PlayerThrowBehaviour> thrower =
      winner->GetComponentInChildren<PlayerThrowBehaviour>();

  isShooting = true;
  co_await engine::WaitUntil{[this] { return isTubeTriggered; }};
  isShooting = false;
  if (PlayerThrowBehaviour* hand = thrower.Get()) hand->SetCanThrow(false);
  // The cup limit counts from here, when the ball was taken in, so the default 6 seconds include
  // the ride through the tube.
  const double carried = GetScene().GetClock().GameTime();
  co_await engine::WaitUntil{[this, carried] {
    return isCupTriggered || GetScene().GetClock().GameTime() - carried >= cupWaitLimit;
  }};
  if (!isCupTriggered) {
    engine::LogInfo("tubes finish '{}': the carried ball fell into no cup; no bonus", Name());
    // Closes the cups, so a ball that drops in after the limit pays nothing.
    TriggerCup();
  }
  co_await engine::WaitSeconds{kPodiumDelay};

  if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
  if (engine::SceneObject* set = tubesFinish.Get()) set->SetActive(false);
  if (engine::SceneObject* view = virtualCamera.Get()) view->SetActive(true);
  // PlaceLosers was told not to report the loss, so they hear of it only now, with the podium
  // shown.
  for (const auto& loser : losers) {
    if (PlayerStateBehaviour* state = loser.Get()) state->Lose();
  }
  if (engine::SceneObject* won = winnerRef.Get()) {
    FinishHoops::PlaceAt(*won, playerReferencePoints, 0, "tubes finish", *this);
    if (auto* state = won->GetComponentInChildren<PlayerStateBehaviour>()) state->Win();
  }
  co_await FinishHoops::Ending(true, levelCompleteDelay);
}

// The simulated player finds the finish of its level through this registry.
void TubesFinish::OnEnable() {
  GetScene().Registry<TubesFinish>().Add(*this);
}

void TubesFinish::OnDisable() {
  GetScene().Registry<TubesFinish>().Remove(*this);
}
