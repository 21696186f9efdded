/*
 * Picks the active skin by level, by index or by step, and announces each change. The index and
 * level paths end in the overload taking a skin and a duration, which replaces the active skin,
 * starts a blend from the previous one and raises OnActiveSkinChange. The blend is a routine that
 * publishes its mixed skins through LerpingSkin and OnLerpingSkinChange.
 */
#include "skins/SkinsManager.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"

namespace Hypercasual::Core {

SkinsManager::SkinsManager() {
  // Raising never needs a check for listeners.
  OnActiveSkinChange.Bind([](const Skin&) {});
  OnLerpingSkinChange.Bind([](const Skin&) {});
}

void SkinsManager::OnCreate() {
  SceneSingleton<SkinsManager>::OnCreate();
  for (Skin& skin : skins)
    if (skin.Colors.empty()) skin.UpdateSkin(skinsTagManager);
}

void SkinsManager::OnStart() {
  // With an empty catalogue the manager does not subscribe to level changes either.
  if (skins.empty()) return;
  FollowLevel();
  if (LevelManager* levels = LevelManager::Instance())
    onLevelChange = levels->OnLevelChange.Subscribe([this] { FollowLevel(); });
}

void SkinsManager::FollowLevel() {
  const LevelManager* levels = LevelManager::Instance();
  ChangeSkin(GetSkinIndexForLevel(levels ? levels->Level() : LevelTracker::DEFAULT_LEVEL));
}

// An empty list leaves the active skin and the selected index as they were, since ChangeSkin(int)
// returns early.
void SkinsManager::SetSkins(std::vector<Skin> value) {
  skins = std::move(value);
  ChangeSkin(0);
}

void SkinsManager::ChangeSkin(const Skin& skin, float duration) {
  std::optional<Skin> previous = std::move(activeSkin);
  activeSkin = skin;
  // The first skin has nothing to blend from, so it raises OnActiveSkinChange alone.
  if (previous) {
    // A blend still running would go on writing LerpingSkin alongside the new one.
    if (skinLerpProcess) StopRoutine(skinLerpProcess);
    skinLerpProcess = {};
    if (Object().ActiveInHierarchy()) {
      skinLerpProcess = StartRoutine(Blend(std::move(*previous), duration));
    } else {
      // Without a running object there is no next frame: the blend is done at once.
      LerpingSkin = activeSkin;
      OnLerpingSkinChange.Raise(*LerpingSkin);
    }
  }
  OnActiveSkinChange.Raise(*activeSkin);
}

void SkinsManager::ChangeSkin(int index) {
  if (skins.empty()) return;
  if (index < 0) {
    engine::LogWarning("skins: no skin {} (below 0); the skin stays", index);
    return;
  }
  // An index past the end wraps: with 3 skins, 4 selects skin 1.
  selectedSkinIndex = index % static_cast<int>(skins.size());
  ChangeSkin(skins[static_cast<std::size_t>(selectedSkinIndex)], lerpTime);
}

void SkinsManager::ChangeSkin(SkinChangeProcessType type) {
  if (skins.empty()) return;
  const int count = static_cast<int>(skins.size());
  switch (type) {
    case SkinChangeProcessType::Incremental:
      ChangeSkin(selectedSkinIndex + 1);
      break;
    case SkinChangeProcessType::Decremental:
      // Adding count first keeps the index from going below 0: with 3 skins, going back from 0
      // gives (3 + 0 - 1) % 3 = 2.
      ChangeSkin((count + selectedSkinIndex - 1) % count);
      break;
    case SkinChangeProcessType::Random:
      ChangeSkin(engine::Random::Range(0, count));
      break;
  }
}

int SkinsManager::GetSkinIndexForLevel(int level) const {
  if (levelsPerSkin <= 0 || skins.empty()) return 0;
  // Levels below 1 count as level 1. With 3 levels per skin and 4 skins, level 7 gives 6 / 3 = 2,
  // and level 13 gives 4, which wraps to 0.
  const int index = (std::max(level, 1) - 1) / levelsPerSkin;
  return index % static_cast<int>(skins.size());
}

const Skin* SkinsManager::GetSkinForLevel(int level) const {
  if (skins.empty()) return nullptr;
  return &skins[static_cast<std::size_t>(GetSkinIndexForLevel(level))];
}

// The old skin is taken by value because the routine outlives the call that started it.
engine::Routine SkinsManager::Blend(Skin previous, float duration) {
  // A duration of 0 or below starts at 1: the target is raised once and the division by duration
  // is not reached.
  float progress = duration > 0 ? 0.0f : 1.0f;
  for (;;) {
    LerpingSkin =
        Skin::Lerp(previous, activeSkin ? *activeSkin : previous, progress, &skinsTagManager);
    OnLerpingSkinChange.Raise(*LerpingSkin);
    if (progress >= 1.0f) break;
    co_await engine::NextFrame{};
    // Over 0.5 seconds a frame of 0.1 seconds adds 0.2. The cap makes the last raised blend land
    // exactly on 1.
    progress = std::min(1.0f, progress + engine::Time::DeltaTime() / duration);
  }
  skinLerpProcess = {};
}

}  // namespace Hypercasual::Core
