/*
 * Ends the race once a winner is known. Unless another kind of finish takes over at creation,
 * OnStart has the finish hoops watched, and their callback leads to FinishRace, which lets a
 * single call through. The sequence then places the losers, turns on the view, places the winner
 * and hands the outcome to the shared ending.
 */
#include "race/Finish.h"

#include <algorithm>
#include <cmath>

#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/LevelPart.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

Level* Finish::GetLevel() const {
  return finishHoops.GetLevel();
}

void Finish::SetLevelCompleteDelay(float seconds) {
  // The test for a finite value is needed because neither NaN nor positive infinity is below zero.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    engine::LogWarning("finish '{}': level complete delay {} refused; keeping {}", Name(), seconds,
                       levelCompleteDelay);
    return;
  }
  levelCompleteDelay = seconds;
}

void Finish::OnCreate() {
  // The tubes finish decides the race in its cohort, and the wheel (where there is one) in the
  // casino cohort.
  const bool tubes = SwitchOn(&ABSettings::TubesFinish);
  const bool wheel = givesWayToWheel && SwitchOn(&ABSettings::CasinoSlots);
  if (tubes || wheel) GetScene().Destroy(*this);
}

void Finish::OnStart() {
  // OnCreate may already have given this finish up; it must not start watching the hoops then.
  if (PendingDestroy()) return;
  StartRoutine(finishHoops.Watch(*this, "finish",
                                 [this](engine::SceneObject* winner) { FinishRace(winner); }));
}

void Finish::FinishRace(engine::SceneObject* winner) {
  if (isFinishTriggered) return;
  // Set before the sequence starts, as that may wait 0.75 seconds, during which another lane could
  // pass its hoop.
  isFinishTriggered = true;
  StartRoutine(FinishSequence(winner));
}

// The winner is held by reference and looked up after the wait, since it may be gone by then; the
// user then counts as not having won.
engine::Routine Finish::FinishSequence(engine::Ref<engine::SceneObject> winnerRef) {
  if (!SwitchOn(&ABSettings::Polish)) co_await engine::WaitSeconds{kUnpolishedResultDelay};

  const engine::SceneObject* winner = winnerRef.Get();
  finishHoops.PlaceLosers(winner, playerReferencePoints, nullptr, true, "finish", *this);

  if (engine::SceneObject* view = virtualCamera.Get()) view->SetActive(true);

  bool userWon = false;
  if (engine::SceneObject* won = winnerRef.Get()) {
    FinishHoops::PlaceAt(*won, playerReferencePoints, 0, "finish", *this);
    if (auto* state = won->GetComponentInChildren<PlayerStateBehaviour>()) state->Win();
    userWon = FinishHoops::IsUserPlayer(*won);
  }
  co_await FinishHoops::Ending(userWon, levelCompleteDelay);
}
