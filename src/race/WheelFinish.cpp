/*
 * Gives a winning user a fixed number of shots at the score set before the podium appears. The
 * watch started in OnStart passes the winner to FinishRace, which picks NewFinish for the user and
 * the plain podium otherwise. NewFinish then waits on shotsCount, which CountShot raises on each
 * OnThrow while the subscription lasts, so the number of uiBalls entries sets the number of shots.
 */
#include "race/WheelFinish.h"

#include <algorithm>

#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/LevelPart.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

Level* WheelFinish::GetLevel() const {
  return finishHoops.GetLevel();
}

void WheelFinish::OnCreate() {
  if (!SwitchOn(&ABSettings::CasinoSlots)) GetScene().Destroy(*this);
}

void WheelFinish::OnStart() {
  // OnCreate may already have asked for removal, and a component on its way out must not hide the
  // sets or start a watch.
  if (PendingDestroy()) return;
  if (engine::SceneObject* set = podium.Get()) set->SetActive(false);
  if (engine::SceneObject* set = scoreFinish.Get()) set->SetActive(false);
  StartRoutine(finishHoops.Watch(*this, "wheel finish",
                                 [this](engine::SceneObject* winner) { FinishRace(winner); }));
}

void WheelFinish::FinishRace(engine::SceneObject* winner) {
  if (isFinishTriggered) return;
  isFinishTriggered = true;
  const bool userWon = winner && FinishHoops::IsUserPlayer(*winner);
  if (userWon) {
    if (engine::SceneObject* set = scoreFinish.Get()) set->SetActive(true);
    StartRoutine(NewFinish(winner));
  } else {
    if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
    StartRoutine(finishHoops.PodiumAtOnce(winner, playerReferencePoints, podium, virtualCamera,
                                          levelCompleteDelay, "wheel finish", *this));
  }
}

engine::Routine WheelFinish::NewFinish(engine::Ref<engine::SceneObject> winnerRef) {
  // Hidden with the podium until the shots are over.
  const auto losers = finishHoops.PlaceLosers(winnerRef.Get(), playerReferencePoints, podium.Get(),
                                              false, "wheel finish", *this);
  engine::SceneObject* winner = winnerRef.Get();
  if (!winner) co_return;
  const engine::SceneObject* trampoline = finishTrampoline.Get();
  if (auto* jump = winner->GetComponentInChildren<PlayerJumpBehaviour>(); jump && trampoline)
    jump->LongJumpToTarget(trampoline->GetTransform().Position());
  engine::Ref<PlayerThrowBehaviour> thrower =
      winner->GetComponentInChildren<PlayerThrowBehaviour>();
  // Counting starts only here, so throws made during the race use up no shot.
  if (PlayerThrowBehaviour* hand = thrower.Get())
    onThrow = hand->OnThrow.Subscribe([this] { CountShot(); });

  isShooting = true;
  // With three entries in uiBalls the third throw ends the wait; an empty list ends it at once.
  co_await engine::WaitUntil{[this] { return shotsCount >= static_cast<int>(uiBalls.size()); }};
  isShooting = false;
  // From here on throws are no longer counted, and the hand is then stopped from throwing.
  onThrow.Disconnect();
  if (PlayerThrowBehaviour* hand = thrower.Get()) hand->SetCanThrow(false);
  co_await engine::WaitSeconds{kPodiumDelay};

  if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
  if (engine::SceneObject* set = scoreFinish.Get()) set->SetActive(false);
  if (engine::SceneObject* view = virtualCamera.Get()) view->SetActive(true);
  for (const auto& loser : losers) {
    if (PlayerStateBehaviour* state = loser.Get()) state->Lose();
  }
  // Looked up again through the Ref, since the winner may have gone during the waits.
  if (engine::SceneObject* won = winnerRef.Get()) {
    FinishHoops::PlaceAt(*won, playerReferencePoints, 0, "wheel finish", *this);
    if (auto* state = won->GetComponentInChildren<PlayerStateBehaviour>()) state->Win();
  }
  co_await FinishHoops::Ending(true, levelCompleteDelay);
}

void WheelFinish::CountShot() {
  // The count before this throw is the index of its indicator: the first throw hides entry 0. The
  // bounds check covers throws beyond the list.
  const auto shot = static_cast<std::size_t>(shotsCount);
  if (shot < uiBalls.size()) {
    if (engine::SceneObject* indicator = uiBalls[shot].Get()) indicator->SetActive(false);
  }
  ++shotsCount;
}

// The simulated player finds the finish of its level through this registry.
void WheelFinish::OnEnable() {
  GetScene().Registry<WheelFinish>().Add(*this);
}

void WheelFinish::OnDisable() {
  GetScene().Registry<WheelFinish>().Remove(*this);
}
