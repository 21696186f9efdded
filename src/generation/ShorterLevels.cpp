/*
 * Re-reads the cohort settings at each level completion and hands the matching provider to the
 * level generation manager.
 */
#include "generation/ShorterLevels.h"

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "generation/LevelGenerationManager.h"
#include "platform/log/Log.h"

void ShorterLevels::OnCreate() {
  if (LevelManager* levels = LevelManager::Instance()) {
    levelComplete =
        levels->OnLevelComplete.Subscribe([this](const LevelEvent&) { SwitchProvider(); });
  } else {
    engine::LogWarning("shorter levels '{}': no level manager to follow", Name());
  }
}

void ShorterLevels::SwitchProvider() {
  const ABSettings* settings = ABSettings::Instance();
  LevelProvider* chosen = controlProvider.Get();
  const char* kind = "control";
  if (settings && settings->CupsOnPole) {
    chosen = cupsOnPoleProvider.Get();
    kind = "cups on pole";
  }
  // Tested last so that it overrides cups on pole when both switches are on.
  if (settings && settings->BossLevel) {
    chosen = bossProvider.Get();
    kind = "boss";
  }
  // There is no fallback to the control provider: with BossLevel on and no boss provider, the
  // switch ends here.
  if (!chosen) {
    engine::LogWarning("shorter levels '{}': no {} provider, the levels stay as they are", Name(),
                       kind);
    return;
  }
  LevelGenerationManager* manager = LevelGenerationManager::Instance();
  if (!manager) {
    engine::LogWarning("shorter levels '{}': no level generation manager", Name());
    return;
  }
  // Keeps the provider in use from being initialised again at every completion.
  if (manager->Provider() == chosen) return;
  chosen->Initialize();
  manager->SetProvider(chosen);
}
