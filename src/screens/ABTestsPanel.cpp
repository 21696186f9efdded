/*
 * Shows the cohort reported by the publisher SDK and wipes the game's stored state on request. The
 * label is filled when opening ends and again at each CohortChangeEnd, until closing ends. A reset
 * clears the store first, then what the managers hold in memory, and restarts the level last.
 */
#include "screens/ABTestsPanel.h"

#include "core/LevelManager.h"
#include "experiments/ABTestsManager.h"
#include "gameplay/ScoreManager.h"
#include "generation/LevelGenerationManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "screens/CohortSelectionPanel.h"
#include "ui/PanelManager.h"

void ABTestsPanel::OnOpen() {
  if (!developmentBuild) Close();
}

void ABTestsPanel::OnOpenEnd() {
  if (ABTestsManager* cohorts = ABTestsManager::Instance())
    cohortChangeEnd = cohorts->CohortChangeEnd.Subscribe([this] { Refresh(); });
  Refresh();
}

void ABTestsPanel::OnCloseEnd() {
  // Assigning an empty connection drops the subscription, so later cohort changes no longer reach
  // the closed panel.
  cohortChangeEnd = {};
}

void ABTestsPanel::Refresh() {
  engine::TextLabel* label = CohortText.Get();
  if (!label) return;
  const engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  label->SetText(sdk ? sdk->GetPlayerCohort() : std::string("(no SDK)"));
}

void ABTestsPanel::OnResetGameClick() {
  engine::LogInfo("ABTestsPanel: resetting the game");
  GetScene().Settings().DeleteAll();
  // The one stored value a manager keeps a copy of; the others are read from the store.
  if (ScoreManager* score = ScoreManager::Instance()) score->ForgetBestScore();
  LevelManager* levels = LevelManager::Instance();
  // The level number returns to 1 and the generator is cleared before RestartLevel, so that the
  // restart builds on both.
  if (levels) levels->GoToLevelImmediate(1);
  if (LevelGenerationManager* generation = LevelGenerationManager::Instance()) {
    if (auto* generator = generation->Generator()) generator->Clear();
  }
  if (levels) levels->RestartLevel();
}

void ABTestsPanel::OnChangeCohortClick() {
  Nuboworks::Panels::PanelManager::Open<CohortSelectionPanel>();
}

void ABTestsPanel::OnCloseClick() {
  Close();
}
