/*
 * Connects a finish to the hoops of its level and supplies the shared steps that end a race. Watch
 * finds the level, waits for its lanes and hands over to Subscribe, which turns each hoop pass
 * into a call with that lane's current player. Losers ranks the others, PlaceLosers and PlaceAt
 * put them on the podium, and Ending reports the result. Losers depends on the level that Watch
 * stores, so before that it returns an empty list.
 */
#include "race/FinishHoops.h"

#include <algorithm>
#include <string>

#include "core/LevelManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/HoopBase.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/LevelPart.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "platform/log/Log.h"

Level* FinishHoops::GetLevel() const {
  return level.Get();
}

std::vector<PlayerStateBehaviour*> FinishHoops::Losers(const engine::SceneObject* winner) const {
  std::vector<PlayerStateBehaviour*> losers;
  // Empty lanes and players without a PlayerStateBehaviour are left out and so take up no podium
  // place. A null winner leaves every remaining player in the list.
  if (const Level* found = level.Get()) {
    for (const auto& lane : found->Lanes()) {
      engine::SceneObject* player = lane ? lane->Player() : nullptr;
      if (!player || player == winner) continue;
      if (auto* state = player->GetComponentInChildren<PlayerStateBehaviour>())
        losers.push_back(state);
    }
  }
  std::stable_sort(losers.begin(), losers.end(), [](const auto* a, const auto* b) {
    return a->GetTransform().Position().z > b->GetTransform().Position().z;
  });
  return losers;
}

engine::Routine FinishHoops::Watch(engine::Component& finish, std::string_view what,
                                   Passed passed) {
  // Copied: the caller's arguments do not outlive the first suspension.
  const std::string name(what);
  co_await engine::EndOfFrame{};
  engine::SceneObject* parent = finish.Object().Parent();
  Level* found = parent ? parent->GetComponentInParent<Level>() : nullptr;
  if (!found) {
    engine::LogWarning("{} '{}' has no level above it: it decides nothing", name, finish.Name());
    co_return;
  }
  // Stored before the wait, because the condition below and Subscribe both read the level through
  // this member.
  level = found;
  // The level groups its lanes at the end of its own first frame; wait for it if it is later.
  if (!found->LanesBuilt()) {
    // A level that goes away also ends the wait, which would otherwise never finish; Subscribe
    // then finds no level and returns.
    co_await engine::WaitUntil{[this] {
      const Level* l = level.Get();
      return l == nullptr || l->LanesBuilt();
    }};
  }
  Subscribe(passed);
}

void FinishHoops::Subscribe(const Passed& passed) {
  const Level* found = level.Get();
  if (!found || found->LevelParts().empty()) return;
  const LevelPart* last = found->LevelParts().back().Get();
  if (!last) return;
  for (const auto& lanePartRef : last->LaneParts()) {
    const LanePart* lanePart = lanePartRef.Get();
    HoopBase* hoop = lanePart ? lanePart->Object().GetComponentInChildren<HoopBase>() : nullptr;
    if (!hoop) continue;
    // A weak handle goes into the callback instead of the raw pointer, so a lane part that is gone
    // by the time of the pass yields a null player.
    engine::Ref<LanePart> lanePartOf = lanePartRef;
    connections.emplace_back(hoop->OnLevelPartPassed.Subscribe([passed, lanePartOf] {
      // The lane is read now: rubber-banding may have moved players between lanes.
      const LanePart* part = lanePartOf.Get();
      const auto lane = part ? part->Lane() : nullptr;
      passed(lane ? lane->Player() : nullptr);
    }));
  }
}

std::vector<engine::Ref<PlayerStateBehaviour>> FinishHoops::PlaceLosers(
    const engine::SceneObject* winner, const std::vector<engine::Ref<engine::SceneObject>>& points,
    engine::SceneObject* podium, bool tellLost, std::string_view what,
    const engine::Component& finish) const {
  // Ranked once before anyone is moved, since the order comes from the z positions that PlaceAt
  // changes.
  const std::vector<PlayerStateBehaviour*> losers = Losers(winner);
  std::vector<engine::Ref<PlayerStateBehaviour>> placed;
  for (std::size_t k = 0; k < losers.size(); ++k) {
    if (tellLost) losers[k]->Lose();
    // Place 0 belongs to the winner, so two losers take 1 and 2. A loser whose place is missing is
    // still parented and returned.
    PlaceAt(losers[k]->Object(), points, k + 1, what, finish);
    if (podium) losers[k]->Object().SetParent(podium, true);
    placed.emplace_back(losers[k]);
  }
  return placed;
}

void FinishHoops::PlaceAt(engine::SceneObject& player,
                          const std::vector<engine::Ref<engine::SceneObject>>& points,
                          std::size_t place, std::string_view what,
                          const engine::Component& finish) {
  const engine::SceneObject* point = place < points.size() ? points[place].Get() : nullptr;
  if (!point) {
    engine::LogWarning("{} '{}': no podium place {} for '{}'; it stays where it is", what,
                       finish.Name(), place, player.Name());
    return;
  }
  const engine::Transform& at = point->GetTransform();
  player.GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
}

engine::Routine FinishHoops::Ending(bool won, float delay) {
  if (auto* haptics = HapticManager::Instance())
    haptics->Vibrate(won ? HapticTypes::Success : HapticTypes::Failure);
  co_await engine::WaitSeconds{delay};
  // Looked up only after the delay, as the manager may have changed or gone during it.
  LevelManager* manager = LevelManager::Instance();
  if (!manager) co_return;
  if (won) {
    manager->WinLevel();
  } else {
    manager->LoseLevel();
  }
}

bool FinishHoops::IsUserPlayer(const engine::SceneObject& player) {
  return player.GetComponentInChildren<InputPlayerController>() != nullptr;
}

engine::Routine FinishHoops::PodiumAtOnce(
    engine::Ref<engine::SceneObject> winner,
    const std::vector<engine::Ref<engine::SceneObject>>& points,
    engine::Ref<engine::SceneObject> podium, engine::Ref<engine::SceneObject> view, float delay,
    std::string_view what, const engine::Component& finish) {
  // With no winner this is false: every player is placed as a loser and the level ends as lost.
  const bool userWon = winner.Get() && IsUserPlayer(*winner.Get());
  // Everything taken by reference is read before the co_await at the end; a new use of points,
  // what or finish belongs above it.
  PlaceLosers(winner.Get(), points, podium.Get(), true, what, finish);
  if (engine::SceneObject* camera = view.Get()) camera->SetActive(true);
  if (engine::SceneObject* won = winner.Get()) {
    PlaceAt(*won, points, 0, what, finish);
    // The user's player keeps its own parent; only a bot joins the podium object.
    if (!userWon) {
      if (engine::SceneObject* set = podium.Get()) won->SetParent(set, true);
    }
    if (auto* state = won->GetComponentInChildren<PlayerStateBehaviour>()) state->Win();
  }
  co_await Ending(userWon, delay);
}
