#include "race/WheelFinish.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/HoopBase.h"
#include "gameplay/InputPlayerController.h"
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

namespace {

bool IsUser(const engine::SceneObject& player) {
  return player.GetComponentInChildren<InputPlayerController>() != nullptr;
}

}  // namespace

Level* WheelFinish::GetLevel() const {
  return finishHoops.GetLevel();
}

void WheelFinish::OnCreate() {
  if (!SwitchOn(&ABSettings::CasinoSlots)) GetScene().Destroy(*this);
}

void WheelFinish::OnStart() {
  if (PendingDestroy()) return;
  if (engine::SceneObject* set = podium.Get()) set->SetActive(false);
  if (engine::SceneObject* set = scoreFinish.Get()) set->SetActive(false);
  StartRoutine(finishHoops.Watch(*this, "wheel finish",
                                 [this](engine::SceneObject* winner) { FinishRace(winner); }));
}

void WheelFinish::FinishRace(engine::SceneObject* winner) {
  if (isFinishTriggered) return;
  isFinishTriggered = true;
  const bool userWon = winner && IsUser(*winner);
  if (userWon) {
    if (engine::SceneObject* set = scoreFinish.Get()) set->SetActive(true);
    StartRoutine(NewFinish(winner));
  } else {
    if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
    StartRoutine(OldFinish(winner));
  }
}

std::vector<engine::Ref<PlayerStateBehaviour>> WheelFinish::PlaceLosers(
    const engine::SceneObject* winner, bool tellLost) {
  const std::vector<PlayerStateBehaviour*> losers = finishHoops.Losers(winner);
  std::vector<engine::Ref<PlayerStateBehaviour>> placed;
  for (std::size_t k = 0; k < losers.size(); ++k) {
    if (tellLost) losers[k]->Lose();
    PlaceAt(losers[k]->Object(), k + 1);
    if (engine::SceneObject* set = podium.Get()) losers[k]->Object().SetParent(set, true);
    placed.emplace_back(losers[k]);
  }
  return placed;
}

void WheelFinish::PlaceAt(engine::SceneObject& player, std::size_t place) const {
  const engine::SceneObject* point =
      place < playerReferencePoints.size() ? playerReferencePoints[place].Get() : nullptr;
  if (!point) {
    engine::LogWarning("wheel finish '{}': no podium place {} for '{}'; it stays where it is",
                       Name(), place, player.Name());
    return;
  }
  const engine::Transform& at = point->GetTransform();
  player.GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
}

engine::Routine WheelFinish::NewFinish(engine::Ref<engine::SceneObject> winnerRef) {
  // Hidden with the podium until the shots are over.
  const auto losers = PlaceLosers(winnerRef.Get(), false);
  engine::SceneObject* winner = winnerRef.Get();
  if (!winner) co_return;
  const engine::SceneObject* trampoline = finishTrampoline.Get();
  if (auto* jump = winner->GetComponentInChildren<PlayerJumpBehaviour>(); jump && trampoline)
    jump->LongJumpToTarget(trampoline->GetTransform().Position());
  engine::Ref<PlayerThrowBehaviour> thrower =
      winner->GetComponentInChildren<PlayerThrowBehaviour>();
  if (PlayerThrowBehaviour* hand = thrower.Get())
    onThrow = hand->OnThrow.Subscribe([this] { CountShot(); });

  isShooting = true;
  co_await engine::WaitUntil{[this] { return shotsCount >= static_cast<int>(uiBalls.size()); }};
  isShooting = false;
  onThrow.Disconnect();
  if (PlayerThrowBehaviour* hand = thrower.Get()) hand->SetCanThrow(false);
  co_await engine::WaitSeconds{kPodiumDelay};

  if (engine::SceneObject* set = podium.Get()) set->SetActive(true);
  if (engine::SceneObject* set = scoreFinish.Get()) set->SetActive(false);
  if (engine::SceneObject* view = virtualCamera.Get()) view->SetActive(true);
  for (const auto& loser : losers) {
    if (PlayerStateBehaviour* state = loser.Get()) state->Lose();
  }
  if (engine::SceneObject* won = winnerRef.Get()) {
    PlaceAt(*won, 0);
    if (auto* state = won->GetComponentInChildren<PlayerStateBehaviour>()) state->Win();
  }
  co_await Ending(true);
}

void WheelFinish::CountShot() {
  const auto shot = static_cast<std::size_t>(shotsCount);
  if (shot < uiBalls.size()) {
    if (engine::SceneObject* indicator = uiBalls[shot].Get()) indicator->SetActive(false);
  }
  ++shotsCount;
}

engine::Routine WheelFinish::OldFinish(engine::Ref<engine::SceneObject> winnerRef) {
  const bool userWon = winnerRef.Get() && IsUser(*winnerRef.Get());
  PlaceLosers(winnerRef.Get(), true);
  if (engine::SceneObject* view = virtualCamera.Get()) view->SetActive(true);
  if (engine::SceneObject* won = winnerRef.Get()) {
    PlaceAt(*won, 0);
    if (!userWon) {
      if (engine::SceneObject* set = podium.Get()) won->SetParent(set, true);
    }
    if (auto* state = won->GetComponentInChildren<PlayerStateBehaviour>()) state->Win();
  }
  co_await Ending(userWon);
}

engine::Routine WheelFinish::Ending(bool won) {
  if (auto* haptics = HapticManager::Instance())
    haptics->Vibrate(won ? HapticTypes::Success : HapticTypes::Failure);
  co_await engine::WaitSeconds{levelCompleteDelay};
  LevelManager* manager = LevelManager::Instance();
  if (!manager) co_return;
  if (won) {
    manager->WinLevel();
  } else {
    manager->LoseLevel();
  }
}

// The simulated player finds the finish of its level through this registry.
void WheelFinish::OnEnable() {
  GetScene().Registry<WheelFinish>().Add(*this);
}

void WheelFinish::OnDisable() {
  GetScene().Registry<WheelFinish>().Remove(*this);
}
